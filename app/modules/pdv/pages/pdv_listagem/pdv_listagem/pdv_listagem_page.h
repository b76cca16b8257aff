#pragma once

#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/controllers/pdv_listagem_controller.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/widgets/filtros_vendas_widget.h"
#include "app/shared/components/widgets/lista_sob_demanda.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <functional>

class ExportarButtonWidget;
class LoadWidget;
class QLabel;
class QPushButton;
class QVBoxLayout;

// "Negociações": the finished sales of the filter panel, one card each, the
// total of the listed sales and the report export. A tap opens the sale's
// summary; the list is queried again when it closes. The query runs under the
// loading overlay; each answer is drawn once, with cards only for the sales
// in view.
class PdvListagemPage : public QWidget {
    Q_OBJECT
public:
    // Opens the summary of a sale and calls back once it is closed.
    using AbrirResumo = std::function<void(const QString &idVenda, std::function<void()> aoVoltar)>;
    struct Dependencias {
        std::shared_ptr<PdvListagemController> controller;
        std::shared_ptr<AppController> app;
        std::shared_ptr<IDispositivoClienteService> dispositivoClienteService;
        std::shared_ptr<IConfigMesasComandasService> configMesasComandasService;
        // Empty: the route of the counter's summary.
        AbrirResumo abrirResumo;
    };
    PdvListagemPage(const QString &titulo, Dependencias dependencias, QWidget *parent = nullptr);

    PdvListagemController &controller() const { return *d_.controller; }
    FiltrosVendas &filtros() { return filtros_; }
    // The first load: the operator lock, today's period and the query.
    void init();
    // The query with the panel's current values; a failure in the error dialog.
    void refiltrar();
    // Opens the summary of the listed sale at that position.
    void abrirResumo(int indice);
    // The filter drawer of small windows.
    void abrirFiltros();
    QWidget *painelFiltros() const { return painel_; }
    QWidget *gavetaFiltros() const { return gaveta_; }

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void redesenharLista();
    void atualizarEstado();
    void ajustarLayout();
    void fecharFiltros();
    QString chaveVenda(int indice) const;

    Dependencias d_;
    FiltrosVendas filtros_;
    ListaSobDemanda *lista_;
    QWidget *vazio_;
    QLabel *total_;
    ExportarButtonWidget *exportar_;
    QPushButton *botaoFiltros_;
    LoadWidget *carregando_ = nullptr;
    QWidget *painel_;
    QWidget *gaveta_ = nullptr;
    bool iniciado_ = false;
    // Where the list goes when the query after a summary answers.
    std::optional<ListaSobDemanda::Lugar> voltarPara_;
    std::vector<QPropertyNotifier> notifiers_;
};

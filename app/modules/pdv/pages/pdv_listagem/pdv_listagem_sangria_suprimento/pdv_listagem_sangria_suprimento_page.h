#pragma once

#include "app/modules/administrativo/operadores/services/i_solicitar_permissao_admin.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/controllers/pdv_listagem_sangria_suprimento_controller.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/widgets/filtros_sangria_suprimento_widget.h"
#include "app/shared/components/widgets/lista_sob_demanda.h"

#include <QPropertyNotifier>
#include <QWidget>

class DefaultDialog;
class LoadWidget;
class QLabel;
class ExportarButtonWidget;
class QPushButton;
class QVBoxLayout;

// Who is at the counter: whether an administrator (or nobody) is logged in,
// and the logged operator.
struct SessaoOperador {
    std::function<bool()> operadorAdmin = [] { return true; };
    std::function<std::optional<OperadorDto>()> operador = [] { return std::optional<OperadorDto>(); };
};

// "Sangrias e suprimentos": the list of withdrawals and supplies with its
// filters, balance and export, the details of one and its cancellation. The
// reads run under the loading overlay; each answer is drawn once, with rows
// only for the movements in view.
class PdvListagemSangriaSuprimentoPage : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<PdvListagemSangriaSuprimentoController> controller;
        std::shared_ptr<AppController> app;
        std::shared_ptr<IDispositivoClienteService> dispositivoClienteService;
        std::shared_ptr<ISolicitarPermissaoAdmin> permissaoAdmin;
        SessaoOperador sessao;
    };
    PdvListagemSangriaSuprimentoPage(const QString &titulo, Dependencias dependencias, QWidget *parent = nullptr);

    PdvListagemSangriaSuprimentoController &controller() const { return *d_.controller; }
    FiltrosSangriaSuprimento &filtros() { return filtros_; }
    // Today's movements of every kind and status.
    void init();
    // Runs the filtering with the current filter values; failures in the error dialog.
    void refiltrar();
    // The details dialog of one listed movement; the list refreshes when it closes.
    void abrirDetalhes(int indice);
    // The cancellation started from a details dialog (closed at its end).
    void cancelar(OperacaoSangriaSuprimento operacao, DefaultDialog *detalhes);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void redesenharLista();
    void atualizarEstado();
    void mostrarErro(std::exception_ptr erro);
    QString chaveOperacao(int indice) const;

    Dependencias d_;
    FiltrosSangriaSuprimento filtros_;
    ListaSobDemanda *lista_;
    QWidget *vazio_;
    QLabel *saldo_;
    ExportarButtonWidget *exportar_;
    LoadWidget *carregando_;
    QWidget *painel_;
    bool iniciado_ = false;
    // Where the list goes when the filtering after a details dialog answers.
    std::optional<ListaSobDemanda::Lugar> voltarPara_;
    std::vector<QPropertyNotifier> notifiers_;
};

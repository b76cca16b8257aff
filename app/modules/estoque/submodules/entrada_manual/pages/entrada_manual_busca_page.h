/*
 * Declares the list page of the manual entries and the filter panel it shows in two places. The
 * panel only gathers a choice and hands it to a callback; loading and closing are left to the
 * page. The page owns the period and supplier state that both panels refer to, and draws its rows
 * from the controller's observable list.
 */
#pragma once

#include "app/modules/estoque/submodules/entrada_manual/controllers/entrada_manual_controllers.h"
#include "app/shared/components/buscas_widgets/fornecedor_busca_widget.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "platform/observable/observable.h"

#include <QPointer>
#include <QWidget>

class LoadWidget;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The period and the supplier of the list, with "Filtrar".
class EntradaManualFiltrosWidget : public QWidget {
    Q_OBJECT
public:
    using Aplicar = std::function<void(std::optional<QDateTime> dataHoraInicial, std::optional<QDateTime> dataHoraFinal,
                                       std::optional<FornecedorDto> fornecedor)>;
    // The two controllers are taken by reference, so panels given the same pair show and change
    // the same filter.
    EntradaManualFiltrosWidget(FiltrosOrientation orientacao, FiltroPeriodoController &periodo,
                               FornecedorBuscaWidgetController &fornecedor, Aplicar aplicar, QWidget *parent = nullptr);
    FiltrosWidget *painel() const { return painel_; }

signals:
    // Emitted by the panel's close button. The widget does not close itself; its owner connects
    // this and discards it.
    void fechar();

private:
    FiltrosWidget *painel_;
};

// "Entradas manuais": the manual entries of a period, newest first.
class EntradaManualBuscaPage : public QWidget {
    Q_OBJECT
public:
    explicit EntradaManualBuscaPage(std::shared_ptr<EntradaManualBuscaController> controller, QWidget *parent = nullptr);

    EntradaManualBuscaController &controller() const { return *controller_; }
    FiltroPeriodoController &periodo() { return periodo_; }
    FornecedorBuscaWidgetController &fornecedor() { return fornecedor_; }
    QToolButton *botaoFiltros() const { return filtros_; }
    QToolButton *botaoAdicionar() const { return adicionar_; }
    EntradaManualFiltrosWidget *filtrosVisiveis() const;
    // The rows: date and time, supplier, total.
    QList<QStringList> linhas() const;
    // Null for an index without a row. The pointer is good only until the next redraw, which
    // builds new rows.
    QWidget *linha(int i) const;

    void abrirFiltros();
    void aplicar(std::optional<QDateTime> inicial, std::optional<QDateTime> final_, std::optional<FornecedorDto> fornecedor);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void montar();
    void ajustar();
    std::shared_ptr<EntradaManualBuscaController> controller_;
    FiltroPeriodoController periodo_;
    FornecedorBuscaWidgetController fornecedor_;
    QToolButton *filtros_;
    QToolButton *adicionar_;
    QStackedWidget *corpo_;
    QVBoxLayout *lista_;
    LoadWidget *carregando_;
    EntradaManualFiltrosWidget *lateral_;
    // Null until the filters are first opened, and null again once the drawer is destroyed, which
    // is why a QPointer is used and tested before use.
    QPointer<EntradaManualFiltrosWidget> gaveta_;
    // Not the owner of the rows: they belong to the list's widget, and montar refills this on each
    // redraw.
    QList<QWidget *> linhas_;
    // Declared last, so it is destroyed first and the reactions end before the members they use.
    observable::Reactions reacoes_;
};

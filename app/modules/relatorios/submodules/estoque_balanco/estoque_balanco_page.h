/*
 * Declares the page that ties the report controller to its filters, list, totals and export
 * button. The page shares ownership of the report controller but holds the two filter controllers
 * by value, so the filter choices last as long as the page. The accessors give out references and
 * plain pointers to these parts, which callers must not keep beyond the page's life.
 */
#pragma once

#include "app/modules/relatorios/components/relatorio_page.h"
#include "app/modules/relatorios/submodules/estoque_balanco/components/produto_select_widget.h"
#include "app/modules/relatorios/submodules/estoque_balanco/controllers/estoque_balanco_controller.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"

// Forward declarations are enough here, since this header only names pointers to these two types.
class CardTotalizadores;
class ExportarButtonWidget;

// "Balanço de estoque": nothing is queried before "Filtrar".
class EstoqueBalancoPage : public RelatorioPage {
    Q_OBJECT
public:
    explicit EstoqueBalancoPage(std::shared_ptr<EstoqueBalancoController> controller, QWidget *parent = nullptr);

    EstoqueBalancoController &controller() const { return *controller_; }
    FiltroPeriodoController &filtroPeriodoController() { return filtroPeriodoController_; }
    ProdutoSelectWidgetController &filtroProdutoSelectController() { return filtroProdutoSelectController_; }
    ListaRelatorio *lista() const { return lista_; }
    CardTotalizadores *totais() const { return totais_; }
    ExportarButtonWidget *exportar() const { return exportar_; }
    void aplicarFiltros();

    // The difference of a row as the list shows it: a pt_BR number and the unit.
    static QString diferencaDisplay(const BalancoEstoqueItemStore &item);

protected:
    QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) override;
    // Reads the controller's rows directly, so it can't drift from what the list shows by way of a
    // separate flag.
    bool temLinhas() const override { return !controller_->balancosItens.value().isEmpty(); }
    void atualizarConteudo() override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void ajustarRotulos();
    std::shared_ptr<EstoqueBalancoController> controller_;
    FiltroPeriodoController filtroPeriodoController_;
    ProdutoSelectWidgetController filtroProdutoSelectController_;
    // These three pointers have no initial value; the constructor must fill them before anything
    // can trigger a redraw or a resize that uses them.
    ListaRelatorio *lista_;
    CardTotalizadores *totais_;
    ExportarButtonWidget *exportar_;
};

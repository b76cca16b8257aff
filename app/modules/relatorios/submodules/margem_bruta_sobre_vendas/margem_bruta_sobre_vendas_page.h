/*
 * Declares the gross margin page, which supplies the base report page with its filters, its row
 * check and its drawing. The controller owns the rows, while the page owns the filter selections.
 */
#pragma once

#include "app/modules/relatorios/submodules/margem_bruta_sobre_vendas/controllers/margem_bruta_sobre_vendas_controller.h"
#include "app/modules/relatorios/submodules/vendas_por_produto/vendas_por_produto_page.h"

// "Margem bruta".
class MargemBrutaSobreVendasPage : public RelatorioPage {
    Q_OBJECT
public:
    MargemBrutaSobreVendasPage(std::shared_ptr<MargemBrutaSobreVendasController> controller,
                               DependenciasVendasProduto dependencias, QWidget *parent = nullptr);

    MargemBrutaSobreVendasController &controller() const { return *controller_; }
    FiltrosVendasProduto &filtros() { return filtros_; }
    // "Custo": "Vendido" (0) or "Atual" (1).
    FiltroOpcoesChipController &custo() { return custo_; }
    ListaRelatorio *lista() const { return lista_; }
    CardTotalizadores *totais() const { return totais_; }
    ExportarButtonWidget *exportar() const { return exportar_; }
    void aplicarFiltros();

protected:
    // The base page's hooks: what to filter by, whether there are rows, and how to draw them.
    QWidget *criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) override;
    bool temLinhas() const override { return !controller_->vendasPorProdutoItems.value().empty(); }
    void atualizarConteudo() override;

private:
    std::shared_ptr<MargemBrutaSobreVendasController> controller_;
    FiltrosVendasProduto filtros_;
    // Starts on "Vendido". The numbers are positions turned into the cost enum by aplicarFiltros,
    // so they must follow that enum's order.
    FiltroOpcoesChipController custo_{{{QStringLiteral("Vendido"), 0}, {QStringLiteral("Atual"), 1}}, 0};
    // Set in the constructor and without a default value, so they must not be read before it has
    // assigned them.
    ListaRelatorio *lista_;
    CardTotalizadores *totais_;
    ExportarButtonWidget *exportar_;
};

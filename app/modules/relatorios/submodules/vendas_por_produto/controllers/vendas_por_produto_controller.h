#pragma once

#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/enums/relatorios_enums.h"
#include "app/modules/relatorios/submodules/vendas_por_produto/controllers/filtro_vendas_produto.h"
#include "app/modules/relatorios/submodules/vendas_por_produto/services/vendas_por_produto_service.h"

// "Vendas por produto": per product, the quantity and the value sold in the
// finished sales of a period, with the product's stock, sorted as chosen.
class VendasPorProdutoController : public RelatorioController {
    Q_OBJECT
public:
    VendasPorProdutoController(std::shared_ptr<IVendasPorProdutoService> service, Servicos servicos);

    QProperty<bool> &vendaFiltrada = consultado;
    QProperty<bool> &filtrando = consultando;
    QProperty<std::vector<VendaPorProdutoDto>> vendasPorProdutoItems;
    QProperty<double> qtdTotalVendas;
    QProperty<double> valorTotalVendas;

    const std::optional<FiltroVendasPorProduto> &filtroAplicado() const { return filtroAplicado_; }
    // Replaces the rows, sorted; a failure keeps the rows and filters held.
    void filtrar(const FiltroVendasPorProduto &filtro, Concluido concluido = {});
    std::vector<ReportFilter> filtros() const;
    Report gerarReport() override;
    QString toString() const;

    static void ordenar(std::vector<VendaPorProdutoDto> &linhas, VendasPorProdutoOrdenacao ordenacao, bool ascendente);

private:
    std::shared_ptr<IVendasPorProdutoService> service_;
    std::optional<FiltroVendasPorProduto> filtroAplicado_;
};

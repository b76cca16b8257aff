#pragma once

#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/enums/relatorios_enums.h"
#include "app/modules/relatorios/submodules/vendas_por_produto/controllers/filtro_vendas_produto.h"

struct FiltroMargemBruta : FiltroVendasPorProduto {
    MargemBrutaPorValorVendidoOuValorAtual custo = MargemBrutaPorValorVendidoOuValorAtual::valorVendido;
};

// "Margem bruta": per product, what the sales of a period brought in, what the
// goods sold cost (as recorded on each item, or the product's current cost)
// and the difference.
class MargemBrutaSobreVendasController : public RelatorioController {
    Q_OBJECT
public:
    MargemBrutaSobreVendasController(std::shared_ptr<VendaRepositoryLocal> vendaRepository, Servicos servicos);

    QProperty<bool> &filtrando = consultando;
    QProperty<bool> &margemBrutaFiltrada = consultado;
    QProperty<std::vector<VendaPorProdutoDto>> vendasPorProdutoItems;
    // Sum of the rows' total value less total cost, not rounded.
    double margemBrutaTotal() const;

    const std::optional<FiltroMargemBruta> &filtroAplicado() const { return filtroAplicado_; }
    void filtrar(const FiltroMargemBruta &filtro, Concluido concluido = {});
    std::vector<ReportFilter> filtros() const;
    Report gerarReport() override;
    QString toString() const;

    static double margemBruta(const VendaPorProdutoDto &v) { return v.totalVendido - v.custoTotal; }
    static void ordenar(std::vector<VendaPorProdutoDto> &linhas, MargemBrutaPorProdutoOrdenacao ordenacao, bool ascendente);

private:
    std::shared_ptr<VendaRepositoryLocal> repository_;
    std::optional<FiltroMargemBruta> filtroAplicado_;
};

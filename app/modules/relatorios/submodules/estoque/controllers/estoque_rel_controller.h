#pragma once

#include "app/modules/produto/stores/prod_sub_registros_stores.h"
#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/enums/relatorios_enums.h"
#include "app/modules/relatorios/submodules/estoque/services/estoque_rel_service.h"

// The filters of one query of the stock report.
struct FiltroEstoqueRel {
    std::shared_ptr<ProdGrupoStore> grupo;
    std::shared_ptr<ProdSubgrupoStore> subgrupo;
    bool exibirProdutosSemEstoque = false;
    int ordenacao = 0;  // the position of the ordering chip
    bool ascendente = true;
};

// "Estoque de produtos": the stock on hand of the products with its cost and
// sale value, of a group and subgroup when chosen.
class EstoqueRelController : public RelatorioController {
    Q_OBJECT
public:
    EstoqueRelController(std::shared_ptr<IEstoqueRelService> service, Servicos servicos);

    QProperty<bool> &loading = consultando;
    QProperty<bool> &filtrado = consultado;
    // The option of the filter panel; it counts from the next "Filtrar".
    QProperty<bool> exibirProdutosSemEstoque{false};
    QProperty<std::vector<ProdutoEstoqueRelDto>> produtos;
    QProperty<double> custoTotalProdutos;
    QProperty<double> qtdTotalProdutos;

    void setExibirProdutosSemEstoque(bool value) { exibirProdutosSemEstoque = value; }
    const std::optional<FiltroEstoqueRel> &filtroAplicado() const { return filtroAplicado_; }
    // The query with the option as it is now; a failure keeps the rows and filters held.
    void filtrar(FiltroEstoqueRel filtro, Concluido concluido = {});
    std::vector<ReportFilter> filtros() const;
    Report gerarReport() override;
    QString toString() const;

    static void ordenar(std::vector<ProdutoEstoqueRelDto> &linhas, EstoqueRelOrdenacao ordenacao, bool ascendente);

private:
    std::shared_ptr<IEstoqueRelService> service_;
    std::optional<FiltroEstoqueRel> filtroAplicado_;
};

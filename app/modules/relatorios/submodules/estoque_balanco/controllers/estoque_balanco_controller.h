#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/stores/balanco_estoque_store.h"
#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/submodules/estoque_balanco/services/estoque_balanco_service.h"

// The filters of one query of the stock-count differences.
struct FiltroEstoqueBalanco {
    std::optional<QDateTime> inicio;
    std::optional<QDateTime> fim;
    std::optional<ProdutoDto> produto;
};

// "Balanço de estoque": the differences of the finished stock counts of a
// period, per count and product, valued at the product's cost price now.
class EstoqueBalancoController : public RelatorioController {
    Q_OBJECT
public:
    EstoqueBalancoController(std::shared_ptr<IEstoqueBalancoService> service, Servicos servicos);

    QProperty<bool> &isLoading = consultando;
    QProperty<bool> &filtrado = consultado;
    QProperty<std::vector<BalancoEstoqueStorePtr>> balancos;
    // The rows: each count's lines merged per product, count after count.
    QProperty<QList<BalancoEstoqueItemPtr>> balancosItens;
    QProperty<double> qtdNegativa{0};
    QProperty<double> valorTotalNegativo{0};
    QProperty<double> qtdPositiva{0};
    QProperty<double> valorTotalPositivo{0};

    // A failure keeps the counts and filters held.
    void filtrar(FiltroEstoqueBalanco filtro, Concluido concluido = {});
    const std::optional<FiltroEstoqueBalanco> &filtroAplicado() const { return filtroAplicado_; }
    std::vector<ReportFilter> filtros() const;
    Report gerarReport() override;
    QString toString() const;

    // Cost price × difference, signed.
    static double valorLinha(const BalancoEstoqueItemStore &item);

private:
    std::shared_ptr<IEstoqueBalancoService> service_;
    std::optional<FiltroEstoqueBalanco> filtroAplicado_;
};

#pragma once

#include "app/modules/estoque/submodules/entrada/stores/entrada_store.h"
#include "app/modules/estoque/submodules/estoque_finalizacao/services/estoque_finalizacao_entrada_service.h"
#include "app/modules/estoque/submodules/gerencia_custo/stores/gerencia_custo_store.h"

#include <QList>
#include <QProperty>

// The cost review of one entry: a row per product (the highest cost among
// its items, the product's margin kept), the rows shown under the filter,
// and the items that repeat a product at another cost.
class GerenciaCustoController {
public:
    explicit GerenciaCustoController(std::shared_ptr<IEstoqueFinalizacaoEntradaService> service)
        : service_(std::move(service)) {}
    GerenciaCustoController(const GerenciaCustoController &) = delete;
    GerenciaCustoController &operator=(const GerenciaCustoController &) = delete;

    void load(EntradaStorePtr entrada);
    void setApenasComPrecoCustoAlterado(bool valor);
    bool apenasComPrecoCustoAlterado() const { return apenasComPrecoCustoAlterado_.value(); }
    // Finishes the entry with every row, whatever the filter shows.
    EstoqueFinalizacaoEntradaDto save();
    // The same in two steps on the UI thread around the finalisation, which
    // may then run off it: the rows and the entry as records, then the rows
    // shown again in full.
    std::pair<std::vector<GerenciaCustoDto>, EntradaDto> prepararFinalizacao() const;
    void concluirFinalizacao();
    const std::shared_ptr<IEstoqueFinalizacaoEntradaService> &service() const { return service_; }
    // The repeated items of the product, in entry order.
    QList<GerenciaCustoPtr> itensIguaisDe(const QString &idProduto) const;
    const QList<GerenciaCustoPtr> &gerenciaCustos() const { return gerenciaCustos_; }
    const EntradaStorePtr &entrada() const { return entrada_; }
    QString toString() const;

    QProperty<QList<GerenciaCustoPtr>> gerenciaCustosDisplay;
    QProperty<QList<GerenciaCustoPtr>> gerenciaCustosItensIguais;
    // Some sale price or margin was edited on screen.
    bool alterado = false;

private:
    static GerenciaCustoPtr montarGerenciaCustos(const EntradaItemStore &item);

    std::shared_ptr<IEstoqueFinalizacaoEntradaService> service_;
    QList<GerenciaCustoPtr> gerenciaCustos_;
    QProperty<bool> apenasComPrecoCustoAlterado_{false};
    EntradaStorePtr entrada_;
};

#pragma once

#include "app/modules/estoque/submodules/gerencia_custo/dtos/gerencia_custo_dto.h"
#include "app/modules/produto/stores/produto_store.h"

#include <QProperty>

#include <memory>

// One row of the cost review: a product as it stood before the entry, the new
// cost price the entry brings and the sale price and margin being decided,
// linked through the total cost. Nothing is rounded here.
class GerenciaCustoStore {
public:
    GerenciaCustoStore(double margem, double precoCusto, double precoVenda, std::shared_ptr<ProdutoStore> produto);
    GerenciaCustoStore(const GerenciaCustoStore &) = delete;
    GerenciaCustoStore &operator=(const GerenciaCustoStore &) = delete;

    // A sale price moves the margin; a margin moves the sale price. The
    // row's texts are left as they are (the screens refresh the other field).
    void setPrecoVenda(double valor);
    void setMargem(double valor);
    double custoTotal() const { return precoCusto.value() * (1 + outrosCustos.value() / 100); }

    // An independent row with a copy of the product; its texts made anew.
    std::shared_ptr<GerenciaCustoStore> clone() const;
    GerenciaCustoDto toDto() const;
    QString idProduto() const { return produto.value()->base.id.value_or(QString()); }
    QString toString() const;

    QProperty<std::shared_ptr<ProdutoStore>> produto;
    QProperty<double> precoCusto;
    QProperty<double> precoVenda;
    QProperty<double> margem;
    // The texts of the fields shown for the row, kept across rebuilds.
    QString textoPrecoVenda;
    QString textoMargem;

    QProperty<double> outrosCustos;
    QProperty<bool> aumentouPrecoCusto, diminuiuPrecoCusto, temAlteracaoPrecoCusto;
    QProperty<bool> aumentouPrecoVenda, diminuiuPrecoVenda, temAlteracaoPrecoVenda;
    QProperty<bool> aumentouMargem, diminuiuMargem, temAlteracaoMargem;

private:
    void calcularMargem();
    void calcularPrecoVenda();
};

using GerenciaCustoPtr = std::shared_ptr<GerenciaCustoStore>;

#pragma once

#include <QString>
#include <QVariantMap>

// One product of the stock report. A negative stock or price values the
// product at 0; its quantity still counts in the quantity total.
struct ProdutoEstoqueRelDto {
    QString descricao;
    QString unidade;
    int casasDecimaisUnidade = 0;
    double qtdEstoque = 0;
    double precoCusto = 0;
    double precoVenda = 0;

    double custoTotal() const { return qtdEstoque >= 0 && precoCusto >= 0 ? qtdEstoque * precoCusto : 0; }
    double vendaTotal() const { return qtdEstoque >= 0 && precoVenda >= 0 ? qtdEstoque * precoVenda : 0; }
    // The stock with the unit at the product's stock decimal places ("12,500 KG").
    QString estoqueDisplay() const;
    static ProdutoEstoqueRelDto fromMap(const QVariantMap &row);
};

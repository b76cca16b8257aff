/*
 * Reads the stock of products that are not deleted, and defines the row mapping and stock text of
 * ProdutoEstoqueRelDto. getEstoqueProdutos collects conditions and arguments side by side, joins
 * the conditions with AND and sends each row through fromMap.
 */
#include "app/modules/relatorios/submodules/estoque/repositories/estoque_rel_repository_local.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/number_extensions.h"

// The keys unidade and casas_decimais_unidade are aliases from the SELECT below. NULL reads as
// empty text or 0, so a product without a cost price counts as costing 0.
ProdutoEstoqueRelDto ProdutoEstoqueRelDto::fromMap(const QVariantMap &row) {
    ProdutoEstoqueRelDto d;
    d.descricao = row.value(QStringLiteral("descricao")).toString();
    d.unidade = row.value(QStringLiteral("unidade")).toString();
    d.casasDecimaisUnidade = row.value(QStringLiteral("casas_decimais_unidade")).toInt();
    d.qtdEstoque = row.value(QStringLiteral("qtd_estoque")).toDouble();
    d.precoCusto = row.value(QStringLiteral("preco_custo")).toDouble();
    d.precoVenda = row.value(QStringLiteral("preco_venda")).toDouble();
    return d;
}

QString ProdutoEstoqueRelDto::estoqueDisplay() const {
    return ext::quantidadeComUnidade(qtdEstoque, ext::casasDecimaisEstoque(qtdEstoque, casasDecimaisUnidade), unidade);
}

std::vector<ProdutoEstoqueRelDto> EstoqueRelRepositoryLocal::getEstoqueProdutos(bool somenteComEstoque,
                                                                                const std::optional<QString> &idGrupo,
                                                                                const std::optional<QString> &idSubgrupo) const {
    // This condition is always in the list, so the WHERE clause is never empty.
    QStringList condicoes{QStringLiteral("produto.data_hora_deletado IS NULL")};
    QVariantList args;
    if (idGrupo) {
        condicoes << QStringLiteral("produto.id_prod_grupo = ?");
        args << *idGrupo;
    }
    if (idSubgrupo) {
        condicoes << QStringLiteral("produto.id_prod_subgrupo = ?");
        args << *idSubgrupo;
    }
    // Strictly greater than 0, so negative stock is left out together with zero stock.
    if (somenteComEstoque) {
        condicoes << QStringLiteral("produto.qtd_estoque > ?");
        args << 0;
    }
    // The INNER JOIN leaves out a product whose unit is not found. There is no ORDER BY, because
    // the controller sorts the rows.
    const QString sql = QStringLiteral("SELECT produto.descricao, prod_unidade.descricao AS unidade, "
                                       "prod_unidade.numero_casas_decimais AS casas_decimais_unidade, produto.qtd_estoque, "
                                       "produto.preco_custo, produto.preco_venda FROM produto INNER JOIN prod_unidade "
                                       "USING(id_prod_unidade) WHERE ") +
                        condicoes.join(QStringLiteral(" AND ")) + QStringLiteral(";");
    std::vector<ProdutoEstoqueRelDto> out;
    for (const QVariantMap &row : SQFLiteHelper::getDb()->query(sql, args)) out.push_back(ProdutoEstoqueRelDto::fromMap(row));
    return out;
}

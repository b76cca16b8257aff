#pragma once

#include "app/modules/estoque/submodules/produto_fornecedor/dtos/produto_fornecedor_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IProdutoFornecedorRepositoryLocal {
public:
    virtual ~IProdutoFornecedorRepositoryLocal() = default;
    // The newest live link for exactly these three values (the unit's case counts).
    virtual std::optional<ProdutoFornecedorDto> getProdutoFornecedor(const QString &cpfCnpjFornecedor, const QString &idProduto,
                                                                     const QString &unidadeNota) const = 0;
    // Every live link of the supplier, in table order.
    virtual std::vector<ProdutoFornecedorDto> getByCnpjFornecedor(const QString &cpfCnpjFornecedor) const = 0;
};

// Supplier product links (table produto_fornecedor). Deleting a product
// deletes its live links in the same statement (trigger on produto).
class ProdutoFornecedorRepositoryLocal : public SingleTableRepositoryLocal<ProdutoFornecedorDto>,
                                         public IProdutoFornecedorRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("produto_fornecedor"); }
    // A link without a creation time is written as created now.
    QVariantMap toMap(const ProdutoFornecedorDto &record) const override;
    ProdutoFornecedorDto fromMap(const QVariantMap &row) const override;

    std::optional<ProdutoFornecedorDto> getProdutoFornecedor(const QString &cpfCnpjFornecedor, const QString &idProduto,
                                                             const QString &unidadeNota) const override;
    std::vector<ProdutoFornecedorDto> getByCnpjFornecedor(const QString &cpfCnpjFornecedor) const override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

/*
 * Declares the photo store: two lookups by product form the interface, and the class adds mapping,
 * checking and its own way of deleting to the generic single-table repository. The static builders
 * need no instance, so they can be registered as function pointers.
 */
#pragma once

#include "app/modules/produto/dtos/prod_foto_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IProdFotoRepositoryLocal {
public:
    virtual ~IProdFotoRepositoryLocal() = default;
    virtual std::vector<ProdFotoDto> getAllByIdProduto(const QString &idProduto) const = 0;
    virtual std::optional<ProdFotoDto> getFotoPrincipalByIdProduto(const QString &idProduto) const = 0;
};

// Photos of products (table prod_foto), the image bytes in the row; a
// deleted photo keeps its row without bytes.
class ProdFotoRepositoryLocal : public SingleTableRepositoryLocal<ProdFotoDto>, public IProdFotoRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("prod_foto"); }
    QVariantMap toMap(const ProdFotoDto &record) const override;
    ProdFotoDto fromMap(const QVariantMap &row) const override;
    void validate(const ProdFotoDto &record, bool isCargaInicial = false) const override;
    // Overridden because deleting must also blank foto; a database error is handed to
    // SQFLiteHelper with the record's id.
    int deleteInTransaction(const ProdFotoDto &record, Transaction &txn) override;
    std::vector<ProdFotoDto> getAllByIdProduto(const QString &idProduto) const override;
    std::optional<ProdFotoDto> getFotoPrincipalByIdProduto(const QString &idProduto) const override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

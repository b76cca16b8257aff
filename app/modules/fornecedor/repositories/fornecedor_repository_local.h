#pragma once

#include "app/modules/fornecedor/dtos/fornecedor_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IFornecedorRepositoryLocal {
public:
    virtual ~IFornecedorRepositoryLocal() = default;
    // The oldest live supplier whose CPF/CNPJ is exactly the text.
    virtual std::optional<FornecedorDto> getByCpfCnpj(const QString &cpfCnpj) const = 0;
};

// The supplier register (table fornecedor); every read joins the live city.
class FornecedorRepositoryLocal : public SingleTableRepositoryLocal<FornecedorDto>, public IFornecedorRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("fornecedor"); }
    QVariantMap toMap(const FornecedorDto &record) const override;
    // Reads the "fornecedor_" and "cidade_" columns of the joined row.
    FornecedorDto fromMap(const QVariantMap &row) const override;
    void validate(const FornecedorDto &record, bool isCargaInicial = false) const override;

    // Oldest first; an ordering or row test of the caller is not used.
    std::vector<FornecedorDto> getFull(const QueryOptions<FornecedorDto> &options = {}) const override;
    std::optional<FornecedorDto> getByCpfCnpj(const QString &cpfCnpj) const override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

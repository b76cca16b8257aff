#pragma once

#include "app/shared/dtos/cidade_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class ICidadeRepositoryLocal {
public:
    virtual ~ICidadeRepositoryLocal() = default;
    virtual std::optional<CidadeDto> getByCodigoCidade(int codigo) const = 0;
};

// The city register's table `cidade` (the whole IBGE list is loaded when the
// database is created) with its validation triggers and the look-up by IBGE
// code.
class CidadeRepositoryLocal : public SingleTableRepositoryLocal<CidadeDto>, public ICidadeRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("cidade"); }
    QVariantMap toMap(const CidadeDto &record) const override;
    CidadeDto fromMap(const QVariantMap &row) const override;
    void validate(const CidadeDto &record, bool isCargaInicial = false) const override;

    std::optional<CidadeDto> getByCodigoCidade(int codigo) const override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

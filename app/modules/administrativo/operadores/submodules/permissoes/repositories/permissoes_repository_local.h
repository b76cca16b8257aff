/*
 * Declares local storage for the restrictions: the single-table base does the work and asks the
 * overrides for the table name, the mapping and the check.
 */
#pragma once

#include "app/modules/administrativo/operadores/submodules/permissoes/dtos/permissoes_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IPermissoesRepositoryLocal {
public:
    virtual ~IPermissoesRepositoryLocal() = default;
};

// The access restrictions (table permissoes_operadores, one record in use).
class PermissoesRepositoryLocal : public SingleTableRepositoryLocal<PermissoesDto>, public IPermissoesRepositoryLocal {
public:
    // Must match the name used in create and in the table's registration.
    QString getTableName() const override { return QStringLiteral("permissoes_operadores"); }
    QVariantMap toMap(const PermissoesDto &record) const override;
    PermissoesDto fromMap(const QVariantMap &row) const override;
    void validate(const PermissoesDto &record, bool isCargaInicial = false) const override;

    static void create(Batch &batch);
};

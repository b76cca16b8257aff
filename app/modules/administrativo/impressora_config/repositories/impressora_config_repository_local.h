/*
 * Ties ImpressoraConfigDto to its table: toMap and fromMap carry a record to and from a row, while
 * the shared single-table base does the rest with the table name given here.
 */
#pragma once

#include "app/modules/administrativo/impressora_config/dtos/impressora_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

// Declares no operation of its own; the virtual destructor lets an implementation be destroyed
// through this type.
class IImpressoraConfigRepositoryLocal {
public:
    virtual ~IImpressoraConfigRepositoryLocal() = default;
};

// The terminal's printer settings (table impressora_config, at most one live row).
class ImpressoraConfigRepositoryLocal : public SingleTableRepositoryLocal<ImpressoraConfigDto>,
                                        public IImpressoraConfigRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("impressora_config"); }
    QVariantMap toMap(const ImpressoraConfigDto &record) const override;
    ImpressoraConfigDto fromMap(const QVariantMap &row) const override;
    void validate(const ImpressoraConfigDto &record, bool isCargaInicial = false) const override;

    static void create(Batch &batch);
};

/*
 * Declares local storage for PIX settings on top of the single-table repository, adding the table
 * name, the row mapping and the rules.
 */
#pragma once

#include "app/modules/administrativo/pix_config/dtos/pix_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

// Declares no operations of its own; it serves as a type to bind the repository under.
class IPixConfigRepositoryLocal {
public:
    virtual ~IPixConfigRepositoryLocal() = default;
};

class PixConfigRepositoryLocal : public SingleTableRepositoryLocal<PixConfigDto>, public IPixConfigRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("config_pix"); }
    QVariantMap toMap(const PixConfigDto &record) const override;
    PixConfigDto fromMap(const QVariantMap &row) const override;
    // With a switch on: key, holder (25 at most) and city (15 at most) are required.
    void validate(const PixConfigDto &record, bool isCargaInicial = false) const override;

    // Static because it is passed to the table registration as a plain function, before any
    // repository exists.
    static void create(Batch &batch);
};

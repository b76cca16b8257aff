/*
 * Declares the repository that supplies the table-specific parts, namely name, row mapping and
 * validation, to the generic single-table base.
 */
#pragma once

#include "app/modules/administrativo/balanca_checkout_config/dto/balanca_checkout_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IBalancaCheckoutConfigRepositoryLocal {
public:
    virtual ~IBalancaCheckoutConfigRepositoryLocal() = default;
};

class BalancaCheckoutConfigRepositoryLocal : public SingleTableRepositoryLocal<BalancaCheckoutConfigDto>,
                                             public IBalancaCheckoutConfigRepositoryLocal {
public:
    /* Must stay equal to the name in the CREATE TABLE statement and in the table registration. */
    QString getTableName() const override { return QStringLiteral("balanca_checkout_config"); }
    QVariantMap toMap(const BalancaCheckoutConfigDto &record) const override;
    BalancaCheckoutConfigDto fromMap(const QVariantMap &row) const override;
    void validate(const BalancaCheckoutConfigDto &record, bool isCargaInicial = false) const override;

    /* Static because the schema registration takes its address without having an object. */
    static void create(Batch &batch);
};

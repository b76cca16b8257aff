/*
 * Declares the local repositories of the payment-order settings and of the linked POS apps, each
 * behind an interface. SingleTableRepositoryLocal does the shared work and learns about the table
 * through the overrides: its name and the two mappings between row and DTO.
 */
#pragma once

#include "app/modules/ordem_pagamento/dtos/ordem_pagamento_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

/* Has no operations of its own; the module uses it as the type under which the repository is
   bound. */
class IOrdemPagamentoConfigRepositoryLocal {
public:
    virtual ~IOrdemPagamentoConfigRepositoryLocal() = default;
};

class OrdemPagamentoConfigRepositoryLocal : public SingleTableRepositoryLocal<OrdemPagamentoConfigDto>,
                                            public IOrdemPagamentoConfigRepositoryLocal {
public:
    /* Must equal the table name in create() and in the registration. */
    QString getTableName() const override { return QStringLiteral("config_ordem_pagamento"); }
    QVariantMap toMap(const OrdemPagamentoConfigDto &record) const override;
    OrdemPagamentoConfigDto fromMap(const QVariantMap &row) const override;
    /* Static, because the schema registry is given its address and calls it without a repository
       object. */
    static void create(Batch &batch);
};

class IOrdemPagamentoConfigPosRepositoryLocal {
public:
    virtual ~IOrdemPagamentoConfigPosRepositoryLocal() = default;
    /* True only for a POS whose record is not soft-deleted. */
    virtual bool existsByIdPos(int idPos) const = 0;
    /* Empty when no record has this serial. */
    virtual std::optional<OrdemPagamentoConfigPosDto> getBySerial(const QString &serial) const = 0;
};

class OrdemPagamentoConfigPosRepositoryLocal : public SingleTableRepositoryLocal<OrdemPagamentoConfigPosDto>,
                                               public IOrdemPagamentoConfigPosRepositoryLocal {
public:
    /* The same name appears in create(), in the registration and in the query of existsByIdPos, so
       rename them together. */
    QString getTableName() const override { return QStringLiteral("config_ordem_pagamento_pos"); }
    QVariantMap toMap(const OrdemPagamentoConfigPosDto &record) const override;
    OrdemPagamentoConfigPosDto fromMap(const QVariantMap &row) const override;
    bool existsByIdPos(int idPos) const override;
    std::optional<OrdemPagamentoConfigPosDto> getBySerial(const QString &serial) const override;
    static void create(Batch &batch);
};

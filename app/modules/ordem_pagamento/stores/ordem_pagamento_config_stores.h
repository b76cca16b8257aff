/*
 * Declares the observable counterparts of the two payment-order settings DTOs, with factories that
 * create them. Fields are QProperty objects, so code can watch a single value, and toDto() leads
 * back to the plain record.
 */
#pragma once

#include "app/modules/ordem_pagamento/dtos/ordem_pagamento_config_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

// A POS linked for payment orders, as the settings screen lists it.
class OrdemPagamentoConfigPosStore {
public:
    // Parameters and members share names: inside the parentheses the name means the parameter, so
    // each argument is moved into its member.
    OrdemPagamentoConfigPosStore(BaseStoreFields base, int idPos, QString nome, QString serial)
        : base(std::move(base)), idPos(idPos), nome(std::move(nome)), serial(std::move(serial)) {}
    // Copying is ruled out, so holders share one object and see the same changes; use toDto() for
    // an independent copy.
    OrdemPagamentoConfigPosStore(const OrdemPagamentoConfigPosStore &) = delete;
    OrdemPagamentoConfigPosStore &operator=(const OrdemPagamentoConfigPosStore &) = delete;

    OrdemPagamentoConfigPosDto toDto() const;
    QString toString() const;

    BaseStoreFields base;
    // The id given by the payment-order service, separate from the record's own id in base.
    QProperty<int> idPos;
    QProperty<QString> nome;
    QProperty<QString> serial;
};

struct OrdemPagamentoConfigPosStoreFactory {
    static std::shared_ptr<OrdemPagamentoConfigPosStore> fromDto(const OrdemPagamentoConfigPosDto &dto);
};

// The company's payment-order settings on the screen.
class OrdemPagamentoConfigStore {
public:
    // idEmpresa may be empty, as it is for a store made by novo().
    OrdemPagamentoConfigStore(BaseStoreFields base, std::optional<int> idEmpresa)
        : base(std::move(base)), idEmpresa(idEmpresa) {}
    OrdemPagamentoConfigStore(const OrdemPagamentoConfigStore &) = delete;
    OrdemPagamentoConfigStore &operator=(const OrdemPagamentoConfigStore &) = delete;

    OrdemPagamentoConfigDto toDto() const;
    QString toString() const;

    BaseStoreFields base;
    // Empty means that no company is set, which differs from a company numbered 0.
    QProperty<std::optional<int>> idEmpresa;
};

struct OrdemPagamentoConfigStoreFactory {
    // New common fields, no company.
    static std::shared_ptr<OrdemPagamentoConfigStore> novo();
    static std::shared_ptr<OrdemPagamentoConfigStore> fromDto(const OrdemPagamentoConfigDto &dto);
};

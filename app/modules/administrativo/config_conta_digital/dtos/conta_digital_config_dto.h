#pragma once

#include "app/modules/administrativo/catalogo_online/enums/enum_catalogo_forma_pagamento.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <vector>

// The digital-account settings: online payment on, the account's access token
// (empty while the application is not registered) and the catalogue's
// payment methods offered through the account.
struct ContaDigitalConfigDto : IBaseDto {
    BaseDtoFields fields;
    bool habilitado = false;
    QString token;
    std::vector<EnumCatalogoFormaPagamento> catalogoFormasPagamento{};

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const ContaDigitalConfigDto &o) const {
        return fields == o.fields && habilitado == o.habilitado && token == o.token &&
               catalogoFormasPagamento == o.catalogoFormasPagamento;
    }
};

// The account's balance: available now and still to be received.
struct ContaDigitalSaldoDto {
    double valorDisponivel = 0;
    double valorAReceber = 0;
};

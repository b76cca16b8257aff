#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <optional>

// This device's integrated-payment settings (table config_pagamento_integrado):
// the name and serial the device presents to the payment hub.
struct PagamentoIntegradoConfigDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> nomeDispositivo;
    std::optional<QString> serialDispositivo;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

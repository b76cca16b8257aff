#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// A named delivery fee of the shop; the counter copies its name and amount
// into the delivery sale.
struct TaxaDeliveryDto : IBaseDto {
    BaseDtoFields fields;
    QString nome;        // not blank when stored
    double valor = 0.0;  // reais, not negative when stored

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

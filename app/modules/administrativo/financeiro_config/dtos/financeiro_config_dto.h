#pragma once

#include "app/modules/conta_pagar_receber/enums/enum_tipo_juros.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <optional>

// Store-credit fine, interest and grace days: one company-wide row.
struct FinanceiroConfigDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<EnumTipoJuros> tipoJuros = {};
    double jurosPercentual = 0;  // per 30-day month
    double multaPercentual = 0;  // of the instalment, once
    int carencia = 0;            // days after the due date

    FinanceiroConfigDto() = default;
    explicit FinanceiroConfigDto(BaseDtoFields base) : fields(std::move(base)) {}
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const FinanceiroConfigDto &o) const {
        return fields == o.fields && tipoJuros == o.tipoJuros && jurosPercentual == o.jurosPercentual &&
               multaPercentual == o.multaPercentual && carencia == o.carencia;
    }
};

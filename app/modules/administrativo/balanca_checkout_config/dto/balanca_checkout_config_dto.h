/*
 * Carries the scale settings as plain values, with the common record data in fields and an empty
 * optional for a setting not chosen yet. The base() overrides expose that common data to code that
 * handles records through IBaseDto.
 */
#pragma once

#include "app/shared/dtos/base_dto_fields.h"
#include "libs/pivelle/src/enums/enums_balanca.h"

#include <optional>

// The terminal's checkout scale (one row, never synchronised with the cloud).
struct BalancaCheckoutConfigDto : IBaseDto {
    BaseDtoFields fields;
    bool habilitada = false;
    std::optional<pivelle::EnumModeloBalanca> modeloBalanca;
    std::optional<QString> porta;
    std::optional<int> baudRate;
    std::optional<int> bits;
    std::optional<pivelle::EnumParity> parity;
    std::optional<pivelle::EnumStopBits> stopBits;
    std::optional<int> sleep;
    std::optional<int> tempoLimite;

    BalancaCheckoutConfigDto() = default;
    explicit BalancaCheckoutConfigDto(BaseDtoFields base) : fields(std::move(base)) {}
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    // Compares the common fields too, so the same settings with different record data are not
    // equal. An empty optional differs from 0. A new member must be added here, or a change in it
    // goes unnoticed.
    bool operator==(const BalancaCheckoutConfigDto &o) const {
        return fields == o.fields && habilitada == o.habilitada && modeloBalanca == o.modeloBalanca &&
               porta == o.porta && baudRate == o.baudRate && bits == o.bits && parity == o.parity &&
               stopBits == o.stopBits && sleep == o.sleep && tempoLimite == o.tempoLimite;
    }
};

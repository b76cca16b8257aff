#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <nlohmann/json.hpp>

// A sale kept as JSON for the maker's error collection until it is handed over.
struct TransacaoPendenteDto : IBaseDto {
    BaseDtoFields fields;
    // Kept as the sale's cloud record, under the sale's own device.
    std::optional<VendaDto> venda;
    bool enviadaAnalytics = false;
    QString log;
    bool notificarErro = true;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    nlohmann::ordered_json toJson() const;
    nlohmann::ordered_json vendaJson() const;
};

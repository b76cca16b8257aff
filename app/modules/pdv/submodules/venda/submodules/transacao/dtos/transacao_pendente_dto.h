#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <nlohmann/json.hpp>

// A sale kept as JSON for the maker's error collection until it is handed over.
struct TransacaoPendenteDto : IBaseDto {
    BaseDtoFields fields;
    nlohmann::ordered_json vendaJson = nlohmann::ordered_json::object();  // the sale as its cloud record
    bool enviadaAnalytics = false;
    QString log;
    bool notificarErro = true;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    nlohmann::ordered_json toJson() const;
};

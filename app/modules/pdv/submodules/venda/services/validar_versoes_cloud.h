#pragma once

#include <nlohmann/json.hpp>

// The cloud base's version test of the boards ("helpers/validar/versoes/
// mesa-venda-atendimento"): true when the copies sent are current, false on
// HTTP 423 (another device changed them); any other failure is thrown.
bool postValidarVersoesCloud(const nlohmann::ordered_json &corpo);

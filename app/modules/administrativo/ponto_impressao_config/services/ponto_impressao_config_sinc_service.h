#pragma once

#include "app/modules/administrativo/ponto_impressao_config/dtos/ponto_impressao_config_dto.h"

#include <nlohmann/json.hpp>

// Wire form of a point in the central cloud base (keys in lower camel case,
// with the device that wrote it).
namespace PontoImpressaoConfigContract {
nlohmann::ordered_json toJson(const PontoImpressaoConfigDto &ponto, const std::optional<QString> &idDispositivo);
PontoImpressaoConfigDto fromJson(const nlohmann::ordered_json &json);
}  // namespace PontoImpressaoConfigContract

class IPontoImpressaoConfigSincService {
public:
    virtual ~IPontoImpressaoConfigSincService() = default;
    virtual PontoImpressaoConfigDto post(const PontoImpressaoConfigDto &ponto) = 0;
    virtual PontoImpressaoConfigDto put(const PontoImpressaoConfigDto &ponto) = 0;
    virtual void desvincularMonitorKds(const PontoImpressaoConfigDto &ponto) = 0;
};

// Resource "PontoImpressaoConfig" of the central cloud base.
class PontoImpressaoConfigSincService : public IPontoImpressaoConfigSincService {
public:
    static QString resource() { return QStringLiteral("PontoImpressaoConfig"); }
    PontoImpressaoConfigDto post(const PontoImpressaoConfigDto &ponto) override;
    PontoImpressaoConfigDto put(const PontoImpressaoConfigDto &ponto) override;
    void desvincularMonitorKds(const PontoImpressaoConfigDto &ponto) override;
};

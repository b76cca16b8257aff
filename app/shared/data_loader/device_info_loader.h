#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

class IAppConfigService;
class DeviceInfoPluginBase;

// The device-information map sent as headers with every request to the
// maker's services: built once per run by the application state.
class DeviceInfoLoader {
public:
    // The company's CPF/CNPJ comes from the company record through `cnpj`
    // (nothing when there is no record).
    DeviceInfoLoader(const IAppConfigService &appConfig, DeviceInfoPluginBase &deviceInfo,
                     std::function<std::optional<QString>()> cnpj);

    // Throws "Serial do dispositivo não gerado" without an installation serial.
    nlohmann::ordered_json fetch();
    nlohmann::ordered_json toMap() const;

    std::optional<QString> operationalSystem, operationalSystemVersion, accessFrom, appVersion, serial,
        serialDispositivo, manufacturer, model;
    QString cnpj;
    int regimeTributario = 0;

private:
    const IAppConfigService &appConfig_;
    DeviceInfoPluginBase &deviceInfo_;
    std::function<std::optional<QString>()> cnpjSource_;
};

/*
 * Gathers the device, system and company details into public fields and turns them into a JSON
 * map. fetch refills the fields and ends in toMap, which can also be called alone to rebuild the
 * map from the current fields.
 */
#include "app/shared/data_loader/device_info_loader.h"

#include "app/modules/app_config/services/app_config_service.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/plugins/device_info/device_info_plugin_base.h"

#include <QLibraryInfo>
#include <QSysInfo>

using Json = nlohmann::ordered_json;

DeviceInfoLoader::DeviceInfoLoader(const IAppConfigService &appConfig, DeviceInfoPluginBase &deviceInfo,
                                   std::function<std::optional<QString>()> cnpj)
    : appConfig_(appConfig), deviceInfo_(deviceInfo), cnpjSource_(std::move(cnpj)) {}

Json DeviceInfoLoader::fetch() {
    // Cleared first so that a repeated fetch without a company record does not keep the previous
    // number.
    cnpj = QString();
    if (cnpjSource_)
        if (auto c = cnpjSource_()) cnpj = *c;
    // Read before the system and device fields, so a missing serial throws while those still hold
    // their earlier values.
    auto config = appConfig_.getFirst();
    if (!config || config->serialAplicativo.isEmpty())
        throw AppException(QStringLiteral("Serial do dispositivo não gerado"));
    serial = config->serialAplicativo;
    operationalSystem = QStringLiteral("Qt %1 (%2) on \"%3\"")
                            .arg(QString::fromLatin1(qVersion()), QLibraryInfo::build(), QSysInfo::kernelType());
    operationalSystemVersion = QSysInfo::prettyProductName() + QStringLiteral(" ") + QSysInfo::kernelVersion();
    accessFrom = deviceInfo_.device();
    appVersion = deviceInfo_.appVersion();
    manufacturer = deviceInfo_.manufacturer();
    model = deviceInfo_.model();
    serialDispositivo = deviceInfo_.serial();
    regimeTributario = 0;
    return toMap();
}

Json DeviceInfoLoader::toMap() const {
    // An unset and an empty value both become "Unidentified", so these keys always carry some
    // text.
    auto text = [](const std::optional<QString> &v) {
        return (v && !v->isEmpty() ? *v : QStringLiteral("Unidentified")).toStdString();
    };
    Json map = Json::object();
    map["operationalSystem"] = text(operationalSystem);
    map["operationalSystemVersion"] = text(operationalSystemVersion);
    map["accessFrom"] = text(accessFrom);
    map["appVersion"] = text(appVersion);
    // Bypasses that substitution: an unknown company number is sent as an empty string.
    map["cnpj"] = cnpj.toStdString();
    map["regimeTributario"] = regimeTributario;
    map["manufacturer"] = text(manufacturer);
    map["model"] = text(model);
    map["serial"] = text(serial);
    map["serialDispositivo"] = text(serialDispositivo);
    return map;
}

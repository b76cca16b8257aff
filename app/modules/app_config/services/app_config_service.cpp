/*
 * Reports the company's entry to the account service, with headers that LogInfoLoader builds from
 * the local database and the device information.
 */
#include "app/modules/app_config/services/app_config_service.h"

#include "app/shared/api/quelto_api.h"
#include "app/shared/data_loader/log_info_loader.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"

void IAppConfigService::enviarLogApi(const std::optional<QString> &cpfCnpjEmpresa,
                                     const nlohmann::ordered_json &deviceInfo) {
    // Checked first, so nothing is read or sent without a company.
    if (!cpfCnpjEmpresa) throw AppException(QStringLiteral("Dados empresa não cadastrado"));
    // The key is "cnpj" even when the value is a CPF.
    nlohmann::ordered_json body = {{"cnpj", cpfCnpjEmpresa->toStdString()}};
    auto db = SQFLiteHelper::getDb();
    Api::PostOptions options;
    options.headers = LogInfoLoader(*db).fetch(deviceInfo);
    QueltoApi::post(QStringLiteral("quelto/cadastrar_info_entrada"), body, options);
}

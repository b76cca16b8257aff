#include "app/modules/integracoes/delivery/submodules/ifood/versao/versao_ifood_service.h"

using Json = nlohmann::ordered_json;

QString VersaoIFoodService::atual() {
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())}};
    const Json reply = api.execute(ApiIFoodMethod::GET, QStringLiteral("/catalog/v2.0/merchants/:merchant_id/catalog/version"), o);
    return QString::fromStdString(reply.is_string() ? reply.get<std::string>() : reply.dump());
}

void VersaoIFoodService::atualizar() {
    ApiIFoodOptions o;
    o.pathVariables = {{QStringLiteral(":merchant_id"), getAuthConfig().merchantId.value_or(QString())}};
    o.queryString = {{QStringLiteral("cleanMigration"), QStringLiteral("true")}};
    api.execute(ApiIFoodMethod::POST, QStringLiteral("/catalog/v2.0/merchants/:merchant_id/version/upgrade"), o);
}

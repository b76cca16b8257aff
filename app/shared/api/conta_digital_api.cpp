#include "app/shared/api/conta_digital_api.h"

#include "app/shared/api/urls.h"

using Json = Api::Json;

Api ContaDigitalApi::api(const QString &bearer) {
    Api api;
    api.baseUrl = urls::contaDigitalUrl() + QStringLiteral("api");
    api.version = 0;
    api.bearerToken = bearer;
    return api;
}

Json ContaDigitalApi::post(const Json &body) { return api(QString()).post(QStringLiteral("/aplicativo/registrar"), body); }

Json ContaDigitalApi::get(const QString &token) { return api(token).get(QStringLiteral("/usuario/saldo")); }

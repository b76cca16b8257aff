#include "app/shared/api/base_centralizada_api.h"

#include "app/shared/api/remote_context.h"
#include "app/shared/api/token_renewal.h"
#include "app/shared/api/urls.h"
#include "app/shared/utils/encrypt.h"

#include <mutex>

using Json = Api::Json;

namespace {

std::mutex g_mutex;
QString g_token;

template <class Call>
Json renewing(int tentativas, Call call) {
    return callWithRenewal<UnauthorizedException>(tentativas, call, [] { BaseCentralizadaApi::gerarToken(); });
}

}  // namespace

Api BaseCentralizadaApi::api() {
    Api api;
    api.baseUrl = urls::baseCentralizadaApiUrl();
    api.version = 1;
    api.keyName = QStringLiteral("Chave");
    api.keyValue = urls::baseCentralizadaKey();
    std::lock_guard lock(g_mutex);
    if (!g_token.isEmpty()) api.bearerToken = g_token;
    return api;
}

QString BaseCentralizadaApi::baseUrl() {
    QString base = urls::baseCentralizadaApiUrl();
    if (!base.endsWith('/')) base += '/';
    return base + QStringLiteral("v1");
}

void BaseCentralizadaApi::setBearerToken(const QString &token) {
    std::lock_guard lock(g_mutex);
    g_token = token;
}

Json BaseCentralizadaApi::get(const QString &path, int t) {
    return renewing(t, [&] { return api().get(path); });
}
Json BaseCentralizadaApi::getAll(const QString &path, int t) {
    return renewing(t, [&] { return api().getAll(path); });
}
Json BaseCentralizadaApi::post(const QString &path, std::optional<Json> data, int t) {
    return renewing(t, [&] { return api().post(path, data); });
}
Json BaseCentralizadaApi::postAll(const QString &path, const Json &list, int t) {
    return renewing(t, [&] { return api().postAll(path, list); });
}
Json BaseCentralizadaApi::put(const QString &path, const Json &data, int t) {
    return renewing(t, [&] { return api().put(path, data); });
}
Json BaseCentralizadaApi::patch(const QString &path, const JsonPatchDocument &document, int t) {
    return renewing(t, [&] { return api().patch(path, document.toJson()); });
}
Json BaseCentralizadaApi::delete_(const QString &path, int t) {
    return renewing(t, [&] { return api().delete_(path); });
}

QString BaseCentralizadaApi::gerarToken(std::optional<QString> idDispositivo) {
    DadosEmpresaRemoto empresa = RemoteContext::requireDadosEmpresa();
    // The cloud password is derived from the company's CPF/CNPJ, never stored.
    QString senha = Encrypt::encrypt(empresa.cpfCnpj);
    QString dispositivo = idDispositivo.value_or(QString());
    if (!idDispositivo) {
        auto &context = RemoteContext::instance();
        if (context.idDispositivo) dispositivo = context.idDispositivo();
    }
    Json body = Json::object();
    body["cpfCnpj"] = empresa.cpfCnpj.toStdString();
    body["senha"] = senha.toStdString();
    body["dispositivo"] = dispositivo.toStdString();
    // The authentication itself is never renewed: a 401 here ends the flow.
    Json reply = post(QStringLiteral("usuarios/autenticar"), body, 0);
    auto it = reply.find("accessToken");
    if (it == reply.end() || !it->is_string()) throw AppException(QStringLiteral("Token inválido."));
    QString token = QString::fromStdString(it->get<std::string>());
    setBearerToken(token);
    return token;
}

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

// A single record's call waits far less than the bulk transfers (getAll,
// postAll of the initial loads): a dead link must not hold a save for minutes.
constexpr int kTempoLimiteRegistro = 30000;  // ms, per phase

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
    return renewing(t, [&] {
        Api::GetOptions o;
        o.timeout = kTempoLimiteRegistro;
        return api().get(path, o);
    });
}
Json BaseCentralizadaApi::getAll(const QString &path, int t) {
    return renewing(t, [&] { return api().getAll(path); });
}
Json BaseCentralizadaApi::post(const QString &path, std::optional<Json> data, int t) {
    return renewing(t, [&] {
        Api::PostOptions o;
        o.timeout = kTempoLimiteRegistro;
        return api().post(path, data, o);
    });
}
Json BaseCentralizadaApi::postAll(const QString &path, const Json &list, int t) {
    return renewing(t, [&] { return api().postAll(path, list); });
}
Json BaseCentralizadaApi::put(const QString &path, const Json &data, int t) {
    return renewing(t, [&] { return api().put(path, data, kTempoLimiteRegistro); });
}
Json BaseCentralizadaApi::patch(const QString &path, const JsonPatchDocument &document, int t) {
    return renewing(t, [&] { return api().patch(path, document.toJson(), kTempoLimiteRegistro); });
}
Json BaseCentralizadaApi::delete_(const QString &path, int t) {
    return renewing(t, [&] {
        Api::DeleteOptions o;
        o.timeout = kTempoLimiteRegistro;
        return api().delete_(path, std::nullopt, o);
    });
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
    // The authentication itself is never renewed: a 401 here ends the flow. A
    // server that echoes the request must not carry the password into an error.
    Api autenticacao = api();
    autenticacao.secrets << senha;
    Api::PostOptions o;
    o.timeout = kTempoLimiteRegistro;
    Json reply = autenticacao.post(QStringLiteral("usuarios/autenticar"), body, o);
    auto it = reply.find("accessToken");
    if (it == reply.end() || !it->is_string()) throw AppException(QStringLiteral("Token inválido."));
    QString token = QString::fromStdString(it->get<std::string>());
    setBearerToken(token);
    return token;
}

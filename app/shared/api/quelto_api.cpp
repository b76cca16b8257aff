#include "app/shared/api/quelto_api.h"

#include "app/shared/api/remote_context.h"
#include "app/shared/api/urls.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"

#include <mutex>

using Json = Api::Json;

namespace {

std::mutex g_mutex;
QString g_token;

QString heldToken() {
    std::lock_guard lock(g_mutex);
    return g_token;
}
void holdToken(const QString &token) {
    std::lock_guard lock(g_mutex);
    g_token = token;
}

// What a reply must never carry into a log or an error text: the client secret
// and the token (a server may echo the request).
QStringList knownSecrets() {
    QStringList secrets{heldToken()};
    try {
        secrets << urls::queltoClientSecret();
    } catch (const std::exception &) {
    }
    return secrets;
}

template <class Call>
Json run(bool withAuthentication, Call call, QString (*renew)()) {
    try {
        try {
            return call();
        } catch (const ApiNoPermissionAccess &) {
            if (!withAuthentication) throw;
        }
        renew();
        return call();
    } catch (const std::exception &e) {
        // Texts taken from a reply are already masked by the client.
        Logger::saveLogFile(e, captureStackTrace());
        throw;
    }
}

}  // namespace

Json QueltoApi::defaultQueryParameters() { return Json{{"appName", "Zantrel"}}; }

void QueltoApi::resetTokenForTesting() { holdToken(QString()); }

Api QueltoApi::api() {
    Api api;
    api.secrets = knownSecrets();
    api.baseUrl = urls::queltoApiUrl();
    api.version = 1;
    api.keyName = QStringLiteral("token");
    QString token = heldToken();
    if (!token.isEmpty()) api.keyValue = token;
    return api;
}

Json QueltoApi::mergedQuery(const std::optional<Json> &given) {
    Json query = given && given->is_object() ? *given : Json::object();
    Json defaults = defaultQueryParameters();
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        if (!query.contains(it.key())) query[it.key()] = it.value();
    return query;
}

void QueltoApi::ensureToken() {
    if (!heldToken().isEmpty()) return;
    auto &context = RemoteContext::instance();
    if (context.tokenApi) {
        auto record = context.tokenApi();
        if (record && *record && !(*record)->isEmpty()) {
            holdToken(**record);
            return;
        }
    }
    generateToken();
}

Json QueltoApi::get(std::optional<Json> queryParameters, bool withAuthentication) {
    if (withAuthentication) ensureToken();
    Json query = mergedQuery(queryParameters);
    return run(withAuthentication, [&] {
        Api::GetOptions options;
        options.queryParameters = query;
        options.withAuthentication = withAuthentication;
        return api().get(QStringLiteral("version/app"), options);
    }, &QueltoApi::generateToken);
}

Json QueltoApi::post(const QString &path, const Json &body, const Api::PostOptions &given) {
    if (given.withAuthentication) ensureToken();
    Api::PostOptions options = given;
    options.queryParameters = mergedQuery(given.queryParameters);
    return run(given.withAuthentication, [&] { return api().post(path, body, options); }, &QueltoApi::generateToken);
}

QString QueltoApi::generateToken() {
    Api::PostOptions options;
    options.withAuthentication = false;
    Json reply = post(QStringLiteral("token/generate"), Json{{"secret", urls::queltoClientSecret().toStdString()}},
                      options);
    auto &context = RemoteContext::instance();
    std::optional<std::optional<QString>> record;
    if (context.tokenApi) record = context.tokenApi();
    if (!record) throw AppException(QStringLiteral("Erro ao carregar as informações do aplicativo para gerar o token."));
    auto it = reply.find("token");
    if (it == reply.end() || it->is_null()) throw AppException(QStringLiteral("Token inválido"));
    QString token = QString::fromStdString(it->is_string() ? it->get<std::string>() : it->dump());
    holdToken(token);
    if (!context.saveTokenApi || !context.saveTokenApi(token))
        throw AppException(QStringLiteral("Erro ao carregar as informações do aplicativo para gerar o token."));
    return token;
}

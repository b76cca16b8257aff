#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"

#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_auth.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_http.h"
#include "app/shared/api/api.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/http/descricao_status.h"
#include "libs/kordan/src/http/http_client.h"
#include "platform/json/json_depth.h"
#include "platform/os/installation_settings.h"

#include <strings.h>

using Json = nlohmann::ordered_json;

const ApiIFoodMethod ApiIFoodMethod::GET("GET");
const ApiIFoodMethod ApiIFoodMethod::POST("POST");
const ApiIFoodMethod ApiIFoodMethod::PUT("PUT");
const ApiIFoodMethod ApiIFoodMethod::PATCH("PATCH");
const ApiIFoodMethod ApiIFoodMethod::DELETE("DELETE");

namespace {

// Larger replies are refused rather than held: an order or a catalog page is
// far smaller.
constexpr size_t kMaxReply = 16 * 1024 * 1024;

QString errorField(const Json &body, const char *key) {
    if (!body.is_object()) return {};
    auto error = body.find("error");
    if (error == body.end() || !error->is_object()) return {};
    auto value = error->find(key);
    if (value == error->end() || value->is_null()) return {};
    return QString::fromStdString(value->is_string() ? value->get<std::string>() : value->dump());
}

}  // namespace

bool ApiIFoodResposta::hasError() const { return body.is_object() && body.contains("error"); }
QString ApiIFoodResposta::errorCode() const { return errorField(body, "code"); }
QString ApiIFoodResposta::errorMessage() const { return errorField(body, "message"); }

namespace ifood_http {

ApiIFoodResposta trocar(kordan::HttpRequest request) {
    std::string body;
    request.onData = [&body](const char *data, size_t size) {
        if (body.size() + size > kMaxReply) return false;
        body.append(data, size);
        return true;
    };
    kordan::HttpResponse response = kordan::HttpClient::perform(request);
    ApiIFoodResposta r;
    r.status = response.status;
    r.reason = QString::fromStdString(response.reason);
    r.body = Json(body);
    if (response.contentType.find("json") != std::string::npos) {
        Json parsed = parseOutsideJson(body);
        if (!parsed.is_discarded()) r.body = std::move(parsed);
    }
    return r;
}

QString descricao(const kordan::TransportError &failure) {
    if (failure.kind() == kordan::TransportError::Kind::Aborted)
        return QStringLiteral("A resposta do iFood excedeu o tamanho permitido.");
    try {
        Api::throwable(failure);
    } catch (const AppException &e) {
        return e.message();
    }
}

// iFood's reason phrase and its own error text (in English) go to the log
// only, through the failure's detail (detalheDe).
QString descricao(const ApiIFoodResposta &reply) {
    const QString sentido = QString::fromStdString(kordan::descricaoStatusHttp(reply.status));
    if (reply.status >= 500) return QStringLiteral("O iFood falhou ao atender a requisição (código %1: %2). Tente novamente em instantes.").arg(reply.status).arg(sentido);
    if (reply.status >= 400) return QStringLiteral("O iFood recusou a requisição (código %1: %2).").arg(reply.status).arg(sentido);
    return QStringLiteral("Resposta inesperada do iFood (código %1).").arg(reply.status);
}

QString detalheDe(const ApiIFoodResposta &reply, const QStringList &secrets) {
    QString d = QStringLiteral("HTTP %1 %2").arg(reply.status).arg(reply.reason);
    if (reply.hasError()) d += QStringLiteral(": ") + reply.errorCode() + QStringLiteral(" - ") + reply.errorMessage();
    return Logger::excerpt(d, secrets);
}

QString baseUrl() {
    const QString base = os::InstallationSettings::value(QString::fromLatin1(kIFoodApiUrlSetting), QString()).trimmed();
    if (base.isEmpty())
        throw ApiIFoodException(std::nullopt, QStringLiteral("O endereço da API do iFood não foi configurado."));
    return base;
}

}  // namespace ifood_http

QString ApiIFood::url(const QString &path) {
    QString base = ifood_http::baseUrl();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return path.startsWith(QLatin1Char('/')) ? base + path : base + QLatin1Char('/') + path;
}

ConfiguracaoIFoodDto ApiIFood::getAuthConfig() const {
    auto config = configuracao_ ? configuracao_->getFirst() : std::nullopt;
    if (!config) throw AppException(QStringLiteral("Configuração do iFood não realizada."));
    return std::move(*config);
}

std::pair<QString, QString> ApiIFood::refreshToken(const ConfiguracaoIFoodDto &config) const {
    const ApiIFoodToken novo = ApiIFoodToken::refresh(config.refreshToken.value_or(QString()));
    auto vazio = [](const std::optional<QString> &t) { return !t || t->trimmed().isEmpty(); };
    // A pair with a blank half would be refused by the settings row anyway.
    if (vazio(novo.accessToken) || vazio(novo.refreshToken))
        throw AtualizacaoTokenException(std::nullopt, QStringLiteral("Não foi possível autenticar novamente o aplicativo."));
    configuracao_->updateToken(*novo.accessToken, *novo.refreshToken);
    return {*novo.accessToken, *novo.refreshToken};
}

bool ApiIFood::renovar(const ConfiguracaoIFoodDto &config, bool outroPar) const {
    try {
        refreshToken(config);
        return false;
    } catch (const AtualizacaoTokenException &e) {
        // Only a refusal by iFood says the pair is dead; a failure to reach it does not.
        const auto status = e.status();
        if (!outroPar || !status || (*status != 400 && *status != 401 && *status != 403)) throw;
        std::optional<std::pair<QString, QString>> outro;
        try {
            outro = configuracao_->parNoLugarDoRecusado(config.refreshToken.value_or(QString()));
        } catch (const std::exception &) {
        }
        if (!outro) throw;
        return true;
    }
}

Json ApiIFood::execute(const ApiIFoodMethod &method, const QString &path, const ApiIFoodOptions &options) const {
    QString filled = path;
    for (const auto &[name, value] : options.pathVariables) {
        // An empty value would join the neighbouring segments into another address.
        if (value.isEmpty())
            throw AppException(QStringLiteral("Valor não informado para a variável %1 do endereço %2.").arg(name, path));
        const int at = filled.indexOf(name);
        if (at >= 0) filled.replace(at, name.size(), Api::encodeSegment(value));
    }
    return enviar(method, filled, options, true);
}

Json ApiIFood::enviar(const ApiIFoodMethod &method, const QString &path, const ApiIFoodOptions &options,
                      bool outroPar) const {
    const ConfiguracaoIFoodDto config = getAuthConfig();
    const QStringList secrets{config.accessToken.value_or(QString()), config.refreshToken.value_or(QString())};

    kordan::HttpRequest request;
    request.method = method.text();
    std::string address = url(path).toStdString();
    for (const auto &[name, value] : options.queryString) {
        address += address.find('?') == std::string::npos ? '?' : '&';
        address += kordan::HttpClient::percentEncode(name.toStdString()) + "=" +
                   kordan::HttpClient::percentEncode(value.toStdString());
    }
    request.url = address;
    request.headers.emplace_back("Authorization", "Bearer " + config.accessToken.value_or(QString()).toStdString());
    for (const auto &[name, value] : options.adicionalHeaders) {
        const std::string key = name.toStdString();
        std::erase_if(request.headers, [&](const auto &h) { return strcasecmp(h.first.c_str(), key.c_str()) == 0; });
        request.headers.emplace_back(key, value.toStdString());
    }
    if (options.data) {
        request.body = options.data->dump(-1, ' ', false, Json::error_handler_t::replace);
        request.headers.emplace_back("Content-Type", "application/json");
    }
    request.timeoutMs = limiteMs_;

    ApiIFoodResposta reply;
    try {
        reply = ifood_http::trocar(request);
    } catch (const kordan::TransportError &e) {
        ApiIFoodException f(std::nullopt, e.kind() == kordan::TransportError::Kind::ConnectTimeout
                                              ? QStringLiteral("Tempo limite de resposta foi excedido.")
                                              : ifood_http::descricao(e));
        f.setDetalhe(QString::fromStdString(e.detail()));
        throw f;
    }
    const auto falha = [&](QString texto) {
        ApiIFoodException f(reply, std::move(texto));
        f.setDetalhe(ifood_http::detalheDe(reply, secrets));
        return f;
    };

    const long status = reply.status;
    if (status == 200 || status == 201 || status == 202) return std::move(reply.body);
    if (status >= 200 && status <= 299) throw falha(ifood_http::descricao(reply));
    if (status == 401 && options.generateNewTokenOnError) {
        ApiIFoodOptions again = options;
        again.generateNewTokenOnError = renovar(config, outroPar);
        return enviar(method, path, again, false);
    }
    if (reply.hasError()) {
        const QString code = reply.errorCode();
        const QString message = reply.errorMessage();
        if (status == 409 && code.toLower() == QLatin1String("conflict"))
            throw ApiIFoodException(reply, QStringLiteral("Dado já foi cadastrado no iFood.\n"
                                                          "Verifique se não está tentando sincronizar dados com a mesma descrição."));
        if (status == 404 && message.toLower().contains(QLatin1String("catalog not found")))
            throw ApiIFoodCatalogNotFoundException(reply);
        if (status == 400 && code == QLatin1String("OrderExceededCancellationDeadline"))
            throw ApiIFoodException(reply, QStringLiteral("O prazo para cancelamento foi excedido."));
        if (status == 404 && code == QLatin1String("OrderNotFound"))
            throw ApiIFoodException(reply, QStringLiteral("O pedido solicitado não foi encontrado."));
        if (status == 400 && code == QLatin1String("400 BAD_REQUEST"))
            throw ApiIFoodException(reply, QStringLiteral("O pedido já foi cancelado antes."));
    }
    throw falha(ifood_http::descricao(reply));
}

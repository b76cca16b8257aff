#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_auth.h"

#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_credenciais.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_http.h"
#include "libs/kordan/src/http/http_client.h"
#include "platform/os/installation_settings.h"

#include <initializer_list>

using Json = nlohmann::ordered_json;

namespace {

const QString kNaoAutenticado = QStringLiteral("Não foi possível realizar a autenticação.");

enum class Pedido { UserCode, Token, Refresh };

// The reply did not hold what the request promises.
struct RespostaInvalida {};

// iFood's own words go to the log only, through the failure's detail.
[[noreturn]] void falhar(Pedido pedido, std::optional<ApiIFoodResposta> reply, const QString &message, const QString &detalhe = {}) {
    if (pedido == Pedido::Refresh) {
        AtualizacaoTokenException e(std::move(reply), message);
        e.setDetalhe(detalhe);
        throw e;
    }
    ApiIFoodException e(std::move(reply), message);
    e.setDetalhe(detalhe);
    throw e;
}

// A present key of another type than expected fails the request.
std::optional<QString> texto(const Json &body, const char *key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw RespostaInvalida{};
    return QString::fromStdString(it->get<std::string>());
}

void inteiro(const Json &body, const char *key) {
    auto it = body.find(key);
    if (it != body.end() && !it->is_null() && !it->is_number_integer()) throw RespostaInvalida{};
}

// One form POST; answers the body of a 200 reply and turns every other
// outcome into the request's error.
Json postar(Pedido pedido, const char *path, std::initializer_list<std::pair<const char *, QString>> campos,
            const QStringList &secrets) {
    kordan::HttpRequest request;
    request.method = "POST";
    std::string form;
    for (const auto &[name, value] : campos) {
        if (!form.empty()) form += '&';
        form += std::string(name) + "=" + kordan::HttpClient::percentEncode(value.toStdString());
    }
    request.body = form;
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    ApiIFoodResposta reply;
    try {
        request.url = ApiIFood::url(QString::fromLatin1(path)).toStdString();
        reply = ifood_http::trocar(request);
    } catch (const kordan::TransportError &e) {
        falhar(pedido, std::nullopt,
               pedido == Pedido::Refresh ? QStringLiteral("Não foi possível autenticar novamente o aplicativo.")
                                         : ifood_http::descricao(e),
               QString::fromStdString(e.detail()));
    } catch (const ApiIFoodException &e) {
        falhar(pedido, std::nullopt, e.message());
    }
    if (reply.status >= 200 && reply.status <= 299) {
        if (reply.status != 200 || !reply.body.is_object()) falhar(pedido, std::nullopt, kNaoAutenticado);
        return std::move(reply.body);
    }
    if (pedido == Pedido::Token && reply.status == 401)
        falhar(pedido, reply, QStringLiteral("Código de autorização inválido."));
    falhar(pedido, reply,
           pedido == Pedido::Refresh ? QStringLiteral("Não foi possível autenticar novamente o aplicativo.")
                                     : ifood_http::descricao(reply),
           ifood_http::detalheDe(reply, secrets));
}

ApiIFoodToken lerToken(Pedido pedido, const Json &body) {
    try {
        ApiIFoodToken t{texto(body, "accessToken"), texto(body, "refreshToken")};
        texto(body, "type");
        inteiro(body, "expiresIn");
        return t;
    } catch (const RespostaInvalida &) {
        falhar(pedido, std::nullopt, kNaoAutenticado);
    }
}

}  // namespace

std::optional<ApiIFoodCredencialSet> ApiIFoodCredencialSet::escolhido() {
    const auto &escolha = ApiIFoodCredenciais::instance();
    if (!escolha) return std::nullopt;
    const QString sufixo = escolha->producao() ? QString() : QStringLiteral("_HOMOLOGACAO");
    auto valor = [&](const char *nome) {
        return os::InstallationSettings::value(QString::fromLatin1(nome) + sufixo, QString());
    };
    return ApiIFoodCredencialSet{valor("IFOOD_CLIENT_ID"), valor("IFOOD_CLIENT_SECRET")};
}

ApiIFoodUserCode ApiIFoodUserCode::get() {
    const auto credencial = ApiIFoodCredencialSet::escolhido();
    if (!credencial) throw ApiIFoodException(std::nullopt, kNaoAutenticado);
    const Json body = postar(Pedido::UserCode, "/authentication/v1.0/oauth/userCode", {{"clientId", credencial->clientId}},
                             {credencial->clientSecret});
    try {
        ApiIFoodUserCode code{texto(body, "userCode"), texto(body, "authorizationCodeVerifier"),
                              texto(body, "verificationUrlComplete")};
        texto(body, "verificationUrl");
        inteiro(body, "expiresIn");
        return code;
    } catch (const RespostaInvalida &) {
        throw ApiIFoodException(std::nullopt, kNaoAutenticado);
    }
}

ApiIFoodToken ApiIFoodToken::get(const ApiIFoodUserCode &userCode, const QString &authorizationCode) {
    const auto credencial = ApiIFoodCredencialSet::escolhido();
    if (!credencial) throw ApiIFoodException(std::nullopt, kNaoAutenticado);
    const Json body = postar(Pedido::Token, "/authentication/v1.0/oauth/token",
                             {{"clientId", credencial->clientId},
                              {"clientSecret", credencial->clientSecret},
                              {"grantType", QStringLiteral("authorization_code")},
                              {"authorizationCode", authorizationCode},
                              {"authorizationCodeVerifier", userCode.authorizationCodeVerifier.value_or(QString())}},
                             {credencial->clientSecret, authorizationCode});
    return lerToken(Pedido::Token, body);
}

ApiIFoodToken ApiIFoodToken::refresh(const QString &refreshToken) {
    const auto credencial = ApiIFoodCredencialSet::escolhido();
    if (!credencial)
        throw AtualizacaoTokenException(std::nullopt, QStringLiteral("Não foi possível autenticar novamente o aplicativo."));
    const Json body = postar(Pedido::Refresh, "/authentication/v1.0/oauth/token",
                             {{"clientId", credencial->clientId},
                              {"clientSecret", credencial->clientSecret},
                              {"grantType", QStringLiteral("refresh_token")},
                              {"refreshToken", refreshToken}},
                             {credencial->clientSecret, refreshToken});
    return lerToken(Pedido::Refresh, body);
}

#pragma once

// The client of iFood's merchant API once the shop is linked: every merchant,
// order, event and catalog call goes through ApiIFood::execute. It reads the
// tokens from the stored iFood settings on every call, so a refresh made by
// one instance is seen by all the others at their next call. Blocking: run it
// off the UI thread.

#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/i_configuracao_ifood_service.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/exceptions/detalhe_para_log.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Installation setting with the scheme and host of iFood's merchant API.
inline constexpr const char *kIFoodApiUrlSetting = "IFOOD_API_URL";

// The verb of an iFood call.
class ApiIFoodMethod {
public:
    static const ApiIFoodMethod GET;
    static const ApiIFoodMethod POST;
    static const ApiIFoodMethod PUT;
    static const ApiIFoodMethod PATCH;
    static const ApiIFoodMethod DELETE;
    const char *text() const { return text_; }
    bool operator==(const ApiIFoodMethod &o) const { return QByteArray(text_) == QByteArray(o.text_); }

private:
    explicit constexpr ApiIFoodMethod(const char *text) : text_(text) {}
    const char *text_;
};

// An iFood reply as the callers test it: status, reason phrase and the body
// decoded (JSON, or a JSON string holding the raw text).
struct ApiIFoodResposta {
    long status = 0;
    QString reason;
    nlohmann::ordered_json body;
    // The "error" object's code and message of the body, empty texts when absent.
    QString errorCode() const;
    QString errorMessage() const;
    bool hasError() const;
};

// The error of an iFood call; keeps the reply (none when no reply arrived).
class ApiIFoodException : public AppException, public DetalheParaLog {
public:
    ApiIFoodException(std::optional<ApiIFoodResposta> response, QString message)
        : AppException(std::move(message)), response_(std::move(response)) {}
    const std::optional<ApiIFoodResposta> &response() const { return response_; }
    std::optional<long> status() const {
        return response_ ? std::optional<long>(response_->status) : std::nullopt;
    }

private:
    std::optional<ApiIFoodResposta> response_;
};

class ApiIFoodCatalogNotFoundException : public ApiIFoodException {
public:
    explicit ApiIFoodCatalogNotFoundException(std::optional<ApiIFoodResposta> response)
        : ApiIFoodException(std::move(response), QStringLiteral("Catálogo não encontrado")) {}
};

// The token pair could not be renewed; the stored pair is unchanged.
class AtualizacaoTokenException : public ApiIFoodException {
public:
    using ApiIFoodException::ApiIFoodException;
};

class ApiIFoodCatalogOutdatedVersion : public AppException {
public:
    ApiIFoodCatalogOutdatedVersion() : AppException(QStringLiteral("A versão do catálogo está desatualizada.")) {}
};

class ApiIFoodCredenciaisNaoCarregadasException : public AppException {
public:
    ApiIFoodCredenciaisNaoCarregadasException()
        : AppException(QStringLiteral(
              "As credenciais do iFood não puderam ser carregadas. Por favor! Reinicie o seu aplicativo.")) {}
};

using ApiIFoodPares = std::vector<std::pair<QString, QString>>;

struct ApiIFoodOptions {
    ApiIFoodPares adicionalHeaders;  // after the bearer header; one of the same name replaces it
    std::optional<nlohmann::ordered_json> data;  // JSON body
    bool generateNewTokenOnError = true;         // a 401 refreshes the tokens once and repeats
    ApiIFoodPares pathVariables;  // ":name" -> value, the first occurrence filled, value percent-encoded
    ApiIFoodPares queryString;
};

class ApiIFood {
public:
    static constexpr long kLimiteMs = 15000;

    // The bound applies to connecting and to every wait while sending or
    // receiving; tests pass a shorter one.
    explicit ApiIFood(std::shared_ptr<IConfiguracaoIFoodService> configuracao, long limiteMs = kLimiteMs)
        : configuracao_(std::move(configuracao)), limiteMs_(limiteMs) {}

    // The reply body: the decoded JSON when the reply is JSON, else its text
    // as a JSON string (empty text for an empty reply). Throws ApiIFoodException
    // for every status but 200, 201 and 202.
    nlohmann::ordered_json execute(const ApiIFoodMethod &method, const QString &path,
                                   const ApiIFoodOptions &options = {}) const;

    // The stored settings; "Configuração do iFood não realizada." when none.
    ConfiguracaoIFoodDto getAuthConfig() const;

    // Renews the pair with the refresh token of `config` and stores both new
    // tokens. Throws AtualizacaoTokenException and stores nothing on failure.
    std::pair<QString, QString> refreshToken(const ConfiguracaoIFoodDto &config) const;

    // The merchant API base address joined with a path.
    static QString url(const QString &path);

private:
    // `outroPar`: when iFood refuses the renewal, the pair of another renewal
    // or of a later link may be taken (once per call).
    nlohmann::ordered_json enviar(const ApiIFoodMethod &method, const QString &path, const ApiIFoodOptions &options,
                                  bool outroPar) const;
    // Renews the pair of `config`; true when iFood refused it and another
    // pair was taken in its place instead (which may still need renewing).
    bool renovar(const ConfiguracaoIFoodDto &config, bool outroPar) const;

    std::shared_ptr<IConfiguracaoIFoodService> configuracao_;
    long limiteMs_;
};

// Base of every iFood service but the event poller.
class ApiSincronizacaoIFoodService {
public:
    explicit ApiSincronizacaoIFoodService(std::shared_ptr<IConfiguracaoIFoodService> configuracao,
                                          long limiteMs = ApiIFood::kLimiteMs)
        : configuracaoService(configuracao), api(std::move(configuracao), limiteMs) {}
    virtual ~ApiSincronizacaoIFoodService() = default;
    ConfiguracaoIFoodDto getAuthConfig() const { return api.getAuthConfig(); }

protected:
    std::shared_ptr<IConfiguracaoIFoodService> configuracaoService;
    ApiIFood api;
};

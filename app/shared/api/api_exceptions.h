#pragma once

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/exceptions/detalhe_para_log.h"
#include "platform/json/json_depth.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Failures of the HTTP layer. Every one derives from ApiException, so a caller
// may catch them all or branch on the specific type.
class ApiException : public AppException, public DetalheParaLog {
public:
    explicit ApiException(std::optional<QString> message = std::nullopt, std::optional<int> code = std::nullopt);
    // The text a person reads (Portuguese), the `message` field as the
    // service gave it (a status phrase, kept for callers that read it) and
    // the status.
    static ApiException comTexto(QString shown, std::optional<QString> message, std::optional<int> code) {
        return ApiException(std::move(shown), std::move(message), code);
    }
    const std::optional<QString> &apiMessage() const { return apiMessage_; }
    const std::optional<int> &code() const { return code_; }
    // The message parsed as a JSON object; nothing when it is not JSON. Throws
    // AppException when it is JSON but not an object.
    std::optional<nlohmann::ordered_json> toJson() const;

protected:
    ApiException(QString shown, std::optional<QString> message, std::optional<int> code);

private:
    std::optional<QString> apiMessage_;
    std::optional<int> code_;
};

// A request that got no HTTP answer (no connection, a name that does not
// resolve, no answer in time, a broken secure connection): the transport's
// own code, when it has one, means nothing to a user; `motivo` says in
// Portuguese what went wrong. The transport's own words are the detail, for
// the log. `talvezRecebida`: the request may have reached the server (the
// answer was lost on the way back, or never came in time).
class FalhaDeTransporteException : public ApiException {
public:
    FalhaDeTransporteException(QString message, std::optional<int> code, QString motivo, bool talvezRecebida = false)
        : ApiException(std::move(message), code), motivo_(std::move(motivo)), talvezRecebida_(talvezRecebida) {}
    const QString &motivo() const { return motivo_; }
    bool talvezRecebida() const { return talvezRecebida_; }

private:
    QString motivo_;
    bool talvezRecebida_;
};

class UnauthorizedException : public ApiException {
public:
    UnauthorizedException() : ApiException(QStringLiteral("Token inválido."), QStringLiteral("Token inválido."), 401) {}
};

class ApiNoPermissionAccess : public ApiException {
public:
    ApiNoPermissionAccess() : ApiException(QStringLiteral("Acesso Negado."), QStringLiteral("Acesso Negado."), 403) {}
};

class NotFoundException : public ApiException {
public:
    NotFoundException() : ApiException(QStringLiteral("Não encontrado"), QStringLiteral("Não encontrado"), 404) {}
};

class ConflictException : public ApiException {
public:
    ConflictException(QString title, QString detail);
    const QString &title() const { return title_; }
    const QString &detail() const { return detail_; }

private:
    QString title_;
    QString detail_;
};

class LockedException : public ApiException {
public:
    explicit LockedException(QString message) : ApiException(message, message, 423) {}
};

class AplicativoDesatualizadoParaSincronizar : public ApiException {
public:
    AplicativoDesatualizadoParaSincronizar()
        : ApiException(text(), text(), 426) {}
    static QString text() {
        return QStringLiteral(
            "A versão do sistema está inferior à versão dos demais dispositivos desta empresa.\n"
            "Atualize-o para continuar com a sincronização.");
    }
};

class BadGatewayException : public ApiException {
public:
    BadGatewayException() : ApiException(QStringLiteral("Não encontrado"), QStringLiteral("Não encontrado"), 502) {}
};

class NoContentException : public ApiException {
public:
    NoContentException() : ApiException(QStringLiteral("Resposta vazia."), QStringLiteral("Resposta vazia."), 204) {}
};

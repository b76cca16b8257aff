#pragma once

#include "libs/kordan/src/http/descricao_status.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/exceptions/detalhe_para_log.h"

namespace tessaly {

// The tax authority (or the relay) did not answer in time.
class TessalyConnectionException : public AppException {
public:
    using AppException::AppException;
};

// The HTTPS client could not complete a post: address, connection, name
// resolution, TLS. Callers tell socket failures (the network is down) apart.
class TessalyHttpException : public AppException, public DetalheParaLog {
public:
    TessalyHttpException(QString message, int curlCode, bool socketError)
        : AppException(std::move(message)), curlCode_(curlCode), socketError_(socketError) {}
    int curlCode() const { return curlCode_; }
    bool isSocketError() const { return socketError_; }

private:
    int curlCode_;
    bool socketError_;
};

}  // namespace tessaly

// The authority's server answered with a status other than 200. The message
// keeps the status and the body as the service gave them (callers and the
// log read it); a person reads what the status means (toString).
class TessalyRespostaHttpException : public AppException {
public:
    TessalyRespostaHttpException(QString message, long status) : AppException(std::move(message)), status_(status) {}
    long status() const { return status_; }
    QString toString() const override {
        const QString sentido = QString::fromStdString(kordan::descricaoStatusHttp(status_));
        if (status_ == 403) return message();
        if (status_ >= 500)
            return QStringLiteral("O serviço da SEFAZ falhou ao atender a requisição (código %1: %2). Tente novamente em instantes.")
                .arg(status_)
                .arg(sentido);
        if (status_ >= 400) return QStringLiteral("O serviço da SEFAZ recusou a requisição (código %1: %2).").arg(status_).arg(sentido);
        return QStringLiteral("Resposta inesperada do serviço da SEFAZ (código %1).").arg(status_);
    }

private:
    long status_;
};

#pragma once

// The exchange shared by the merchant API client and the authorisation
// requests: one request, its reply decoded, and the texts of failures.

#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"

#include <QStringList>

namespace kordan {
struct HttpRequest;
class TransportError;
}  // namespace kordan

namespace ifood_http {

// Any status is answered; throws kordan::TransportError when no reply arrived.
ApiIFoodResposta trocar(kordan::HttpRequest request);
// The client's own description of a failure, in Portuguese.
QString descricao(const kordan::TransportError &failure);
QString descricao(const ApiIFoodResposta &reply);
// For the log: the status, its phrase and the reply's error object as
// "code - message", secrets masked.
QString detalheDe(const ApiIFoodResposta &reply, const QStringList &secrets);
// The merchant API base address (installation setting).
QString baseUrl();

}  // namespace ifood_http

#pragma once

#include "app/shared/api/api.h"

// Client of the digital-account service.
class ContaDigitalApi {
public:
    using Json = Api::Json;
    // POST "/aplicativo/registrar" with an empty bearer token ("Bearer " alone).
    static Json post(const Json &body);
    // GET "/usuario/saldo" with the account's token.
    static Json get(const QString &token);

private:
    static Api api(const QString &bearer);
};

#pragma once

#include "app/shared/api/api.h"

// Client of the payment-order service (15 s time-out). The first call of a run
// goes out without a token; a 401 authenticates the company and repeats once.
class OrdemPagamentoApi {
public:
    using Json = Api::Json;
    static constexpr int kTimeout = 15000;

    static Json get(const QString &path, int tentativasAutenticacao = 1);
    static Json post(const QString &path, std::optional<Json> body, int tentativasAutenticacao = 1);
    static Json delete_(const QString &path, int tentativasAutenticacao = 1);
    // POST "empresa/authenticate"; holds the reply's token and answers the whole reply.
    static Json autenticar();
    static void resetTokenForTesting();

private:
    static Api api();
};

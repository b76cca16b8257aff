#pragma once

#include "app/shared/api/api.h"
#include "app/shared/utils/json_patch_document.h"

// Client of the central cloud base. A call answered 401 renews the bearer token
// (gerarToken) and is repeated once; `tentativasAutenticacao` is how many
// renewals the call may still make (0: none, the 401 passes on).
class BaseCentralizadaApi {
public:
    using Json = Api::Json;

    static Json get(const QString &path, int tentativasAutenticacao = 1);
    static Json getAll(const QString &path, int tentativasAutenticacao = 1);
    static Json post(const QString &path, std::optional<Json> data = std::nullopt, int tentativasAutenticacao = 1);
    static Json postAll(const QString &path, const Json &list, int tentativasAutenticacao = 1);
    static Json put(const QString &path, const Json &data, int tentativasAutenticacao = 1);
    static Json patch(const QString &path, const JsonPatchDocument &document, int tentativasAutenticacao = 1);
    static Json delete_(const QString &path, int tentativasAutenticacao = 1);

    // Authenticates the company and device; holds and answers the new token.
    static QString gerarToken(std::optional<QString> idDispositivo = std::nullopt);
    static void setBearerToken(const QString &token);
    // The base address with the version segment and no final "/".
    static QString baseUrl();

private:
    static Api api();
};

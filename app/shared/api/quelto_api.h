#pragma once

#include "app/shared/api/api.h"

// Client of the maker's account service. The token travels in the "token"
// header; it comes from app_config.token_api or is generated with the client
// secret. A call answered 403 regenerates it and is repeated once.
class QueltoApi {
public:
    using Json = Api::Json;

    // GET "version/app".
    static Json get(std::optional<Json> queryParameters = std::nullopt, bool withAuthentication = true);
    static Json post(const QString &path, const Json &body, const Api::PostOptions &options = {});

    static Json defaultQueryParameters();
    // Tests and the clearing of the device's data.
    static void resetTokenForTesting();

private:
    static QString generateToken();
    static Api api();
    static void ensureToken();
    static Json mergedQuery(const std::optional<Json> &given);
};

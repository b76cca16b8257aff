#pragma once

// iFood's user-code authorisation: the user code shown to the user, the token
// pair for the authorisation code typed back, and its renewal. These requests
// carry the chosen OAuth credential set in a form body and no bearer token.
// Blocking: run them off the UI thread.

#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"

#include <QString>

#include <optional>

// The client id and secret of the credential set chosen for the process
// (installation settings); none before the dashboard made the choice.
struct ApiIFoodCredencialSet {
    QString clientId;
    QString clientSecret;
    static std::optional<ApiIFoodCredencialSet> escolhido();
};

struct ApiIFoodUserCode {
    std::optional<QString> userCode;
    std::optional<QString> authorizationCodeVerifier;
    std::optional<QString> verificationUrlComplete;

    // Throws ApiIFoodException.
    static ApiIFoodUserCode get();
};

struct ApiIFoodToken {
    std::optional<QString> accessToken;
    std::optional<QString> refreshToken;

    // Throws ApiIFoodException ("Código de autorização inválido." for a code iFood refuses).
    static ApiIFoodToken get(const ApiIFoodUserCode &userCode, const QString &authorizationCode);
    // Throws AtualizacaoTokenException.
    static ApiIFoodToken refresh(const QString &refreshToken);
};

#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// Reads the claims of a token issued by the cloud base. For display and ids
// only: the signature is not checked here, so nothing read from it may grant
// access to anything.
class JwtUtils {
public:
    // Throws AppException when the token has fewer than two segments or its
    // payload is not a Base64url JSON object.
    explicit JwtUtils(QString token);

    const QString &token() const { return token_; }
    const nlohmann::ordered_json &payload() const { return payload_; }

    static nlohmann::ordered_json getPayload(const QString &segment);

private:
    QString token_;
    nlohmann::ordered_json payload_;
};

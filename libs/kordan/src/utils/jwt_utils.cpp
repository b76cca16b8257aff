/*
 * Takes the second dot-separated part of a token and keeps it as a JSON object next to the raw
 * text. The constructor passes that part to getPayload, and since both throw on bad input, an
 * existing instance has a parsed payload.
 */
#include "libs/kordan/src/utils/jwt_utils.h"

#include "app/shared/exceptions/app_exception.h"
#include "platform/json/json_depth.h"

#include <QByteArray>
#include <QStringList>

JwtUtils::JwtUtils(QString token) : token_(std::move(token)) {
    const QStringList parts = token_.split('.');
    if (parts.size() < 2) throw AppException(QStringLiteral("Token inválido."));
    payload_ = getPayload(parts[1]);
}

nlohmann::ordered_json JwtUtils::getPayload(const QString &segment) {
    QString s = segment;
    s.replace('-', '+').replace('_', '/');
    // Tokens drop the base64 padding: 10 characters get "==", 11 get "=". A remainder of 1, as
    // with 9, cannot come from whole bytes.
    switch (s.size() % 4) {
    case 0: break;
    case 2: s += QStringLiteral("=="); break;
    case 3: s += QStringLiteral("="); break;
    default: throw AppException(QStringLiteral("Illegal base64url string!\""));
    }
    auto decoded = QByteArray::fromBase64Encoding(s.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw AppException(QStringLiteral("Illegal base64url string!\""));
    nlohmann::ordered_json json = parseOutsideJson(decoded.decoded.toStdString());
    if (json.is_discarded() || !json.is_object()) throw AppException(QStringLiteral("Conteúdo do token inválido."));
    return json;
}

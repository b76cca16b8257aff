#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// Encryption of the certificate password that travels to the fiscal relay.
class CryptUtils {
public:
    // Installation settings holding the relay's key (32 characters) and IV (16).
    static constexpr const char *kKeySetting = "nfe_proxy_aes_key";
    static constexpr const char *kIvSetting = "nfe_proxy_aes_iv";

    // AES-256-CBC, PKCS#7 padding, over the UTF-8 bytes; standard Base64.
    // Deterministic. Throws AppException when the settings are missing or malformed.
    static QString encryptAES(const QString &text);
    static QString encryptAES(const QString &text, const QByteArray &key, const QByteArray &iv);
};

}  // namespace tessaly

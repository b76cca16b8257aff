#pragma once

#include <QByteArray>
#include <QString>

// Deterministic encryption of the secrets kept in the database and in the cloud
// records (passwords): every device of a company must read what another wrote,
// and the operator login compares encrypted texts. AES-256 in counter mode from
// an all-zero counter, PKCS#7 padding, Base64. The key is the installation's
// "DATA_ENCRYPTION_KEY" setting (32 ASCII characters).
class Encrypt {
public:
    static constexpr const char *kKeySetting = "DATA_ENCRYPTION_KEY";

    // "" stays ""; throws AppException when the key setting is missing or malformed.
    static QString encrypt(const QString &text);
    // "" stays ""; throws AppException for invalid Base64, a wrong padding (other
    // key, damaged data) or bytes that are not UTF-8.
    static QString decrypt(const QString &text);

    // Start-up: while the key in use is still the placeholder shipped in the
    // assets (the same for every installation), writes a warning to the daily
    // log and answers true.
    static bool warnIfShippedKey();

    // The same with an explicit 32-byte key.
    static QString encrypt(const QString &text, const QByteArray &key);
    static QString decrypt(const QString &text, const QByteArray &key);
};

#pragma once

#include <QString>

// The companion apps' settings password: AES-256-CBC with PKCS#7 padding and
// standard Base64, under the shared data key and a fixed IV, so the apps can
// decrypt what the back office stored. Equal texts give equal ciphertexts.
class EncrypterAesCbc {
public:
    static constexpr const char *kKeySetting = "DATA_ENCRYPTION_KEY";
    static constexpr const char *kIvSetting = "COMPANION_APP_AES_IV";

    virtual ~EncrypterAesCbc() = default;
    QString encrypt(const QString &text) const;
    // Throws AppException for text that is not Base64 or does not decrypt.
    QString decrypt(const QString &text) const;
};

class BuscaPrecoEncrypterAes : public EncrypterAesCbc {};

/*
 * Encrypts a text through OpenSSL's EVP interface and returns the result as Base64. The
 * one-argument overload reads the key and the IV from the installation settings on each call and
 * hands them to the three-argument one, which checks their sizes and does the work.
 */
#include "libs/tessaly/src/shared/crypt_utils.h"

#include "app/shared/exceptions/app_exception.h"
#include "platform/os/installation_settings.h"

#include <openssl/evp.h>

#include <memory>

namespace tessaly {

QString CryptUtils::encryptAES(const QString &text) {
    const QByteArray key = os::InstallationSettings::value(QString::fromLatin1(kKeySetting), QString()).toUtf8();
    const QByteArray iv = os::InstallationSettings::value(QString::fromLatin1(kIvSetting), QString()).toUtf8();
    return encryptAES(text, key, iv);
}

QString CryptUtils::encryptAES(const QString &text, const QByteArray &key, const QByteArray &iv) {
    // Sizes are counted in UTF-8 bytes, so an accented letter in a setting counts for more than
    // one.
    if (key.size() != 32 || iv.size() != 16)
        throw AppException(QStringLiteral("Chave de criptografia do proxy fiscal não configurada."));
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const QByteArray plain = text.toUtf8();
    // Padding adds 1 to 16 bytes, so 16 spare ones are enough even when the text fills its last
    // block.
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    int len = 0, total = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                                        reinterpret_cast<const unsigned char *>(key.constData()),
                                        reinterpret_cast<const unsigned char *>(iv.constData())) == 1;
    ok = ok && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len,
                                 reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1;
    if (!ok) throw AppException(QStringLiteral("Falha ao criptografar a senha do certificado."));
    // For 20 bytes of text the update writes 16 and the final step 16 more, giving 32.
    out.resize(total + len);
    return QString::fromLatin1(out.toBase64());
}

}  // namespace tessaly

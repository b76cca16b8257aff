/*
 * Encrypts and decrypts short texts with AES in CBC mode, using a key and IV from the installation
 * settings. Both are read again on each call, so a missing setting shows up at first use.
 */
#include "app/modules/busca_preco/utils/encrypter_aes_cbc.h"

#include "app/shared/exceptions/app_exception.h"
#include "libs/tessaly/src/shared/crypt_utils.h"
#include "platform/os/installation_settings.h"

#include <openssl/evp.h>

#include <memory>

namespace {
QByteArray setting(const char *name, int size) {
    // The length is counted in UTF-8 bytes, not characters: 32 characters with one "é" make 33
    // bytes and are refused.
    const QByteArray v = os::InstallationSettings::value(QString::fromLatin1(name)).value_or(QString()).toUtf8();
    if (v.size() != size)
        throw AppException(QStringLiteral("Configuração de instalação %1 ausente ou inválida.").arg(QLatin1String(name)));
    return v;
}
}  // namespace

QString EncrypterAesCbc::encrypt(const QString &text) const {
    return tessaly::CryptUtils::encryptAES(text, setting(kKeySetting, 32), setting(kIvSetting, 16));
}

QString EncrypterAesCbc::decrypt(const QString &text) const {
    // Read before the text is checked, so a bad setting is reported under its own name and not as
    // an invalid password.
    const QByteArray key = setting(kKeySetting, 32), iv = setting(kIvSetting, 16);
    const auto resultado = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray *decoded = resultado ? &resultado.decoded : nullptr;
    const AppException invalido(QStringLiteral("Senha criptografada inválida."));
    // CBC output consists of whole 16-byte blocks, so 20 decoded bytes cannot be valid.
    if (!decoded || decoded->isEmpty() || decoded->size() % 16 != 0) throw invalido;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // OpenSSL may need one block more than the input.
    QByteArray out(decoded->size() + 16, '\0');
    int n1 = 0, n2 = 0;
    const bool ok =
        ctx &&
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                           reinterpret_cast<const unsigned char *>(iv.constData())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &n1,
                          reinterpret_cast<const unsigned char *>(decoded->constData()), static_cast<int>(decoded->size())) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + n1, &n2) == 1;
    if (!ok) throw invalido;
    // Cuts the buffer to the real length. For a four-byte text in one block, the update step holds
    // the block back, so n1 is 0 and n2 is 4.
    out.resize(n1 + n2);
    return QString::fromUtf8(out);
}

/*
 * Encrypts and decrypts the text exchanged with the payment hub, using OpenSSL. Both directions
 * run through cifra, which handles raw bytes; the public methods add the Base64 and JSON layers
 * around it. Failures of the cipher, the Base64 decoding and the object check all surface as the
 * same AppException message.
 */
#include "app/modules/pagamento_integrado/hub/pagamento_hub_encryter_aes.h"

#include "app/shared/exceptions/app_exception.h"
#include "platform/json/json_depth.h"
#include "platform/os/installation_settings.h"

#include <openssl/evp.h>

#include <memory>

namespace {

QByteArray cifra(const QByteArray &in, const QByteArray &key, const QByteArray &iv, bool encrypt) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes when encrypting (15 bytes become 16, 16 become 32), so 32 spare
    // bytes cover both calls below.
    QByteArray out(in.size() + 32, Qt::Uninitialized);
    int n = 0, fim = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    const auto *i = reinterpret_cast<const unsigned char *>(in.constData());
    // The && chain stops at the first failure, including a context that could not be allocated.
    // When decrypting, the final call checks the padding and fails if it is malformed.
    const bool ok = ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) == 1 &&
                    EVP_CipherUpdate(ctx.get(), o, &n, i, static_cast<int>(in.size())) == 1 &&
                    EVP_CipherFinal_ex(ctx.get(), o + n, &fim) == 1;
    if (!ok) throw AppException(QStringLiteral("Mensagem do pagamento integrado ilegível."));
    out.truncate(n + fim);
    return out;
}

}  // namespace

PagamentoHubEncryterAes::PagamentoHubEncryterAes(QByteArray key, QByteArray iv) : key_(std::move(key)), iv_(std::move(iv)) {
    // OpenSSL receives bare pointers and reads 32 and 16 bytes from them, so shorter arrays must
    // never reach cifra. The test uses the members because the parameters have been moved from.
    if (key_.size() != 32 || iv_.size() != 16)
        throw AppException(QStringLiteral("Chave ou vetor do pagamento integrado inválidos nas configurações da instalação."));
}

PagamentoHubEncryterAes PagamentoHubEncryterAes::fromSettings() {
    // The UTF-8 bytes of the settings are used directly, without hex or Base64 decoding, so the
    // length counts bytes, not characters.
    return {os::InstallationSettings::required(QStringLiteral("PAGAMENTO_HUB_AES_KEY")).toUtf8(),
            os::InstallationSettings::required(QStringLiteral("PAGAMENTO_HUB_AES_IV")).toUtf8()};
}

QString PagamentoHubEncryterAes::encrypt(const QByteArray &plain) const {
    return QString::fromLatin1(cifra(plain, key_, iv_, true).toBase64());
}

QByteArray PagamentoHubEncryterAes::decrypt(const QString &base64) const {
    // Without the abort option Qt skips invalid characters and would pass altered bytes to the
    // cipher.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw AppException(QStringLiteral("Mensagem do pagamento integrado ilegível."));
    return cifra(*decoded, key_, iv_, false);
}

QString PagamentoHubEncryterAes::encryptJson(const nlohmann::ordered_json &json) const {
    return encrypt(QByteArray::fromStdString(json.dump()));
}

nlohmann::ordered_json PagamentoHubEncryterAes::decryptJson(const QString &base64) const {
    auto j = parseOutsideJson(decrypt(base64).toStdString());
    if (!j.is_object()) throw AppException(QStringLiteral("Mensagem do pagamento integrado ilegível."));
    return j;
}

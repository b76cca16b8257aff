/*
 * Turns text into padded AES-256-CTR bytes written as Base64, and back. The overloads without a
 * key fetch the installation's key through configuredKey and hand over to the keyed ones, which do
 * the padding and Base64 work around the shared cipher step aes256Ctr. Empty text skips all of
 * this in both directions, and failures surface as AppException. warnIfShippedKey stands apart: it
 * compares the key in use with the one in the shipped asset.
 */
#include "app/shared/utils/encrypt.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/logger.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <QStringDecoder>

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int kBlock = 16;

QByteArray configuredKey() {
    const auto value = os::InstallationSettings::value(Encrypt::kKeySetting);
    const QByteArray key = value ? value->toUtf8() : QByteArray();
    // The length is counted in UTF-8 bytes, so an accented letter counts as two. A missing setting
    // becomes an empty array and fails the same test.
    if (key.size() != 32)
        throw AppException(QString::fromUtf8("Chave de criptografia dos dados ausente ou inválida na instalação."));
    return key;
}

// CTR is its own inverse: the same keystream XOR encrypts and decrypts.
QByteArray aes256Ctr(const QByteArray &input, const QByteArray &key) {
    if (key.size() != 32) throw AppException(QString::fromUtf8("Chave de criptografia inválida."));
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const unsigned char counter[kBlock] = {};
    // CTR writes as many bytes as it reads; the spare block is cut off again by the truncate
    // below.
    QByteArray out(input.size() + kBlock, Qt::Uninitialized);
    int len = 0, tail = 0;
    // The chain stops at the first failure, so a null context never reaches the OpenSSL calls.
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                           counter) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len,
                          reinterpret_cast<const unsigned char *>(input.constData()), int(input.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + len, &tail) != 1)
        throw AppException(QString::fromUtf8("Falha ao criptografar os dados."));
    out.truncate(len + tail);
    return out;
}

}  // namespace

QString Encrypt::encrypt(const QString &text, const QByteArray &key) {
    if (text.isEmpty()) return QStringLiteral("");
    QByteArray data = text.toUtf8();
    // Padding is always added, 1 to 16 bytes each holding the pad length: 3 bytes of text get 13
    // bytes of value 13, and 16 bytes get a whole extra block of 16s. Without that extra block
    // decrypt could not tell padding from text.
    const int pad = kBlock - int(data.size() % kBlock);
    data.append(QByteArray(pad, char(pad)));
    return QString::fromLatin1(aes256Ctr(data, key).toBase64());
}

QString Encrypt::decrypt(const QString &text, const QByteArray &key) {
    if (text.isEmpty()) return QStringLiteral("");
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // encrypt produces whole blocks, at least one, so any other size is refused here. This also
    // guarantees that plain.back() below has a byte to read.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % kBlock != 0)
        throw AppException(QString::fromUtf8("Texto criptografado inválido."));
    QByteArray plain = aes256Ctr(decoded.decoded, key);
    const int pad = quint8(plain.back());
    bool ok = pad >= 1 && pad <= kBlock;
    // A pad of at most 16 over at least 16 bytes keeps the index in range.
    for (int i = 1; ok && i <= pad; ++i) ok = quint8(plain.at(plain.size() - i)) == pad;
    if (!ok) throw AppException(QString::fromUtf8("Não foi possível descriptografar o texto."));
    plain.chop(pad);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString result = utf8.decode(plain);
    // Catches bytes that pass the padding test by chance but are not text.
    if (utf8.hasError()) throw AppException(QString::fromUtf8("Não foi possível descriptografar o texto."));
    return result;
}

// The empty test comes before configuredKey, so an empty field works even when no key is set.
QString Encrypt::encrypt(const QString &text) { return text.isEmpty() ? QStringLiteral("") : encrypt(text, configuredKey()); }

QString Encrypt::decrypt(const QString &text) { return text.isEmpty() ? QStringLiteral("") : decrypt(text, configuredKey()); }

bool Encrypt::warnIfShippedKey() {
    QFile shipped(os::Paths::asset(QStringLiteral("config/installation.json")));
    if (!shipped.open(QIODevice::ReadOnly)) return false;
    const QString placeholder =
        QJsonDocument::fromJson(shipped.readAll()).object().value(QString::fromLatin1(kKeySetting)).toString();
    const auto inUse = os::InstallationSettings::value(QString::fromLatin1(kKeySetting));
    // An unreadable JSON also ends here, since it parses to an empty object and so to an empty
    // placeholder.
    if (placeholder.isEmpty() || !inUse || *inUse != placeholder) return false;
    Logger::saveLogFile(QString::fromUtf8("Aviso: a chave de criptografia dos dados (%1) é a que vem com o programa, a "
                                          "mesma em todas as instalações. Defina a chave própria desta instalação no "
                                          "arquivo installation.json da pasta de dados.")
                            .arg(QString::fromLatin1(kKeySetting)),
                        std::nullopt);
    return true;
}

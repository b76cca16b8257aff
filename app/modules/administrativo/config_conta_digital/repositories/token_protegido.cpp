/*
 * Encrypts the account token for storage and opens it again with OpenSSL. proteger and abrir share
 * one key, which lerOuCriarChave reads from its file or creates on first use, and one layout: a
 * prefix, then base64 of the IV, the ciphertext and the tag. The two methods must change together,
 * because values already stored follow that layout. Each failure on the way surfaces as an
 * AppException, so no partial result is returned.
 */
#include "app/modules/administrativo/config_conta_digital/repositories/token_protegido.h"

#include "app/shared/exceptions/app_exception.h"
#include "platform/os/paths.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <mutex>

namespace {

// These sizes are part of the stored format: abrir cuts the value apart by them, so changing one
// makes existing values unreadable.
constexpr int kChave = 32;
constexpr int kIv = 12;
constexpr int kTag = 16;
// Marks a value as protected. Values without it are returned by abrir as they are, so it must stay
// the same as long as such rows exist.
const QString kPrefixo = QStringLiteral("gcm1:");

QString erroLeitura() { return QStringLiteral("Não foi possível ler o código de autorização da Conta Digital."); }

QByteArray lerOuCriarChave() {
    static std::mutex mutex;
    // Keeps a second thread from reading the key file while the first is still writing it.
    std::lock_guard lock(mutex);
    const QString path = TokenProtegido::caminhoChave();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray nativo = QFile::encodeName(path);
    // O_EXCL lets creation succeed only if the file does not exist, so an existing key is never
    // overwritten. When open fails for this or another reason, the code goes on to read the file,
    // and a failure there is reported.
    int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        unsigned char chave[kChave];
        if (RAND_bytes(chave, kChave) != 1) {
            ::close(fd);
            ::unlink(nativo.constData());
            throw AppException(QStringLiteral("Não foi possível gerar a chave de proteção da Conta Digital."));
        }
        ssize_t escrito = ::write(fd, chave, kChave);
        ::close(fd);
        // A short write removes the file; a truncated key left behind would be refused on each
        // later read, while its absence lets the next call create a new one.
        if (escrito != kChave) {
            ::unlink(nativo.constData());
            throw AppException(QStringLiteral("Não foi possível gravar a chave de proteção da Conta Digital."));
        }
        return QByteArray(reinterpret_cast<const char *>(chave), kChave);
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw AppException(erroLeitura());
    QByteArray chave = f.readAll();
    if (chave.size() != kChave) throw AppException(erroLeitura());
    return chave;
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

}  // namespace

QString TokenProtegido::caminhoChave() {
    return QDir(os::Paths::baseDir()).filePath(QStringLiteral("chaves/conta_digital.key"));
}

bool TokenProtegido::isProtegido(const QString &guardado) { return guardado.startsWith(kPrefixo); }

QString TokenProtegido::proteger(const QString &token) {
    // Returns before the key is touched, so saving a record without a token creates no key file.
    if (token.isEmpty()) return token;
    const QByteArray chave = lerOuCriarChave();
    const QByteArray claro = token.toUtf8();
    unsigned char iv[kIv];
    // A fresh IV for each call, since GCM must not reuse one under the same key. Protecting the
    // same token twice therefore gives two different texts.
    if (RAND_bytes(iv, kIv) != 1) throw AppException(QStringLiteral("Não foi possível proteger o código de autorização."));
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray cifrado(claro.size(), '\0');
    unsigned char tag[kTag];
    int n = 0, fim = 0;
    // The null test comes first and the chain stops at the first failure, so no step runs on a
    // missing context. The cipher is chosen first, then the IV length, and only then are key and
    // IV given. The tag exists only after the final step.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIv, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(chave.constData()), iv) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()), &n,
                          reinterpret_cast<const unsigned char *>(claro.constData()), int(claro.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()) + n, &fim) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag) != 1)
        throw AppException(QStringLiteral("Não foi possível proteger o código de autorização."));
    // A 10-byte token gives 12 + 10 + 16 = 38 bytes, which is 52 base64 characters, or 57 with the
    // prefix.
    QByteArray saida = QByteArray(reinterpret_cast<const char *>(iv), kIv) + cifrado.left(n + fim) +
                       QByteArray(reinterpret_cast<const char *>(tag), kTag);
    return kPrefixo + QString::fromLatin1(saida.toBase64());
}

QString TokenProtegido::abrir(const QString &guardado) {
    if (!isProtegido(guardado)) return guardado;  // written in the clear by an earlier version
    const QByteArray bruto = QByteArray::fromBase64(guardado.mid(kPrefixo.size()).toLatin1());
    // 28 bytes is the least that holds an IV and a tag; without this check the middle length below
    // could be negative.
    if (bruto.size() < kIv + kTag) throw AppException(erroLeitura());
    // If the key file is gone, this creates a new key; the tag check then fails and the value is
    // reported as unreadable.
    const QByteArray chave = lerOuCriarChave();
    const QByteArray iv = bruto.left(kIv);
    const QByteArray tag = bruto.right(kTag);
    const QByteArray cifrado = bruto.mid(kIv, bruto.size() - kIv - kTag);
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray claro(cifrado.size(), '\0');
    int n = 0, fim = 0;
    // A separate copy because the OpenSSL call takes a non-const pointer and tag is const.
    QByteArray tagCopia = tag;
    // The tag has to be set before the final step, which compares it with the data. Text decrypted
    // before that is unverified, so claro is used only once the whole chain has succeeded.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIv, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(chave.constData()),
                           reinterpret_cast<const unsigned char *>(iv.constData())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()), &n,
                          reinterpret_cast<const unsigned char *>(cifrado.constData()), int(cifrado.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tagCopia.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()) + n, &fim) != 1)
        throw AppException(erroLeitura());
    return QString::fromUtf8(claro.left(n + fim));
}

/*
 * Asks the version service what is on offer, compares it with the running program and, on request,
 * downloads, verifies and starts the installer. The queries share one answer, which info() obtains
 * through fetch() on first use. needUpdate() looks at the offered version and hasToUpdate() at the
 * required minimum, which is also saved through RemoteContext for runs in which the service gives
 * no answer. update() works in a fixed order: name and key checks, download, signature check,
 * start.
 */
#include "app/shared/plugins/auto_update/auto_update_plugin_linux.h"

#include "app/shared/api/quelto_api.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/plugins/auto_update/sem_version.h"
#include "libs/kordan/src/http/http_client.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using Json = Api::Json;

AutoUpdatePlugin &AutoUpdatePlugin::instance() {
    static AutoUpdatePluginLinux plugin;
    return plugin;
}

namespace {

// With anyType a value that is not a string is returned as its JSON text, so the number 2 becomes
// "2". Without it, such a value throws just like a missing or null field.
QString textOf(const Json &reply, const char *field, bool anyType) {
    auto it = reply.find(field);
    if (it == reply.end() || it->is_null() || (!anyType && !it->is_string()))
        throw AppException(QStringLiteral("Resposta inválida do serviço de versões (%1).").arg(QString::fromLatin1(field)));
    return QString::fromStdString(it->is_string() ? it->get<std::string>() : it->dump());
}

// The setting holds either the PEM text itself or the path of a file containing it. Inline text
// may be written on one line with literal \n marks, which become real line breaks here. An unset
// value or unreadable file gives an empty result, which update() refuses.
QByteArray publicKey() {
    QString value = os::InstallationSettings::value(QStringLiteral("UPDATE_PUBLIC_KEY"), QString()).trimmed();
    if (value.isEmpty()) return {};
    if (value.startsWith(QStringLiteral("-----BEGIN"))) return value.replace(QStringLiteral("\\n"), QStringLiteral("\n")).toUtf8();
    QFile f(value);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void removeInstaller(const QString &path, const QString &dir) {
    QFile::remove(path);
    QDir(dir).removeRecursively();
}

}  // namespace

// One missing field makes the whole fetch throw, so a returned map has all four keys.
// minimumVersionNeeded() depends on this when it tests for "minVersion".
QMap<QString, QString> AutoUpdatePluginLinux::fetch() {
    Json reply = QueltoApi::get();
    QMap<QString, QString> info;
    info["version"] = textOf(reply, "windows", true);
    info["minVersion"] = textOf(reply, "minimum_version", false);
    info["download"] = textOf(reply, "windows_path_download", false);
    info["name"] = textOf(reply, "windows_app_name", false);
    return info;
}

QMap<QString, QString> AutoUpdatePluginLinux::info() {
    std::shared_future<QMap<QString, QString>> future;
    std::optional<std::promise<QMap<QString, QString>>> mine;
    {
        // The lock covers only finding or creating the future. The request runs outside it, so
        // other callers wait on the future and not on the mutex.
        std::lock_guard lock(mutex_);
        if (!cache_) {
            mine.emplace();
            cache_ = mine->get_future().share();
        }
        future = *cache_;
    }
    // The first caller fetches; every later one waits on the same result, and a
    // failed fetch stays failed for the rest of the run.
    if (mine) {
        try {
            mine->set_value(fetch());
        } catch (...) {
            // Hands the real error to everyone waiting. Without this they would get only a broken
            // promise when mine is destroyed.
            mine->set_exception(std::current_exception());
        }
    }
    return future.get();
}

// Callers already waiting hold their own copy of the future and still receive the old answer; the
// next call to info() fetches again.
void AutoUpdatePluginLinux::resetForTesting() {
    std::lock_guard lock(mutex_);
    cache_.reset();
}

void AutoUpdatePluginLinux::setStarterForTesting(std::function<bool(const QString &)> starter) {
    starter_ = std::move(starter);
}

// A failed fetch reads as 0.0.0, so for a program at 1.2.0 needUpdate() answers false instead of
// throwing.
QString AutoUpdatePluginLinux::latestVersionAvailable() {
    try {
        return info().value("version");
    } catch (...) {
        return QStringLiteral("0.0.0");
    }
}

bool AutoUpdatePluginLinux::needUpdate() {
    return SemVersion::parse(latestVersionAvailable()) > SemVersion::parse(os::appVersion());
}

// Prefers the service's minimum and falls back on the stored one. A failed fetch is swallowed and
// leaves the map empty, which is how the two cases are told apart below.
std::optional<QString> AutoUpdatePluginLinux::minimumVersionNeeded() {
    QMap<QString, QString> map;
    try {
        map = info();
    } catch (...) {
    }
    auto &context = RemoteContext::instance();
    // The outer optional tells whether there is a settings record, the inner one whether that
    // record holds a minimum. Only a missing record is an error.
    std::optional<std::optional<QString>> stored;
    if (context.versaoMinima) stored = context.versaoMinima();
    if (!stored) throw AppException(QStringLiteral("Configurações do aplicativo não encontradas."));
    if (map.contains("minVersion")) {
        const QString min = map.value("minVersion");
        // Saved before it is returned, so that a later run without the service still knows this
        // minimum. A failed save throws even though the value is known.
        if (!context.saveVersaoMinima || !context.saveVersaoMinima(min))
            throw AppException(QStringLiteral("Configurações do aplicativo não encontradas."));
        return min;
    }
    return *stored;
}

// Takes the minimum from minimumVersionNeeded(), then from the stored record if that throws or its
// text is no version, and finally 0.0.0, which demands nothing from a release. Program 1.4.0 with
// minimum 1.5.0 gives true; equal versions give false.
bool AutoUpdatePluginLinux::hasToUpdate() {
    SemVersion minimum;
    try {
        minimum = SemVersion::parse(minimumVersionNeeded().value_or(QStringLiteral("0.0.0")));
    } catch (...) {
        QString stored = QStringLiteral("0.0.0");
        try {
            auto &context = RemoteContext::instance();
            if (context.versaoMinima)
                if (auto record = context.versaoMinima(); record && *record) stored = **record;
            minimum = SemVersion::parse(stored);
        } catch (...) {
            minimum = SemVersion();
        }
    }
    return SemVersion::parse(os::appVersion()) < minimum;
}

// Unlike latestVersionAvailable(), this lets the error of a failed fetch through; the message
// below is for a field that came but is empty.
QString AutoUpdatePluginLinux::pathDownload() {
    QString v = info().value("download");
    if (v.isEmpty()) throw AppException(QStringLiteral("Não foi possível carregar o Link de download."));
    return v;
}

QString AutoUpdatePluginLinux::downloadFileName() {
    QString v = info().value("name");
    if (v.isEmpty()) throw AppException(QStringLiteral("Não foi possível carregar o nome do arquivo de download."));
    return v;
}

// Hashes the file in pieces of 64 KiB, so memory use does not grow with the installer. Every
// failure on the way, from an unreadable key to a read error, answers false just like a wrong
// signature.
bool AutoUpdatePluginLinux::verifySignature(const QString &file, const QByteArray &signature,
                                            const QByteArray &publicKeyPem) {
    if (signature.isEmpty() || publicKeyPem.isEmpty()) return false;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(publicKeyPem.constData(), int(publicKeyPem.size())),
                                                 &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            &EVP_PKEY_free);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    while (!f.atEnd()) {
        QByteArray chunk = f.read(64 * 1024);
        // An empty read with an error must end the check here, because the loop condition alone
        // does not tell a read error from progress.
        if (chunk.isEmpty() && f.error() != QFileDevice::NoError) return false;
        if (EVP_DigestVerifyUpdate(ctx.get(), chunk.constData(), size_t(chunk.size())) != 1) return false;
    }
    // OpenSSL answers 1 for a match, 0 for a mismatch and possibly a negative value for other
    // errors, so the result must be compared with 1 and not used as a boolean.
    return EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                 size_t(signature.size())) == 1;
}

QString AutoUpdatePluginLinux::update(std::function<void(const UpdateProgress &)> onProgress) {
    const QString address = pathDownload();
    const QString name = downloadFileName();
    // The name comes from outside: a plain file name, nothing that walks folders.
    if (name.contains('/') || name.contains('\\') || name == QStringLiteral(".") || name == QStringLiteral(".."))
        throw AppException(QStringLiteral("Não foi possível carregar o nome do arquivo de download."));
    // Checked before the download, so an installation without a key fails at once and fetches
    // nothing.
    const QByteArray key = publicKey();
    if (key.isEmpty())
        throw AppException(QStringLiteral("Chave de verificação das atualizações não configurada nesta instalação."));

    QDir().mkpath(os::Paths::tempDir());
    // The folder deletes itself when this function is left, including by an exception, until
    // setAutoRemove(false) below.
    QTemporaryDir dir(QDir(os::Paths::tempDir()).filePath(QStringLiteral("atualizacao-XXXXXX")));
    if (!dir.isValid()) throw AppException(QStringLiteral("Não foi possível criar a pasta da atualização."));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    const QString target = dir.filePath(name);

    // O_EXCL refuses a name that already exists, even as a symbolic link. Mode 0600 keeps the file
    // non-executable until its signature has been checked.
    int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw AppException(QStringLiteral("Não foi possível gravar o arquivo da atualização."));
    bool writeFailed = false;
    kordan::HttpRequest request;
    request.url = address.toStdString();
    request.onData = [&](const char *data, size_t size) {
        while (size > 0) {
            // write() may take only part of the data: if 1000 of 4096 bytes are accepted, the loop
            // goes on with the remaining 3096.
            ssize_t n = ::write(fd, data, size);
            if (n <= 0) {
                // Lets the handler of TransportError tell a disk failure from a lost connection.
                writeFailed = true;
                return false;
            }
            data += n;
            size -= size_t(n);
        }
        return true;
    };
    request.onProgress = [&](int64_t received, int64_t total) {
        if (!onProgress) return;
        UpdateProgress p;
        p.downloaded = received;
        // Without a declared length the size is -1 and the progress stays 0; with one, 5 of 20
        // bytes gives 0.25.
        p.size = total > 0 ? total : -1;
        p.progress = total > 0 ? double(received) / double(total) : 0;
        onProgress(p);
    };
    kordan::HttpResponse response;
    try {
        response = kordan::HttpClient::perform(request);
    } catch (const kordan::TransportError &) {
        ::close(fd);
        removeInstaller(target, dir.path());
        if (writeFailed) throw AppException(QStringLiteral("Não foi possível gravar o arquivo da atualização."));
        throw AppException(QStringLiteral("Erro de conexão durante o download da atualização, tente novamente."));
    }
    // The result is kept and judged after the status. The descriptor has to be closed before the
    // installer starts, because Linux refuses to execute a file that is open for writing.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (response.status != 200) {
        removeInstaller(target, dir.path());
        throw AppException(QStringLiteral("Response error: ") + QString::fromStdString(response.reason));
    }
    if (!synced) {
        removeInstaller(target, dir.path());
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo da atualização."));
    }

    // The publisher's detached signature, beside the installer.
    QByteArray signature;
    // A transport error or a status other than 200 leaves the signature empty, and
    // verifySignature() rejects that, so an unobtainable signature counts as an invalid one.
    try {
        kordan::HttpRequest sig;
        sig.url = (address + QStringLiteral(".sig")).toStdString();
        kordan::HttpResponse r = kordan::HttpClient::perform(sig);
        if (r.status == 200) signature = QByteArray::fromStdString(r.body);
    } catch (const kordan::TransportError &) {
    }
    if (!verifySignature(target, signature, key)) {
        removeInstaller(target, dir.path());
        throw AppException(QStringLiteral(
            "O instalador da atualização não tem uma assinatura válida do fabricante e foi excluído. "
            "Tente novamente mais tarde."));
    }

    dir.setAutoRemove(false);  // the installer runs on after this call
    ::chmod(QFile::encodeName(target).constData(), 0700);
    bool started = starter_ ? starter_(target) : QProcess::startDetached(target, {});
    if (!started) throw AppException(QStringLiteral("Não foi possível iniciar o instalador da atualização."));
    return target;
}

/*
 * Packs and unpacks zip files with libzip, turning failures into AppException through fail.
 * Archive owns the libzip handle: a writer must call close() to produce the file, and leaving the
 * scope earlier, as on an exception, discards the pending work. While packing, addFile registers
 * sources that libzip reads at close(), so the source files must still exist then. While
 * unpacking, extractTo checks each entry's path before touching the disk and counts the bytes as
 * they are decompressed.
 */
#include "app/shared/services/zip_utils.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/custom_temp_folder_utils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>
#include <zip.h>

#include <memory>

namespace {

// Being noreturn, it lets callers use a pointer right after its null check without a return of
// their own. A detail is added in brackets: "X" with "Y" gives "X (Y)".
[[noreturn]] void fail(const QString &what, const QString &detail = QString()) {
    throw AppException(detail.isEmpty() ? what : what + QStringLiteral(" (") + detail + QStringLiteral(")"));
}

class Archive {
public:
    explicit Archive(const QString &path, int flags) {
        int error = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), flags, &error);
        if (!zip_) {
            // Without a handle the reason is just a number, so a temporary zip_error_t turns it
            // into text. The text is copied into a QString before zip_error_fini releases it.
            zip_error_t e;
            zip_error_init_with_code(&e, error);
            QString detail = QString::fromUtf8(zip_error_strerror(&e));
            zip_error_fini(&e);
            fail(QStringLiteral("Não foi possível abrir o arquivo compactado."), detail);
        }
    }
    ~Archive() {
        // Frees the handle without writing anything. For an archive opened for reading this is the
        // normal end.
        if (zip_) zip_discard(zip_);
    }
    zip_t *get() { return zip_; }
    // When zip_close fails the handle is still valid, so zip_ keeps it and the destructor discards
    // it. It is cleared just after a success, when libzip has freed it and a discard would free it
    // twice. Neither get() nor error() may be used after that.
    void close() {
        if (zip_close(zip_) != 0) {
            QString detail = QString::fromUtf8(zip_strerror(zip_));
            fail(QStringLiteral("Não foi possível gravar o arquivo compactado."), detail);
        }
        zip_ = nullptr;
    }
    QString error() const { return QString::fromUtf8(zip_strerror(zip_)); }

private:
    zip_t *zip_ = nullptr;
};

void addFile(Archive &zip, const QString &path, const QString &entryName) {
    QFileInfo info(path);
    if (!info.isFile()) fail(QStringLiteral("Arquivo não encontrado: %1").arg(path));
    // Start 0 and length -1 mean the whole file.
    zip_source_t *src = zip_source_file(zip.get(), QFile::encodeName(path).constData(), 0, -1);
    if (!src) fail(QStringLiteral("Não foi possível ler o arquivo %1.").arg(path), zip.error());
    // With ZIP_FL_OVERWRITE a second entry of the same name replaces the first. On success the
    // archive takes ownership of src, so it is freed here just when the call fails.
    zip_int64_t index = zip_file_add(zip.get(), entryName.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(src);
        fail(QStringLiteral("Não foi possível incluir %1 no arquivo compactado.").arg(entryName), zip.error());
    }
    zip_set_file_compression(zip.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    zip_file_set_mtime(zip.get(), zip_uint64_t(index), time_t(info.lastModified().toSecsSinceEpoch()), 0);
    struct stat st;
    // Unix permissions live in the upper 16 bits of the attributes: mode 0100644 is 0x81A4 and is
    // stored as 0x81A40000. If stat fails, the entry keeps libzip's default.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        zip_file_set_external_attributes(zip.get(), zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(st.st_mode) << 16);
}

QString archivePath(const QString &archiveName) {
    return getCustomTemporaryDirectory().filePath(archiveName + QStringLiteral(".zip"));
}

}  // namespace

QFileInfo ZipUtils::create(const QString &archiveName, const QList<QFileInfo> &files, const QString &targetDir) {
    QString path = targetDir.isEmpty() ? archivePath(archiveName) : QDir(targetDir).filePath(archiveName + QStringLiteral(".zip"));
    QFile::remove(path);
    Archive zip(path, ZIP_CREATE | ZIP_TRUNCATE);
    // Entries are stored flat under their file names, so a/x.txt and b/x.txt become one entry
    // x.txt, holding the later file.
    for (const QFileInfo &f : files) addFile(zip, f.absoluteFilePath(), f.fileName());
    zip.close();
    return QFileInfo(path);
}

QFileInfo ZipUtils::createWithDirectory(const QStringList &folders, const QString &archiveName) {
    QString path = archivePath(archiveName);
    QFile::remove(path);
    Archive zip(path, ZIP_CREATE | ZIP_TRUNCATE);
    for (const QString &folder : folders) {
        QDir root(folder);
        if (!root.exists()) fail(QStringLiteral("Pasta não encontrada: %1").arg(folder));
        // The folder's own name becomes the top level of the entries: /data/fotos with 2024/a.jpg
        // inside gives fotos/2024/a.jpg. The path must not end in a slash, as fileName() would
        // then be empty.
        const QString top = QFileInfo(folder).fileName();
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        QStringList entries;
        while (it.hasNext()) entries << it.next();
        // The iterator promises no order. Sorting makes the entry order repeatable and puts a
        // folder before its contents, since its path is a prefix of theirs.
        entries.sort();
        for (const QString &entry : entries) {
            QFileInfo info(entry);
            QString name = top + QStringLiteral("/") + root.relativeFilePath(entry);
            if (info.isDir()) {
                // Folders get entries of their own, which keeps empty ones in the archive.
                if (zip_dir_add(zip.get(), (name + '/').toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
                    fail(QStringLiteral("Não foi possível incluir %1 no arquivo compactado.").arg(name), zip.error());
            } else if (info.isFile()) {
                // Whatever is neither folder nor file, such as a socket or a dangling link, is
                // left out without an error.
                addFile(zip, entry, name);
            }
        }
    }
    zip.close();
    return QFileInfo(path);
}

QList<QFileInfo> ZipUtils::extract(const QFileInfo &archive) {
    return extractTo(archive, getCustomTemporaryDirectory().absolutePath());
}

QList<QFileInfo> ZipUtils::extractTo(const QFileInfo &archive, const QString &targetDir) {
    Archive zip(archive.absoluteFilePath(), ZIP_RDONLY);
    // canonicalPath resolves links and is empty for a folder that does not exist, so the target
    // must be there beforehand. The resolved form is also what the parent check below compares
    // against.
    const QString base = QDir(targetDir).canonicalPath();
    if (base.isEmpty()) fail(QStringLiteral("Pasta de destino não encontrada."));
    QList<QFileInfo> out;
    qint64 total = 0;
    zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw) fail(QStringLiteral("Arquivo compactado corrompido."), zip.error());
        const QString name = QString::fromUtf8(raw);
        // Entry names are relative paths inside the target folder, nothing else.
        const QString cleaned = QDir::cleanPath(name);
        // Both forms of the name are tested: a/../b.txt cleans to a harmless b.txt but is still
        // refused, because the raw name has a ".." part. The split also covers backslashes, and
        // the colon test stops drive letters.
        if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith('\\') || name.contains(':') ||
            cleaned == QStringLiteral("..") || cleaned.startsWith(QStringLiteral("../")) ||
            name.split(QRegularExpression(QStringLiteral("[/\\\\]"))).contains(QStringLiteral("..")))
            fail(QStringLiteral("O arquivo compactado contém um caminho inválido: %1").arg(name));
        // As a result, a file in a subfolder extracts just when that subfolder already exists in
        // the target; otherwise the parent check below throws.
        if (name.endsWith('/')) continue;  // folders are not created
        const QString dest = base + QStringLiteral("/") + cleaned;
        const QString parent = QFileInfo(dest).absolutePath();
        const QString parentCanonical = QDir(parent).canonicalPath();
        if (parentCanonical.isEmpty())
            fail(QStringLiteral("Pasta inexistente para o arquivo %1.").arg(name));
        // A link inside the target may lead elsewhere, which the name alone does not show, so the
        // resolved parent is compared. The added slash matters: with base /tmp/x, the folder
        // /tmp/x2 would otherwise pass as being inside.
        if (parentCanonical != base && !parentCanonical.startsWith(base + '/'))
            fail(QStringLiteral("O arquivo compactado contém um caminho inválido: %1").arg(name));

        zip_file_t *file = zip_fopen_index(zip.get(), zip_uint64_t(i), 0);
        if (!file) fail(QStringLiteral("Não foi possível ler %1 do arquivo compactado.").arg(name), zip.error());
        // Closes the entry on each way out, including the exceptions from fail. It is declared
        // after zip, so it is destroyed before the archive is discarded.
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> guard(file, &zip_fclose);
        // QSaveFile follows a symbolic link standing at dest, so the link itself is removed first.
        // An earlier file there is therefore gone even if the extraction then fails.
        QFile::remove(dest);
        QSaveFile outFile(dest);
        if (!outFile.open(QIODevice::WriteOnly))
            fail(QStringLiteral("Não foi possível gravar %1.").arg(dest), outFile.errorString());
        char buffer[64 * 1024];
        qint64 written = 0;
        for (;;) {
            zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) fail(QStringLiteral("Arquivo compactado corrompido."), QString::fromUtf8(zip_file_strerror(file)));
            if (n == 0) break;
            written += n;
            total += n;
            // Counts bytes actually decompressed, not the sizes the archive declares, and does so
            // before the block is written. An exception here drops the uncommitted file, but
            // entries extracted earlier stay on disk.
            if (written > kMaxEntryBytes || total > kMaxTotalBytes)
                fail(QStringLiteral("O arquivo compactado excede o tamanho permitido."));
            if (outFile.write(buffer, n) != n)
                fail(QStringLiteral("Não foi possível gravar %1.").arg(dest), outFile.errorString());
        }
        if (!outFile.commit()) fail(QStringLiteral("Não foi possível gravar %1.").arg(dest), outFile.errorString());
        out << QFileInfo(dest);
    }
    return out;
}

/*
 * Copies files, reads names and ages, picks one file out of a list, and searches folder trees. The
 * search collects the regular files once and then filters that list by extension and name, using
 * the same name tests that are offered for single paths. Those tests work on the path text alone,
 * with "/" as the separator, and never touch the disk.
 */
#include "app/shared/extensions/directory_extension.h"
#include "app/shared/extensions/file_extension.h"
#include "app/shared/extensions/file_system_entity_extension.h"

#include "app/shared/exceptions/app_exception.h"

#include <QDirIterator>
#include <QFile>

void FileExtension::copyFromOtherFile(const QString &file, const QString &other) {
    QFile in(other);
    QFile out(file);
    if (!in.open(QIODevice::ReadOnly)) throw AppException(QString::fromUtf8("Não foi possível ler o arquivo %1.").arg(other));
    // The target is truncated only after the source has opened, so an unreadable source leaves an
    // existing target as it was.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppException(QString::fromUtf8("Não foi possível gravar o arquivo %1.").arg(file));
    QByteArray chunk;
    while (!(chunk = in.read(1 << 16)).isEmpty())
        if (out.write(chunk) != chunk.size())
            throw AppException(QString::fromUtf8("Não foi possível gravar o arquivo %1.").arg(file));
    // Writes are buffered, so the last bytes may fail only when closing flushes them; the error is
    // therefore checked after the close.
    out.close();
    if (out.error() != QFileDevice::NoError)
        throw AppException(QString::fromUtf8("Não foi possível gravar o arquivo %1.").arg(file));
}

QString FileExtension::nameWithoutExtension(const QString &path) {
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    // The first dot cuts here, unlike in isOfExtension: "nota.2024.pdf" gives "nota", and
    // ".config" gives an empty name.
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

qint64 FileExtension::daysSinceLastModified(const QFileInfo &file, const QDateTime &now) {
    // Integer division: 86399 seconds is still 0 days and 86400 is 1.
    return file.lastModified().secsTo(now) / 86400;
}

std::optional<QFileInfo> ListFileExtension::mostRecent(const QList<QFileInfo> &files) {
    std::optional<QFileInfo> best;
    for (const QFileInfo &f : files)
        if (!best || f.lastModified() > best->lastModified()) best = f;
    return best;
}

std::optional<QFileInfo> ListFileExtension::biggest(const QList<QFileInfo> &files) {
    std::optional<QFileInfo> best;
    for (const QFileInfo &f : files)
        if (!best || f.size() > best->size()) best = f;
    return best;
}

bool FileSystemEntityExtension::isOfExtension(const QString &path, const QString &extension) {
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // The dot is part of the extension, so "pdf" matches nothing while ".pdf" matches "A.PDF". A
    // name without a dot matches only an empty extension.
    const QString own = dot < 0 ? QString() : name.mid(dot);
    return own.toLower() == extension.toLower();
}

bool FileSystemEntityExtension::nameContains(const QString &path, const QString &text) {
    // Closing slashes would leave an empty last component: "/tmp/backup/" must give "backup". The
    // root "/" is kept.
    QString p = path;
    while (p.endsWith(u'/') && p.size() > 1) p.chop(1);
    const QString name = p.mid(p.lastIndexOf(u'/') + 1);
    return name.toLower().contains(text.toLower());
}

QList<QFileInfo> DirectoryExtension::buscarArquivos(const QString &folder, const QStringList &extensions,
                                                    const QString &fragment) {
    QList<QFileInfo> files;
    if (!QFileInfo(folder).isDir()) return files;
    // Hidden files are skipped by Qt unless asked for.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!info.isSymLink()) files.append(info);
    }
    const bool byName = !fragment.isEmpty();
    auto nameOk = [&](const QFileInfo &f) { return !byName || FileSystemEntityExtension::nameContains(f.filePath(), fragment); };
    if (extensions.isEmpty()) {
        if (!byName) return files;
        QList<QFileInfo> out;
        for (const QFileInfo &f : files)
            if (nameOk(f)) out.append(f);
        return out;
    }
    QList<QFileInfo> out;
    // Extensions form the outer loop, so the result is grouped in their order; an extension listed
    // twice returns its files twice.
    for (const QString &ext : extensions)
        for (const QFileInfo &f : files)
            if (FileSystemEntityExtension::isOfExtension(f.filePath(), ext) && nameOk(f)) out.append(f);
    return out;
}

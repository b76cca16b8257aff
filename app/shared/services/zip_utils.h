#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

// Zip archives in the application's temporary folder. Failures of the file
// system or of the archive pass on as AppException.
class ZipUtils {
public:
    // Largest size one unpacked entry may reach, and all of them together.
    static constexpr qint64 kMaxEntryBytes = 1024LL * 1024 * 1024;
    static constexpr qint64 kMaxTotalBytes = 4LL * 1024 * 1024 * 1024;

    // "<name>.zip": each file compressed under its base name, in list order,
    // in `targetDir` (the temporary folder by default).
    static QFileInfo create(const QString &archiveName, const QList<QFileInfo> &files, const QString &targetDir = QString());
    // Each folder with its whole tree, under the folder's own name.
    static QFileInfo createWithDirectory(const QStringList &folders, const QString &archiveName);
    // Writes every entry into the temporary folder, in archive order; refuses
    // entries that would land outside it. Folders are not created.
    static QList<QFileInfo> extract(const QFileInfo &archive);
    // The same into another folder (the temporary folder by default).
    static QList<QFileInfo> extractTo(const QFileInfo &archive, const QString &targetDir);
};

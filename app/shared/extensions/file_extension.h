#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <optional>

// Small file operations of the temporary-files housekeeping and of file export.
class FileExtension {
public:
    // Streams the whole content of `other` into `file` (created or truncated).
    // Throws AppException when either file cannot be opened or written.
    static void copyFromOtherFile(const QString &file, const QString &other);
    // Name after the last "/", up to its first ".".
    static QString nameWithoutExtension(const QString &path);
    // Whole days (truncated) from the last modification to now.
    static qint64 daysSinceLastModified(const QFileInfo &file, const QDateTime &now = QDateTime::currentDateTime());
};

class ListFileExtension {
public:
    // Latest modification; the first one on a tie; nullopt for an empty list.
    static std::optional<QFileInfo> mostRecent(const QList<QFileInfo> &files);
    // Greatest size; the first one on a tie; nullopt for an empty list.
    static std::optional<QFileInfo> biggest(const QList<QFileInfo> &files);
};

#pragma once

#include <QString>

class FileSystemEntityExtension {
public:
    // Extension from the last dot of the name (dot included), case ignored: ".pdf".
    static bool isOfExtension(const QString &path, const QString &extension);
    // The entry's own name (last path component) contains the text, case ignored.
    // Never the whole path: a folder called "backup" says nothing about its files.
    static bool nameContains(const QString &path, const QString &text);
};

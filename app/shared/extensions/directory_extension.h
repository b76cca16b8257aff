#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

class DirectoryExtension {
public:
    // Files of the folder and all its sub-folders: for each extension in order,
    // those of that extension (whose name contains the fragment, when one is given);
    // no extensions: those whose name contains the fragment, or every file.
    // Empty when the folder does not exist. Symbolic links are not followed.
    static QList<QFileInfo> buscarArquivos(const QString &folder, const QStringList &extensions = {},
                                           const QString &fragment = QString());
};

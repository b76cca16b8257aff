#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>

#include <optional>

// A download link for files: one file is uploaded as it is, several as one zip.
class AwsShared {
public:
    // Nothing for an empty list or a failed upload. Blocking: off the UI thread.
    static std::optional<QString> shareFiles(const QList<QFileInfo> &files, const QString &documentName);
    // The link a person asked for: the upload behind "Gerando link...", failing
    // with "Não foi possível gerar o link de download." when none comes back.
    static QString linkPedido(const QList<QFileInfo> &files, const QString &documentName);
    // "<document name without the extension text, spaces as _>.<uuid v1>.<extension>"
    static QString generateFilename(const QString &path, const QString &documentName);
};

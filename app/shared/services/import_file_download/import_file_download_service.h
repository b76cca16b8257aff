#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <optional>

class IImportFileDownloadService {
public:
    virtual ~IImportFileDownloadService() = default;
    // The file a link points to, saved in the application's temporary folder;
    // nothing when the server answered in a way that ends like a cancellation.
    virtual std::optional<QFileInfo> download(const QString &link) = 0;
};

class ImportFileDownloadService : public IImportFileDownloadService {
public:
    std::optional<QFileInfo> download(const QString &link) override;
    // The kind of file the bytes hold ("db", "png", "jpeg", "zip", "xml"),
    // told by their first bytes; throws on an empty content.
    static std::optional<QString> _getExt(const QByteArray &bytes);
};

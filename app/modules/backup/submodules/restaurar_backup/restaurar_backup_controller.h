#pragma once

#include <QFileInfo>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class IImportFileDownloadService;
class IRestaurarBackupService;
class QWidget;

// A backup taken back from a file on this machine or from a download link.
class RestaurarBackupController {
public:
    RestaurarBackupController(std::shared_ptr<IRestaurarBackupService> restaurar,
                              std::shared_ptr<IImportFileDownloadService> download);

    // The file chosen in the file dialog; a closed dialog cancels.
    void restaurarBackupDispositivo(QWidget *ctx);
    // The file behind the link: a database, or a zip holding one.
    void restaurarBackupDownload(const QString &link);
    // The database file of a zip: the first whose name starts with "backup",
    // else the first one.
    static QFileInfo extrairDbEmArquivoZip(const QFileInfo &zip);

    // Tests answer the file dialog (the chosen path, or nothing).
    static void setFileDialogForTesting(std::function<std::optional<QString>(QWidget *)> dialog);

private:
    std::shared_ptr<IRestaurarBackupService> restaurar_;
    std::shared_ptr<IImportFileDownloadService> download_;
};

#pragma once

#include "app/modules/administrativo/base_centralizada/controllers/i_backup_controller.h"

#include <QDateTime>
#include <QString>

class LoadingDialogController;
class QWidget;

// The backup screen's one action: a copy of the live database, without the
// fiscal settings (certificate, its password, the CSC) and the printer
// settings, handed to the share operation (a download link or a folder).
class BackupController : public IBackupController {
public:
    // Runs the copy behind the loading dialog and tells how it ended.
    void backup(QWidget *ctx) override;

    // The copy and its sharing; true when it reached a link or a folder.
    bool backupFile(LoadingDialogController &loading, QWidget *ctx);

    // "backup_20240305_140709.db" for a copy made at 14:07:09 on 5 March 2024.
    static QString nomeArquivo(const QDateTime &quando);
    // A consistent image of the live file (SQLite's own backup, so a writer
    // on another thread can neither tear it nor be lost in it) written to
    // `path`, then stripped of the two settings tables. Taken through the
    // shared connection when it is open, else through a read-only one.
    static void copiarBanco(const QString &path);
};

/*
 * Makes a copy of the local database and shares it. backup runs backupFile under a loading dialog,
 * which has copiarBanco write the copy to the temporary folder and then offers the ways to share
 * it.
 */
#include "app/modules/backup/backup_controller.h"

#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqlite_backup.h"
#include "app/shared/plugins/share/share_plugin.h"
#include "app/shared/utils/custom_temp_folder_utils.h"

#include <QFile>

QString BackupController::nomeArquivo(const QDateTime &quando) {
    // A backup taken at 14:07:09 ends in "_140709.db", so names sort by time.
    return QStringLiteral("backup_") + quando.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".db");
}

void BackupController::copiarBanco(const QString &path) {
    // Clears a leftover of the same name; the result is ignored because usually there is none.
    QFile::remove(path);
    if (auto db = SQFLiteHelper::dbAberto()) {
        sqliteBackup(*db, path);
    } else {
        // Not opened: most likely the very file the program could not open
        // (a newer version, a failed upgrade). A plain read-only connection
        // copies it as it is.
        SqlConnection arquivo(SQFLiteHelper::getPath(), false, true);
        sqliteBackup(arquivo, path);
    }
    // A plain connection: no version handling, no hooks.
    SqlConnection copia(path, false);
    // These tables are emptied in the copy only. The lookup comes first because an older or
    // damaged file may lack them, and DELETE on a missing table fails.
    for (const char *tabela : {"config_nfe", "impressora_config"})
        if (!copia.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {QString::fromLatin1(tabela)})
                 .isEmpty())
            copia.execute(QStringLiteral("DELETE FROM %1;").arg(QString::fromLatin1(tabela)));
}

bool BackupController::backupFile(LoadingDialogController &loading, QWidget *ctx) {
    const QString nome = nomeArquivo(QDateTime::currentDateTime());
    const QString path = getCustomTemporaryDirectory().filePath(nome);
    copiarBanco(path);

    const auto modo = ChooseShareDialog::show(ctx);
    // Closing the choice without picking a mode counts as not done.
    if (!modo) return false;
    loading.setMessage(*modo == EnumSharingMode::AWS ? QStringLiteral("Gerando link...")
                                                      : QStringLiteral("Compartilhando backup..."));
    const auto resposta = SharePlugin::instance().shareFiles({QFileInfo(path)}, nome, modo);
    // Success needs a non-blank location in the answer.
    return resposta && resposta->location && !resposta->location->trimmed().isEmpty();
}

void BackupController::backup(QWidget *ctx) {
    bool feito = false;
    try {
        // backupFile opens a dialog itself, and Qt widgets must be used on the UI thread.
        feito = LoadingDialog::inProgressOnUi<bool>(ctx, QStringLiteral("Preparando backup..."),
                                                    [this, ctx](LoadingDialogController &l) { return backupFile(l, ctx); });
    } catch (const std::exception &e) {
        ErrorDialog::show(ctx, exceptionText(e));
        return;
    }
    if (feito) SuccessDialog::ok(ctx, QStringLiteral("Backup realizado com sucesso."));
    else ErrorDialog::show(ctx, QStringLiteral("Backup não efetuado."));
}

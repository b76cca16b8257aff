/*
 * Answers a backup request with an information dialog over the given widget and copies nothing.
 */
#include "app/modules/administrativo/base_centralizada/controllers/i_backup_controller.h"

#include "app/shared/components/dialogs/confirm_dialog.h"

void BackupControllerIndisponivel::backup(QWidget *ctx) {
    InfoDialog::ok(ctx, QStringLiteral("O backup do banco de dados ainda não está disponível nesta versão."));
}

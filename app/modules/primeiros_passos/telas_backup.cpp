/*
 * Opens a screen by pushing its route, turning an exception from the navigation into an error
 * dialog over the parent and a false result.
 */
#include "app/modules/primeiros_passos/telas_backup.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/modular/modular.h"

namespace telas_backup {

bool abrir(QWidget *parent, const QString &rota) {
    try {
        modular::Modular::to().push(rota);
        return true;
    } catch (const std::exception &e) {
        ErrorDialog::show(parent, exceptionText(e));
    }
    return false;
}

}  // namespace telas_backup

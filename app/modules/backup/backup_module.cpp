#include "app/modules/backup/backup_module.h"

#include "app/modules/backup/backup_controller.h"
#include "app/modules/backup/backup_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void BackupModule::binds(modular::Binds &b) { b.lazySingleton<BackupController>(); }

void BackupModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<BackupController>(
            [](std::shared_ptr<BackupController> c) { return new BackupPage(std::move(c)); });
    });
}

#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/dados_empresa/repositories/dados_empresa_repository_local.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_controller.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_page.h"
#include "app/modules/backup/submodules/restaurar_backup/services/restaurar_backup_service.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/services/import_file_download/import_file_download_service.h"
#include "platform/modular/modular.h"

void RestaurarBackupModule::binds(modular::Binds &b) {
    b.lazySingleton<RestaurarBackupService, IRestaurarBackupService>([](modular::Injector &i) {
        return std::make_shared<RestaurarBackupService>(i.get<DadosEmpresaRepositoryLocal>(), [] {
                if (auto app = modular::Modular::tryGet<AppController>()) app->atualizarInstanciaBaseCentralizada();
            });
    });
    b.lazySingleton<ImportFileDownloadService, IImportFileDownloadService>();
    b.lazySingleton<RestaurarBackupController>([](modular::Injector &i) {
        return std::make_shared<RestaurarBackupController>(i.get<IRestaurarBackupService>(),
                                                           i.get<IImportFileDownloadService>());
    });
}

void RestaurarBackupModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<RestaurarBackupController>(
            [](std::shared_ptr<RestaurarBackupController> c) { return new RestaurarBackupPage(std::move(c)); });
    });
}

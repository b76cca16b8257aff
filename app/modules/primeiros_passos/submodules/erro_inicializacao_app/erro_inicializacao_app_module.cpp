/*
 * Turns the route's argument map into an error page and mounts the backup and restore modules
 * below this module's own path.
 */
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_module.h"

#include "app/modules/backup/backup_module.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_module.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "platform/modular/route_data.h"

void ErroInicializacaoAppModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &a) {
        const QVariantMap args = a.data.toMap();
        ErroInicializacao erro = modular::routeData<ErroInicializacao>(args.value(QStringLiteral("erro"))).value_or(ErroInicializacao{});
        // Without an exception titulo() falls through to this message, so it is set here,
        // replacing whatever text came along. The default value above covers arguments that hold
        // no usable "erro".
        if (!erro.erro) erro.mensagem = QStringLiteral("Erro desconhecido");
        return new ErroInicializacaoAppPage(erro, args.value(QStringLiteral("stackTrace")).toString());
    });
    r.module(QStringLiteral("/backup"), std::make_shared<BackupModule>());
    r.module(QStringLiteral("/restaurar_backup"), std::make_shared<RestaurarBackupModule>());
}

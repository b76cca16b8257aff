#include "app/modules/configuracoes/configuracoes_module.h"

#include "app/app_controller.h"
#include "app/modules/cidade/cidade_module.h"
#include "platform/modular/modular.h"

void ConfiguracoesModule::routes(modular::RouteTable &r) {
    r.module(QStringLiteral("/cidade"), std::make_shared<CidadeModule>([] {
        auto app = modular::Modular::tryGet<AppController>();
        return !app || app->operadorAdmin();
    }));
}

/*
 * Wires the settings page of the linked POS apps: each service gets its own local repository, the
 * controller gets both services, and the module's single route builds the page around a controller
 * from the injector. Repositories and services are registered as singletons, the controller as a
 * factory.
 */
#include "app/modules/ordem_pagamento/ordem_pagamento_config_module.h"

#include "app/modules/ordem_pagamento/pages/ordem_pagamento_config_page.h"
#include "platform/modular/modular.h"

void OrdemPagamentoConfigModule::binds(modular::Binds &b) {
    b.lazySingleton<OrdemPagamentoConfigRepositoryLocal, IOrdemPagamentoConfigRepositoryLocal>();
    b.lazySingleton<OrdemPagamentoConfigPosRepositoryLocal, IOrdemPagamentoConfigPosRepositoryLocal>();
    b.lazySingleton<OrdemPagamentoConfigService, IOrdemPagamentoConfigService>([](modular::Injector &i) {
        // The concrete repository is asked for because the service's constructor takes that type;
        // a pointer to the interface would not convert to it.
        return std::make_shared<OrdemPagamentoConfigService>(i.get<OrdemPagamentoConfigRepositoryLocal>());
    });
    // The cloud resource of the linked POS apps comes with the register sync
    // contracts; until it is bound, writes with cloud sync on are refused.
    b.lazySingleton<OrdemPagamentoConfigPosService, IOrdemPagamentoConfigPosService>([](modular::Injector &i) {
        // The second constructor argument keeps its null default, which is what makes the
        // service's sinc() throw.
        return std::make_shared<OrdemPagamentoConfigPosService>(i.get<OrdemPagamentoConfigPosRepositoryLocal>());
    });
    b.factory<OrdemPagamentoConfigController>([](modular::Injector &i) {
        // The controller is given the interfaces, so a service can be replaced without touching
        // it.
        return std::make_shared<OrdemPagamentoConfigController>(i.get<IOrdemPagamentoConfigService>(),
                                                                i.get<IOrdemPagamentoConfigPosService>());
    });
}

void OrdemPagamentoConfigModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &) {
        return new OrdemPagamentoConfigPage(modular::Modular::get<OrdemPagamentoConfigController>());
    });
}

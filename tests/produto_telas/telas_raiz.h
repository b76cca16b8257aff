/*
 * Binds the unit, group, photo and product services over their local repositories, and mounts a
 * caller-supplied list of modules beside a blank start page. Fill modulos before handing the root
 * to ModularApp, as TelasFixture does, because routes() reads it to build the table.
 */
#pragma once

// A root of the product screens' own with the services the application's root
// binds for them, and the modules to mount (the tests' screens, the
// benchmarks' pages).
#include "app/modules/produto/produto_module.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "platform/modular/modular.h"

#include <QWidget>

struct TelasRoot : modular::Module {
    std::vector<std::pair<QString, std::shared_ptr<modular::Module>>> modulos;
    void binds(modular::Binds &b) override {
        b.lazySingleton<ProdUnidadeService>(
            [](modular::Injector &) { return std::make_shared<ProdUnidadeService>(std::make_shared<ProdUnidadeRepositoryLocal>()); });
        b.lazySingleton<ProdGrupoService>(
            [](modular::Injector &) { return std::make_shared<ProdGrupoService>(std::make_shared<ProdGrupoRepositoryLocal>()); });
        b.lazySingleton<ProdFotoService>(
            [](modular::Injector &) { return std::make_shared<ProdFotoService>(std::make_shared<ProdFotoRepositoryLocal>()); });
        b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
        // The product repository is resolved through the injector, so the service shares the
        // singleton bound above; the composition repository is created here for this service
        // alone.
        b.lazySingleton<ProdutoService, IProdutoService>([](modular::Injector &i) {
            return std::make_shared<ProdutoService>(i.get<ProdutoRepositoryLocal>(), nullptr,
                                                    std::make_shared<ProdComposicaoItemRepositoryLocal>());
        });
    }
    void routes(modular::RouteTable &r) override {
        // Empty landing page, so a navigator can start at "/" before a screen is pushed.
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        for (auto &[path, m] : modulos) r.module(path, m);
    }
};

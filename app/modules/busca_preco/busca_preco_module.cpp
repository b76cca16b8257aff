#include "app/modules/busca_preco/busca_preco_module.h"

#include "app/modules/busca_preco/pages/busca_preco_page.h"
#include "app/shared/routing/pagina_com_controlador.h"

void BuscaPrecoModule::binds(modular::Binds &b) {
    b.lazySingleton<BuscaPrecoVinculacaoRepository, IBuscaPrecoVinculacaoRepository>();
    b.lazySingleton<BuscaPrecoConfigRepository, IBuscaPrecoConfigRepository>();
    auto contexto = contexto_;
    b.lazySingleton<BuscaPrecoVinculacaoService, IBuscaPrecoService>([contexto](modular::Injector &i) {
        return std::make_shared<BuscaPrecoVinculacaoService>(i.get<BuscaPrecoVinculacaoRepository>(),
                                                             i.tryGet<IBuscaPrecoVinculacaoSincService>(), contexto);
    });
    b.lazySingleton<BuscaPrecoConfigService, IBuscaPrecoConfigService>([](modular::Injector &i) {
        return std::make_shared<BuscaPrecoConfigService>(i.get<BuscaPrecoConfigRepository>(),
                                                         i.tryGet<IBuscaPrecoConfigSincService>());
    });
    b.factory<BuscaPrecoController>([](modular::Injector &i) {
        return std::make_shared<BuscaPrecoController>(i.get<IBuscaPrecoService>(), i.get<IBuscaPrecoConfigService>());
    });
}

void BuscaPrecoModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<BuscaPrecoController>([](auto c) { return new BuscaPrecoPage(std::move(c)); });
    });
}

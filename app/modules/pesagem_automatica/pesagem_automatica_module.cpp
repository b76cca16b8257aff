#include "app/modules/pesagem_automatica/pesagem_automatica_module.h"

#include "app/modules/pesagem_automatica/pages/pesagem_automatica_page.h"
#include "app/shared/routing/pagina_com_controlador.h"

void PesagemAutomaticaModule::binds(modular::Binds &b) {
    b.lazySingleton<PesagemAutomaticaVinculacaoRepository, IPesagemAutomaticaVinculacaoRepository>();
    b.lazySingleton<PesagemAutomaticaConfigRepository, IPesagemAutomaticaConfigRepository>();
    auto contexto = contexto_;
    b.lazySingleton<PesagemAutomaticaVinculacaoService, IPesagemAutomaticaService>([contexto](modular::Injector &i) {
        return std::make_shared<PesagemAutomaticaVinculacaoService>(i.get<PesagemAutomaticaVinculacaoRepository>(),
                                                                    i.tryGet<IPesagemAutomaticaVinculacaoSincService>(), contexto);
    });
    b.lazySingleton<PesagemAutomaticaConfigService, IPesagemAutomaticaConfigService>([](modular::Injector &i) {
        return std::make_shared<PesagemAutomaticaConfigService>(i.get<PesagemAutomaticaConfigRepository>(),
                                                                i.tryGet<IPesagemAutomaticaConfigSincService>());
    });
    b.factory<PesagemAutomaticaController>([](modular::Injector &i) {
        return std::make_shared<PesagemAutomaticaController>(i.get<IPesagemAutomaticaService>(),
                                                             i.get<IPesagemAutomaticaConfigService>());
    });
}

void PesagemAutomaticaModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<PesagemAutomaticaController>(
            [](auto c) { return new PesagemAutomaticaPage(std::move(c)); });
    });
}

/*
 * Wires the fiscal notes report: binds registers how its controller is built from shared services,
 * and routes opens the page on that controller.
 */
#include "app/modules/relatorios/submodules/notas_fiscais/notas_fiscais_rel_module.h"

#include "app/app_controller.h"
#include "app/modules/relatorios/submodules/notas_fiscais/notas_fiscais_rel_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

// The note repository and the company and receipt settings are the root's.
void NotasFiscaisRelModule::binds(modular::Binds &b) {
    b.lazySingleton<NotasFiscaisRelController>([](modular::Injector &i) {
        RelatorioController::Servicos s;
        s.dadosEmpresa = i.get<IDadosEmpresaService>();
        s.configComprovantes = i.get<IConfigComprovantesService>();
        // tryGet leaves the app controller optional: the constructor defaults it to null and the
        // page tests it before use.
        return std::make_shared<NotasFiscaisRelController>(i.get<NotaFiscalRepositoryLocal>(), s, i.tryGet<AppController>());
    });
}

void NotasFiscaisRelModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &a) {
        // The route data is copied into the lambda, so building the page does not depend on the
        // life of the RouteArgs reference.
        return paginaComControlador<NotasFiscaisRelController>([data = a.data](std::shared_ptr<NotasFiscaisRelController> c) {
            return new NotasFiscaisRelPage(std::move(c), data);
        });
    });
}

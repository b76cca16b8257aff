/*
 * Registers the menu's controller and maps two paths: "/" builds the menu page around a controller
 * of its own, while "/fiscal_saida" hands over to a nested module that brings its own binds and
 * routes.
 */
#include "app/modules/administrativo/configuracao_fiscal/fiscal_module.h"

#include "app/modules/administrativo/configuracao_fiscal/fiscal_page.h"
#include "app/modules/administrativo/configuracao_fiscal/saida/configuracao_fiscal_saida_module.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void FiscalModule::binds(modular::Binds &b) { b.factory<FiscalController>(); }

void FiscalModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<FiscalController>([](auto c) { return new FiscalPage(std::move(c)); });
    });
    r.module(QStringLiteral("/fiscal_saida"), std::make_shared<ConfiguracaoFiscalSaidaModule>());
}

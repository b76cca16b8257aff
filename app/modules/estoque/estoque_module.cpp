/*
 * Ties the stock menu to its screens: the controller pushes an address for each activity, and the
 * module's route table says what opens there. The names given to page() must agree with the paths
 * registered in routes, since nothing else links the two. A renamed path therefore has to change
 * in both places.
 */
#include "app/modules/estoque/estoque_module.h"

#include "app/modules/estoque/estoque_controller.h"
#include "app/modules/estoque/pages/estoque_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/balanco_estoque_module.h"
#include "app/modules/estoque/submodules/entrada/entrada_module.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/nota_fiscal_compra_module.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

void EstoqueController::onBalancoEstoque() {
    // The count's module with its final "/": its pages open one another by "./".
    modular::Modular::to().push(route().module(QStringLiteral("estoque")).page(QStringLiteral("balanco_estoque")).to() +
                                QLatin1Char('/'));
}

void EstoqueController::onNotasFiscaisCompra() {
    modular::Modular::to().push(route().module(QStringLiteral("estoque")).page(QStringLiteral("nota_fiscal_compra")).to());
}

void EstoqueController::onEntradaManual() {
    // The manual entries' module with its final "/", so that its list opens
    // the form by "./adicionar" and "./atualizar" inside it.
    modular::Modular::to().push(
        route().module(QStringLiteral("estoque")).page(QStringLiteral("entrada")).page(QStringLiteral("entrada_manual")).to() +
        QLatin1Char('/'));
}

// Created when first asked for and then shared by every menu page that is opened.
void EstoqueModule::binds(modular::Binds &b) { b.lazySingleton<EstoqueController>(); }

void EstoqueModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new EstoquePage(modular::Modular::get<EstoqueController>()); });
    // This table knows only the first part of the address; "entrada_manual" is left to the routes
    // of EntradaModule.
    r.module(QStringLiteral("/entrada"), std::make_shared<EntradaModule>());
    r.module(QStringLiteral("/nota_fiscal_compra"), std::make_shared<NotaFiscalCompraModule>());
    r.module(QStringLiteral("/balanco_estoque"), std::make_shared<BalancoEstoqueModule>());
}

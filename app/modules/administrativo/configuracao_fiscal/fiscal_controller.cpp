/*
 * Opens the outgoing tax form by a module-relative route, through navegar when it is set and
 * otherwise through the navigator.
 */
#include "app/modules/administrativo/configuracao_fiscal/fiscal_controller.h"

#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

void FiscalController::configuracoesFiscaisSaida() {
    // The form is this module's own child.
    const QString rota = route().page(QStringLiteral("fiscal_saida")).to();
    if (navegar) navegar(rota);
    else modular::Modular::to().push(rota);
}

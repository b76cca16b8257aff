#include "app/modules/administrativo/configuracao_fiscal/fiscal_controller.h"

#include "platform/modular/modular.h"

void FiscalController::configuracoesFiscaisSaida() {
    const QString rota = QStringLiteral("fiscal/fiscal_saida/");
    if (navegar) navegar(rota);
    else modular::Modular::to().push(rota);
}

/*
 * Looks through the whole route stack for a delivery route before popping, so that popUntil() runs
 * only when it has a route to stop at.
 */
#include "app/modules/integracoes/delivery/helper/voltar_ao_delivery.h"

#include "platform/modular/modular.h"

bool voltarAoDelivery() {
    auto *nav = modular::Modular::navigator();
    if (!nav) return false;
    auto doDelivery = [](const modular::Route &r) { return r.name.startsWith(QStringLiteral("/delivery")); };
    bool naPilha = false;
    for (const auto &rota : nav->routes()) naPilha |= doDelivery(rota);
    if (naPilha) nav->popUntil(doDelivery);
    return naPilha;
}

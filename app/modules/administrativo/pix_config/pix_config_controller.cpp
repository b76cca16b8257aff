/*
 * Sends the operator to the digital-account settings, through the injected opener or else by
 * route, with the same return step for both.
 */
#include "app/modules/administrativo/pix_config/pix_config_controller.h"

#include "app/modules/administrativo/config_conta_digital/conta_digital_config_controller.h"
#include "platform/modular/modular.h"

void PixConfigController::goToConfigContaDigital(std::function<void()> concluido) {
    auto aoVoltar = [this, concluido](std::shared_ptr<ContaDigitalConfigStore> salvo) {
        // A null result means no store was handed back, so the current one is kept. `concluido`
        // runs in either case, after the swap, and so reads the up-to-date settings.
        if (salvo) contaDigitalConfigStore = std::move(salvo);
        if (concluido) concluido();
    };
    if (abrirContaDigital) {
        abrirContaDigital(contaDigitalConfigStore, pixConfigStore, aoVoltar);
        return;
    }
    // Refused, it answers at once with nothing.
    modular::Modular::to().push(QStringLiteral("/configuracoes/catalogo_online_menu_digital/conta_digital_config/"),
                                QVariant::fromValue(ContaDigitalConfigArgs{contaDigitalConfigStore, pixConfigStore}),
                                [aoVoltar](const QVariant &r) { aoVoltar(r.value<std::shared_ptr<ContaDigitalConfigStore>>()); });
}

/*
 * Serves one device search page under both of the module's paths. Each visit takes the client
 * device service from the container and builds a DispositivoPage whose controller gets the list
 * and two field readers as functions.
 */
#include "app/shared/routing/dispositivo_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/shared/components/dispositivos/dispositivo_page.h"
#include "platform/modular/modular.h"

namespace {

QWidget *paginaBusca(const modular::RouteArgs &) {
    auto service = modular::Modular::get<IDispositivoClienteService>();
    auto app = modular::Modular::tryGet<AppController>();
    auto getAll = [service] {
        Records out;
        for (const auto &d : service->getAll()) out << std::make_shared<DispositivoClienteDto>(d);
        return out;
    };
    // The casts are unchecked: they hold because getAll above fills the list with
    // DispositivoClienteDto records alone.
    DispositivoCampos campos{
        [](const RecordPtr &r) { return std::static_pointer_cast<DispositivoClienteDto>(r)->nome; },
        [](const RecordPtr &r) -> std::optional<QString> {
            return std::static_pointer_cast<DispositivoClienteDto>(r)->idDispositivo;
        }};
    // Stays empty when there is no AppController; the page is still built.
    std::optional<QString> meuId;
    if (app) meuId = app->baseCentralizada.idDispositivo.value();
    return new DispositivoPage(std::make_shared<DispositivoController>(getAll, campos), meuId);
}

}  // namespace

void DispositivoModule::routes(modular::RouteTable &r) {
    r.child("/", paginaBusca);
    r.child("buscar", paginaBusca);
}

/*
 * Wires the device-settings chain from repository to service to controller, and serves its one
 * page at "/". The controller factory resolves the service through its interface, while the
 * service factory needs the concrete repository, so that type has to stay registered beside its
 * interface.
 */
#include "app/modules/administrativo/config_dispositivo/config_dispositivo_module.h"

#include "app/modules/administrativo/config_dispositivo/pages/config_dispositivo_page.h"
#include "app/modules/administrativo/config_dispositivo/services/config_dispositivo_service.h"
#include "platform/modular/modular.h"

void ConfigDispositivoModule::binds(modular::Binds &b) {
    b.lazySingleton<ConfigDispositivoRepository, IConfigDispositivoRepository>().exported();
    b.lazySingleton<ConfigDispositivoService, IConfigDispositivoService>([](modular::Injector &i) {
         return std::make_shared<ConfigDispositivoService>(i.get<ConfigDispositivoRepository>());
     }).exported();
    // The factory hands out the process-wide static instance, so code that calls
    // telaSempreAtivaDoSistema() directly shares its on/off state.
    b.lazySingleton<ITelaSempreAtiva>([](modular::Injector &) { return telaSempreAtivaDoSistema(); }).exported();
    b.lazySingleton<ConfigDispositivoController>([](modular::Injector &i) {
        return std::make_shared<ConfigDispositivoController>(i.get<IConfigDispositivoService>(), i.get<ITelaSempreAtiva>());
    });
}

void ConfigDispositivoModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &) {
        return new ConfigDispositivoPage(modular::Modular::get<ConfigDispositivoController>());
    });
}

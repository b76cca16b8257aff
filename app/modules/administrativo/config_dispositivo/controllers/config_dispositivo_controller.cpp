/*
 * Moves the keep-screen-on choice between the stored row, the observable store and the screen
 * service. load() replaces the store from the row, and a toggle goes through the store to the
 * screen and then to the database. aplicarConfigDispositivo() skips the store and applies the
 * saved row directly.
 */
#include "app/modules/administrativo/config_dispositivo/controllers/config_dispositivo_controller.h"

#include "app/shared/utils/logger.h"
#include "platform/observable/observable.h"

ConfigDispositivoController::ConfigDispositivoController(std::shared_ptr<IConfigDispositivoService> service,
                                                         std::shared_ptr<ITelaSempreAtiva> tela)
    : configStore(ConfigDispositivoStoreFactory::novo()), service_(std::move(service)), tela_(std::move(tela)) {}

void ConfigDispositivoController::load() {
    loading = true;
    try {
        // With no row, the store made by the constructor stays, so configStore still points at an
        // object. The new store is set before loading turns false, because the page reads it as
        // soon as that change is notified.
        if (auto row = service_->getFirst()) configStore = ConfigDispositivoStoreFactory::fromDto(*row);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt);
    }
    loading = false;
}

void ConfigDispositivoController::onManterTelaSempreAtivaChanged(bool value) {
    auto store = configStore.value();
    try {
        store->setManterTelaSempreAtiva(value, *tela_);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt);
    }
    // A second try block, so a refusal by the screen service does not keep the choice from being
    // saved.
    try {
        const auto salvo = service_->saveOrUpdate(ConfigDispositivoStoreFactory::toDto(*store));
        // A first save inserts: later toggles must update that row.
        store->base = BaseStoreFields::fromBaseDtoFields(salvo.fields);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt);
    }
}

QString ConfigDispositivoController::toString() const {
    return observable::Describe(QStringLiteral("ConfigDispositivoController"))
        .field(QStringLiteral("configStore"), configStore.value())
        .field(QStringLiteral("loading"), loading.value())
        .text();
}

void aplicarConfigDispositivo(IConfigDispositivoService &service, ITelaSempreAtiva &tela) {
    const auto row = service.getFirst();
    // Without a row the screen service is not touched at all.
    if (!row) return;
    try {
        tela.ativar(row->manterTelaSempreAtiva);
    } catch (const std::exception &) {
        // Keeping the screen on is a comfort; the start goes on without it.
    }
}

/*
 * Holds the editable form of the device settings and converts it to and from the DTO. Identity and
 * times travel in base, so a loaded row keeps its id when it is saved again.
 */
#include "app/modules/administrativo/config_dispositivo/stores/config_dispositivo_store.h"

#include "platform/observable/observable.h"

void ConfigDispositivoStore::setManterTelaSempreAtiva(bool value, ITelaSempreAtiva &tela) {
    // Set before the call that may throw, so after a refusal the store still holds the user's
    // choice, which the controller then saves.
    manterTelaSempreAtiva = value;
    tela.ativar(value);
}

QString ConfigDispositivoStore::toString() const {
    return observable::Describe(QStringLiteral("ConfigDispositivoStore"))
        .field(QStringLiteral("base"), base)
        .field(QStringLiteral("manterTelaSempreAtiva"), manterTelaSempreAtiva.value())
        .text();
}

std::shared_ptr<ConfigDispositivoStore> ConfigDispositivoStoreFactory::novo() {
    auto s = std::make_shared<ConfigDispositivoStore>();
    s->base = BaseStoreFields(generateUuidV1());
    return s;
}

std::shared_ptr<ConfigDispositivoStore> ConfigDispositivoStoreFactory::fromDto(const ConfigDispositivoDto &dto) {
    auto s = std::make_shared<ConfigDispositivoStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(dto.fields);
    // Assigned directly rather than through the setter, so loading a row does not call the screen
    // service.
    s->manterTelaSempreAtiva = dto.manterTelaSempreAtiva;
    return s;
}

ConfigDispositivoDto ConfigDispositivoStoreFactory::toDto(const ConfigDispositivoStore &store) {
    ConfigDispositivoDto d;
    d.fields = store.base.toBaseDtoFields();
    d.manterTelaSempreAtiva = store.manterTelaSempreAtiva.value();
    return d;
}

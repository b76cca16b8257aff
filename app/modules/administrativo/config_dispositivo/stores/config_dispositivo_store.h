#pragma once

#include "app/modules/administrativo/config_dispositivo/dtos/config_dispositivo_dto.h"
#include "app/modules/administrativo/config_dispositivo/services/tela_sempre_ativa.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

class ConfigDispositivoStore {
public:
    ConfigDispositivoStore() = default;
    ConfigDispositivoStore(const ConfigDispositivoStore &) = delete;
    ConfigDispositivoStore &operator=(const ConfigDispositivoStore &) = delete;

    BaseStoreFields base;
    QProperty<bool> manterTelaSempreAtiva{false};

    // Sets the flag, then switches the screen service to it.
    void setManterTelaSempreAtiva(bool value, ITelaSempreAtiva &tela);
    QString toString() const;
};

struct ConfigDispositivoStoreFactory {
    // A new id, no times, the screen not kept on.
    static std::shared_ptr<ConfigDispositivoStore> novo();
    static std::shared_ptr<ConfigDispositivoStore> fromDto(const ConfigDispositivoDto &dto);
    static ConfigDispositivoDto toDto(const ConfigDispositivoStore &store);
};

#pragma once

#include "app/modules/administrativo/config_dispositivo/services/i_config_dispositivo_service.h"
#include "app/modules/administrativo/config_dispositivo/stores/config_dispositivo_store.h"

#include <QProperty>

class ConfigDispositivoController {
public:
    ConfigDispositivoController(std::shared_ptr<IConfigDispositivoService> service, std::shared_ptr<ITelaSempreAtiva> tela);

    QProperty<std::shared_ptr<ConfigDispositivoStore>> configStore;
    QProperty<bool> loading{true};

    // Reads the stored row; a failure is logged and the switch stays off.
    void load();
    // Applies the choice to the screen at once and stores it; failures are
    // logged only (the switch keeps its new position for this run).
    void onManterTelaSempreAtivaChanged(bool value);

    QString toString() const;

private:
    std::shared_ptr<IConfigDispositivoService> service_;
    std::shared_ptr<ITelaSempreAtiva> tela_;
};

// The setting applied at start: the stored choice, when there is a row;
// a refusal of the screen service is ignored.
void aplicarConfigDispositivo(IConfigDispositivoService &service, ITelaSempreAtiva &tela);

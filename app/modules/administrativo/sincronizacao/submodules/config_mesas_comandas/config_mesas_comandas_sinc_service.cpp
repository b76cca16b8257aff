#include "app/modules/administrativo/sincronizacao/submodules/config_mesas_comandas/config_mesas_comandas_sinc_service.h"

#include "app/app_controller.h"
#include "app/modules/mesas_comandas/services/registros_salvos_nuvem.h"
#include "app/shared/utils/logger.h"
#include "platform/modular/modular.h"

void ConfigMesasComandasSincService::depoisDeSalvar(const ConfigMesasComandasDto &config) {
    // A failure here must not undo the pulled change: it is only logged.
    try {
        if (auto app = modular::Modular::tryGet<AppController>()) app->setConfigMesasComandasDto(config);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt, true);
    }
}

void MesaConfigSincService::depoisDeSalvar(const MesaConfigDto &mesa) {
    // The open tables board hears it; a board that fails keeps listening.
    try {
        RegistrosSalvosNuvem::mesas().publicar(mesa);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt);
    }
}

#include "app/modules/administrativo/config_mesas_comandas/services/config_mesas_comandas_service.h"

#include "app/shared/utils/logger.h"

ConfigMesasComandasDto ConfigMesasComandasService::saveOrUpdateConfig(ConfigMesasComandasDto config) {
    auto salvo = saveOrUpdate(std::move(config));
    // The row is stored; a state that cannot take it only loses the cache.
    try {
        if (holder_) holder_->setConfigMesasComandasDto(salvo);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt, true);
    }
    return salvo;
}

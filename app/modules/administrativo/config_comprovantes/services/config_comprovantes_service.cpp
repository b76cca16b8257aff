#include "app/modules/administrativo/config_comprovantes/services/config_comprovantes_service.h"

#include "app/modules/administrativo/config_comprovantes/factories/config_comprovantes_factory.h"

ConfigComprovantesDto ConfigComprovantesService::getConfig() const {
    if (auto stored = BaseService::getFirst()) return std::move(*stored);
    return ConfigComprovantesFactory::newDto();
}

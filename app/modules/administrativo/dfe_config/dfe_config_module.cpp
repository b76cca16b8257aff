#include "app/modules/administrativo/dfe_config/dfe_config_module.h"

#include "app/modules/administrativo/dfe_config/services/dfe_config_service.h"
#include "platform/modular/modular.h"

void DfeConfigModule::binds(modular::Binds &b) {
    b.lazySingleton<DfeConfigRepositoryLocal, IDfeConfigRepositoryLocal>().exported();
    b.lazySingleton<DfeConfigService, IDfeConfigService>([](modular::Injector &i) {
         // The sync service is the cloud layer's; without it cloud-first writes are refused.
         return std::make_shared<DfeConfigService>(i.get<DfeConfigRepositoryLocal>(), i.tryGet<IDfeConfigSincService>());
     }).exported();
}

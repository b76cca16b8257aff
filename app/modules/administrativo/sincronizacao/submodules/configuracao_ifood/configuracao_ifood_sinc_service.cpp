#include "app/modules/administrativo/sincronizacao/submodules/configuracao_ifood/configuracao_ifood_sinc_service.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/poller_nuvem.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/i_polling_ifood_service.h"
#include "platform/modular/modular.h"

namespace {
std::shared_ptr<IPollingIFoodService> poller() {
    auto app = modular::Modular::tryGet<AppController>();
    return app ? app->pollingIFood : nullptr;
}
}  // namespace

void ConfiguracaoIFoodSincService::depoisDeSalvar(const ConfiguracaoIFoodDto &config) {
    sinc_poller::moverPoller(
        config.idDispositivoPolling,
        [] {
            if (auto p = poller()) p->start();
        },
        [] {
            if (auto p = poller()) p->stop();
        });
}

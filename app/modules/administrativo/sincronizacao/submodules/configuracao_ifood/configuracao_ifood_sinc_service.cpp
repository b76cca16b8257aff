/*
 * Guards a pulled iFood configuration on its way to the local table: the local token pair is put
 * back, the write runs in one transaction, and the poller is then started or stopped.
 */
#include "app/modules/administrativo/sincronizacao/submodules/configuracao_ifood/configuracao_ifood_sinc_service.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/poller_nuvem.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/i_polling_ifood_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/modular/modular.h"

namespace {
// Gives null when there is no AppController or it holds no poller, so callers must test the
// result.
std::shared_ptr<IPollingIFoodService> poller() {
    auto app = modular::Modular::tryGet<AppController>();
    return app ? app->pollingIFood : nullptr;
}
}  // namespace

void ConfiguracaoIFoodSincService::antesDeSalvar(ConfiguracaoIFoodDto &pulled) {
    const auto local = repository().getFirst();
    const auto vazio = [](const std::optional<QString> &t) { return !t || t->isEmpty(); };
    // A terminal without a pair of its own takes the cloud's.
    if (!local || (vazio(local->accessToken) && vazio(local->refreshToken))) return;
    // Both tokens are copied even if one is empty, so a local token is never mixed with one from
    // the cloud.
    pulled.accessToken = local->accessToken;
    pulled.refreshToken = local->refreshToken;
}

void ConfiguracaoIFoodSincService::guardarDaNuvem(ConfiguracaoIFoodDto &pulled, const QString &operacao) {
    // A renewal stored between the read of the local pair and the write would be wound back.
    SQFLiteHelper::getDb()->transaction([&](Transaction &) { BaseSincService::guardarDaNuvem(pulled, operacao); });
}

void ConfiguracaoIFoodSincService::depoisDeSalvar(const ConfiguracaoIFoodDto &config) {
    // The callbacks look the poller up when they run, so no pointer is held in between.
    sinc_poller::moverPoller(
        config.idDispositivoPolling,
        [] {
            if (auto p = poller()) p->start();
        },
        [] {
            if (auto p = poller()) p->stop();
        });
}

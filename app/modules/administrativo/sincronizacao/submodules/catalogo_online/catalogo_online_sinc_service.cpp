/*
 * Syncs the online catalogue settings while keeping the last imported order id from going back,
 * and moves the order poller to the terminal the settings name.
 */
#include "app/modules/administrativo/sincronizacao/submodules/catalogo_online/catalogo_online_sinc_service.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/poller_nuvem.h"
#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/i_polling_catalogo_online_service.h"
#include "platform/modular/modular.h"

#include <algorithm>

namespace {
// Null when there is no AppController or it holds no poller, so callers test the result.
std::shared_ptr<IPollingCatalogoOnlineService> poller() {
    auto app = modular::Modular::tryGet<AppController>();
    return app ? app->pollingCatalogoOnline : nullptr;
}
}  // namespace

void CatalogoOnlineSincService::antesDeSalvar(ConfiguracaoCatalogoDto &config) {
    if (!config.fields.id) return;
    // The higher id wins: 120 here against 95 in the incoming record keeps 120.
    if (const auto local = repository().getById(*config.fields.id, true))
        config.ultimoIdPedidoImportado = std::max(config.ultimoIdPedidoImportado, local->ultimoIdPedidoImportado);
}

void CatalogoOnlineSincService::sincToCloud(const SincronizacaoDto &entry) {
    if (entry.operacao == QLatin1String("update")) {
        const auto local = repository().getById(entry.idEntidade, true);
        if (!local) return;
        // An update first sends just the order id as a patch. A non-empty answer ends the work; an
        // empty one falls through to the base service's sending.
        const auto alterados = updatePatch(JsonPatchDocument::build({Operations{
            QStringLiteral("UltimoIdPedidoImportado"), static_cast<long long>(local->ultimoIdPedidoImportado), entry.idEntidade,
            std::nullopt}}));
        if (!alterados.empty()) return;
    }
    BaseSincService::sincToCloud(entry);
}

void CatalogoOnlineSincService::depoisDeSalvar(const ConfiguracaoCatalogoDto &config) {
    sinc_poller::moverPoller(
        config.idDispositivoPolling,
        [] {
            // Looked up when the action runs, not when it is scheduled, as the start comes seconds
            // later.
            if (auto p = poller()) p->start();
        },
        [] {
            if (auto p = poller()) p->stop();
        });
}

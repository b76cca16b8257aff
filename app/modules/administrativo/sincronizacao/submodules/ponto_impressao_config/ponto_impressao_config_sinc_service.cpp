#include "app/modules/administrativo/sincronizacao/submodules/ponto_impressao_config/ponto_impressao_config_sinc_service.h"

void PontoImpressaoConfigSincService::desvincularMonitorKds(const PontoImpressaoConfigDto &ponto) {
    BaseCentralizadaApi::put(resource() + QStringLiteral("/desvincular-monitor-kds/") + ponto.fields.id.value_or(QString()),
                             nlohmann::ordered_json());
}

/*
 * Works out the name this device goes by: the saved setting first, then the cloud device list, and
 * last the computer's host name.
 */
#include "app/modules/pagamento_integrado/services/pagamento_integrado_config_service.h"

#include <QSysInfo>

PagamentoIntegradoConfigService::PagamentoIntegradoConfigService(
    std::shared_ptr<PagamentoIntegradoConfigRepositoryLocal> repository,
    std::shared_ptr<IDispositivoClienteService> dispositivos, std::function<QString()> nomeComputador)
    : BaseService(std::move(repository)), dispositivos_(std::move(dispositivos)), nomeComputador_(std::move(nomeComputador)) {
    if (!nomeComputador_) nomeComputador_ = [] { return QSysInfo::machineHostName(); };
}

QString PagamentoIntegradoConfigService::getNomeDispositivo(const BaseCentralizadaDto &estado) const {
    // A saved row ends the search even when its name is null, which gives an empty string.
    if (auto config = getFirst()) return config->nomeDispositivo.value_or(QString());
    if (estado.ativada && dispositivos_) {
        for (const auto &d : dispositivos_->getAll())
            if (d.idDispositivo == estado.idDispositivo) return d.nome.value_or(QString());
    }
    return nomeComputador_();
}

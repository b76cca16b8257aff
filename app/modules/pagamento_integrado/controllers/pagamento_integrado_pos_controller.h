#pragma once

#include "app/modules/pagamento_integrado/hub/pagamento_hub_dtos.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_config_service.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/shared/utils/gravacao_em_etapas.h"

#include <QList>
#include <QProperty>

#include <functional>
#include <memory>

// State of the "Pagamento Integrado" settings screen.
class PagamentoIntegradoPOSController {
public:
    PagamentoIntegradoPOSController(std::shared_ptr<IPagamentoIntegradoPOSService> posService,
                                    std::shared_ptr<IPagamentoIntegradoConfigService> configService,
                                    std::function<BaseCentralizadaDto()> estadoNuvem);

    QProperty<bool> isLoading{false};
    QProperty<QList<PagamentoIntegradoPOSDto>> aplicativos;
    QProperty<QString> nomeDispositivo;

    // Throws the failure after clearing isLoading.
    void load();
    // Stores the linked app under the name chosen and lists it.
    PagamentoIntegradoPOSDto adicionaNovoPOS(const POSHubDto &pos, const QString &nome);
    void deleteRecord(const PagamentoIntegradoPOSDto &record);
    // The two above and the device's name in steps: the cloud and the file
    // from a worker, the list after.
    GravacaoEmEtapas novoPOS(const POSHubDto &pos, const QString &nome);
    GravacaoEmEtapas exclusao(const PagamentoIntegradoPOSDto &record);
    GravacaoEmEtapas nomeDoDispositivo(const QString &nome);
    // Stores the device name (trimmed), creating the settings row when missing.
    void salvarNomeDispositivo(const QString &nome);
    QString toString() const;

private:
    std::shared_ptr<IPagamentoIntegradoPOSService> posService_;
    std::shared_ptr<IPagamentoIntegradoConfigService> configService_;
    std::function<BaseCentralizadaDto()> estadoNuvem_;
};

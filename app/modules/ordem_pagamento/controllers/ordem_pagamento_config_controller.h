#pragma once

#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/ordem_pagamento/stores/ordem_pagamento_config_stores.h"

#include <QList>
#include <QProperty>

#include <memory>

// State of the "Ordem de Pagamento" settings screen. vincularPOS and
// desvincularPOS talk to the payment-order service: run them off the UI thread.
class OrdemPagamentoConfigController {
public:
    OrdemPagamentoConfigController(std::shared_ptr<IOrdemPagamentoConfigService> configService,
                                   std::shared_ptr<IOrdemPagamentoConfigPosService> posService)
        : configService_(std::move(configService)), posService_(std::move(posService)) {}

    QProperty<std::shared_ptr<OrdemPagamentoConfigStore>> store{OrdemPagamentoConfigStoreFactory::novo()};  // loaded, not shown
    QProperty<QList<std::shared_ptr<OrdemPagamentoConfigPosStore>>> possVinculados;
    QProperty<bool> isLoading{false};
    bool formChanged() const { return false; }
    bool canDelete() const { return false; }

    void load();
    OrdemPagamentoConfigPosDto vincularPOS(const QString &codigo) { return posService_->vincular(codigo); }
    // Stores the name typed (as typed) and lists the POS.
    void nomear(OrdemPagamentoConfigPosDto pos, const QString &nome);
    void desvincularPOS(const OrdemPagamentoConfigPosDto &pos);
    void removerDaLista(const OrdemPagamentoConfigPosDto &pos);
    QString toString() const;

private:
    std::shared_ptr<IOrdemPagamentoConfigService> configService_;
    std::shared_ptr<IOrdemPagamentoConfigPosService> posService_;
};

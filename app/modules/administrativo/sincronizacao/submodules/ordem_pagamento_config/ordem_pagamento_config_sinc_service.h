#pragma once

// The company's account on the payment-order service and the payment
// terminals linked to it, on the cloud wire and with their sync services.
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/ordem_pagamento/repositories/ordem_pagamento_config_repository_local.h"
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"

class OrdemPagamentoConfigContract : public contrato::Contrato<OrdemPagamentoConfigDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// The terminal's id is written "idPos" and read "idPOS", as the cloud base answers it.
class OrdemPagamentoConfigPosContract : public contrato::Contrato<OrdemPagamentoConfigPosDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

class IOrdemPagamentoConfigSincService : public ICadastroSincService<OrdemPagamentoConfigDto> {};

class OrdemPagamentoConfigSincService : public BaseSincService<OrdemPagamentoConfigDto, OrdemPagamentoConfigContract,
                                                               OrdemPagamentoConfigRepositoryLocal, IOrdemPagamentoConfigSincService> {
public:
    explicit OrdemPagamentoConfigSincService(
        std::shared_ptr<OrdemPagamentoConfigRepositoryLocal> r = std::make_shared<OrdemPagamentoConfigRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("OrdemPagamentoConfig"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configurações da Ordem de Pagamento"); }
};

class OrdemPagamentoConfigPosSincService
    : public BaseSincService<OrdemPagamentoConfigPosDto, OrdemPagamentoConfigPosContract, OrdemPagamentoConfigPosRepositoryLocal,
                             IOrdemPagamentoConfigPosSincService> {
public:
    explicit OrdemPagamentoConfigPosSincService(
        std::shared_ptr<OrdemPagamentoConfigPosRepositoryLocal> r = std::make_shared<OrdemPagamentoConfigPosRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("OrdemPagamentoConfigPos"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configurações da Ordem de Pagamento"); }
};

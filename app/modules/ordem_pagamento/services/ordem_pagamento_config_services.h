#pragma once

#include "app/modules/produto/services/prod_sub_registros_services.h"

#include "app/modules/ordem_pagamento/repositories/ordem_pagamento_config_repository_local.h"
#include "app/shared/repositories/base_service.h"

#include <functional>
#include <memory>

class IOrdemPagamentoConfigService {
public:
    virtual ~IOrdemPagamentoConfigService() = default;
    virtual std::optional<OrdemPagamentoConfigDto> getFirst() const = 0;
};

// The company settings are written by the cloud sync only.
class OrdemPagamentoConfigService : public BaseService<OrdemPagamentoConfigDto, OrdemPagamentoConfigRepositoryLocal>,
                                    public IOrdemPagamentoConfigService {
public:
    explicit OrdemPagamentoConfigService(std::shared_ptr<OrdemPagamentoConfigRepositoryLocal> repository =
                                             std::make_shared<OrdemPagamentoConfigRepositoryLocal>())
        : BaseService(std::move(repository)) {}
    std::optional<OrdemPagamentoConfigDto> getFirst() const override { return BaseService::getFirst(); }

protected:
    bool sincronizaNaNuvem() const override { return false; }
};

// The cloud base's resource of the linked POS apps ("OrdemPagamentoConfigPos"):
// each answers the record as the cloud stored it.
class IOrdemPagamentoConfigPosSincService : public ICadastroSincService<OrdemPagamentoConfigPosDto> {};

class IOrdemPagamentoConfigPosService {
public:
    virtual ~IOrdemPagamentoConfigPosService() = default;
    virtual std::vector<OrdemPagamentoConfigPosDto> getAll() const = 0;
    virtual OrdemPagamentoConfigPosDto saveOrUpdate(OrdemPagamentoConfigPosDto record) = 0;
    // Blocking (network): links the POS of the code on the payment-order
    // service and stores it. "Este POS já foi cadastrado." when it is live here.
    virtual OrdemPagamentoConfigPosDto vincular(const QString &codigoVinculacao) = 0;
    // Blocking (network): the service first, then the soft delete.
    virtual void desvincular(OrdemPagamentoConfigPosDto record) = 0;
    virtual std::optional<OrdemPagamentoConfigPosDto> getBySerial(const QString &serial) const = 0;
};

// Company records: with cloud sync on, every write goes to the cloud base first.
class OrdemPagamentoConfigPosService
    : public BaseService<OrdemPagamentoConfigPosDto, OrdemPagamentoConfigPosRepositoryLocal>,
      public IOrdemPagamentoConfigPosService {
public:
    explicit OrdemPagamentoConfigPosService(
        std::shared_ptr<OrdemPagamentoConfigPosRepositoryLocal> repository =
            std::make_shared<OrdemPagamentoConfigPosRepositoryLocal>(),
        std::shared_ptr<IOrdemPagamentoConfigPosSincService> sinc = nullptr)
        : BaseService(std::move(repository)), sinc_(std::move(sinc)) {}

    std::vector<OrdemPagamentoConfigPosDto> getAll() const override { return BaseService::getAll(); }
    OrdemPagamentoConfigPosDto saveOrUpdate(OrdemPagamentoConfigPosDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }
    OrdemPagamentoConfigPosDto vincular(const QString &codigoVinculacao) override;
    void desvincular(OrdemPagamentoConfigPosDto record) override;
    std::optional<OrdemPagamentoConfigPosDto> getBySerial(const QString &serial) const override {
        return repository().getBySerial(serial);
    }

protected:
    OrdemPagamentoConfigPosDto onPostBaseCentralizada(OrdemPagamentoConfigPosDto record) override;
    OrdemPagamentoConfigPosDto onPutBaseCentralizada(OrdemPagamentoConfigPosDto record) override;
    OrdemPagamentoConfigPosDto onDeleteBaseCentralizada(OrdemPagamentoConfigPosDto record) override;

private:
    IOrdemPagamentoConfigPosSincService &sinc();
    std::shared_ptr<IOrdemPagamentoConfigPosSincService> sinc_;
};

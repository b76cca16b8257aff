#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/repositories/configuracao_ifood_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/i_configuracao_ifood_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <memory>

// Resource "ConfiguracoesIFood" of the central cloud base.
class IConfiguracaoIFoodSincService : public ICadastroSincService<ConfiguracaoIFoodDto> {
public:
    // The cloud's copy of the record.
    virtual std::optional<ConfiguracaoIFoodDto> daNuvem(const QString &id) = 0;
};

// The shop's iFood link, one row, written cloud-first while sync is on. Saving
// starts or stops nothing: the screen and the cloud pull do that afterwards.
class ConfiguracaoIFoodService : public CadastroSincService<ConfiguracaoIFoodDto, ConfiguracaoIFoodRepositoryLocal>,
                                 public IConfiguracaoIFoodService {
    using Base = CadastroSincService<ConfiguracaoIFoodDto, ConfiguracaoIFoodRepositoryLocal>;

public:
    explicit ConfiguracaoIFoodService(std::shared_ptr<ConfiguracaoIFoodRepositoryLocal> repository,
                                      std::shared_ptr<ICadastroSincService<ConfiguracaoIFoodDto>> sinc = nullptr)
        : Base(std::move(repository), std::move(sinc)) {}

    std::optional<ConfiguracaoIFoodDto> getFirst() const override { return Base::getFirst(); }
    std::vector<ConfiguracaoIFoodDto> getAll(Transaction *txn = nullptr) const override;
    ConfiguracaoIFoodDto saveOrUpdate(ConfiguracaoIFoodDto record) override;
    // The local half, on the caller's transaction.
    ConfiguracaoIFoodDto saveOrUpdateInTransaction(ConfiguracaoIFoodDto record, Transaction &txn);
    // The row read straight from the repository, both tokens set and updated
    // there (validated, change time stamped); the cloud copy is not written.
    void updateToken(const QString &accessToken, const QString &refreshToken) override;
    // The cloud's copy is asked for only while cloud sync is on; a failure to
    // reach it counts as no other pair.
    std::optional<std::pair<QString, QString>> parNoLugarDoRecusado(const QString &recusado) override;

    // A disabled link keeps its tokens but names no merchant or catalog.
    static void prepararGravacao(ConfiguracaoIFoodDto &record);
};

/*
 * Stores the settings record and then passes the stored version on to the application state. The
 * storing is inherited from CadastroSincService, while the holder interface keeps this service
 * independent of the class that owns the state. Reading and saving are offered as separate
 * interfaces, so a consumer can ask for just one of them.
 */
#pragma once

#include "app/modules/administrativo/config_mesas_comandas/repositories/config_mesas_comandas_repository_local.h"
#include "app/modules/administrativo/config_mesas_comandas/services/i_config_mesas_comandas_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <functional>

class IConfigMesasComandasSincService : public ICadastroSincService<ConfigMesasComandasDto> {};

// What a save of the settings changes in the application state.
class IConfigMesasComandasHolder {
public:
    virtual ~IConfigMesasComandasHolder() = default;
    virtual void setConfigMesasComandasDto(std::optional<ConfigMesasComandasDto> settings) = 0;
};

class IConfigMesasComandasSaveService {
public:
    virtual ~IConfigMesasComandasSaveService() = default;
    virtual ConfigMesasComandasDto saveOrUpdateConfig(ConfigMesasComandasDto config) = 0;
};

// The settings row, cloud-first while sync is on; every save also reaches
// the application state.
class ConfigMesasComandasService : public CadastroSincService<ConfigMesasComandasDto, ConfigMesasComandasRepositoryLocal>,
                                   public IConfigMesasComandasService,
                                   public IConfigMesasComandasSaveService {
    using Base = CadastroSincService<ConfigMesasComandasDto, ConfigMesasComandasRepositoryLocal>;

public:
    // The repository comes first and has no default; sinc and holder may be left out.
    ConfigMesasComandasService(std::shared_ptr<ConfigMesasComandasRepositoryLocal> repository,
                               std::shared_ptr<ICadastroSincService<ConfigMesasComandasDto>> sinc = nullptr,
                               std::shared_ptr<IConfigMesasComandasHolder> holder = nullptr)
        : Base(std::move(repository), std::move(sinc)), holder_(std::move(holder)) {}

    // The Base:: qualifier matters: an unqualified call would find this same method and recurse
    // without end.
    std::optional<ConfigMesasComandasDto> getFirst() const override { return Base::getFirst(); }
    // The holder is told here, not in the inherited saveOrUpdate, so a caller that needs the
    // application state updated has to save through this method.
    ConfigMesasComandasDto saveOrUpdateConfig(ConfigMesasComandasDto config) override;

private:
    // May be null, in which case a save only stores the record.
    std::shared_ptr<IConfigMesasComandasHolder> holder_;
};

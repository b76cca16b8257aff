#pragma once

#include "app/modules/app_config/repositories/app_config_repository_local.h"
#include "app/modules/app_config/submodule/repositories/app_config_default_uf_repository_local.h"
#include "app/shared/repositories/base_service.h"

#include <nlohmann/json.hpp>

class IAppConfigService {
public:
    virtual ~IAppConfigService() = default;
    // The row with the per-state CPF defaults attached, or nothing.
    virtual std::optional<AppConfigDto> getFirst() const = 0;
    virtual AppConfigDto saveOrUpdate(AppConfigDto record) = 0;
    virtual void saveExibirProdutosPDVEmGrid(bool value) = 0;
    // Posts the company's entry information, with the usage summary as
    // headers, to the account service. Throws "Dados empresa não cadastrado"
    // without a company CPF/CNPJ; HTTP failures pass on.
    virtual void enviarLogApi(const std::optional<QString> &cpfCnpjEmpresa, const nlohmann::ordered_json &deviceInfo);
};

class AppConfigService : public BaseService<AppConfigDto, AppConfigRepositoryLocal>, public IAppConfigService {
public:
    explicit AppConfigService(std::shared_ptr<AppConfigRepositoryLocal> repository = std::make_shared<AppConfigRepositoryLocal>(),
                              std::shared_ptr<AppConfigDefaultUfRepositoryLocal> defaultUfRepository =
                                  std::make_shared<AppConfigDefaultUfRepositoryLocal>())
        : BaseService(std::move(repository)), defaultUfRepository_(std::move(defaultUfRepository)) {}

    std::optional<AppConfigDto> getFirst() const override {
        auto config = BaseService::getFirst();
        if (config) config->appConfigDefaultUfs = defaultUfRepository_->getAll();
        return config;
    }
    AppConfigDto saveOrUpdate(AppConfigDto record) override { return BaseService::saveOrUpdate(std::move(record)); }
    void saveExibirProdutosPDVEmGrid(bool value) override { repository().saveExibirProdutosPDVEmGrid(value); }

protected:
    // Terminal-local choices: never written to the cloud.
    bool sincronizaNaNuvem() const override { return false; }

private:
    std::shared_ptr<AppConfigDefaultUfRepositoryLocal> defaultUfRepository_;
};

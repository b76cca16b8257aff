#pragma once

#include "app/modules/pesagem_automatica/repositories/pesagem_automatica_config_repository.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <optional>

class IPesagemAutomaticaConfigSincService : public ICadastroSincService<PesagemAutomaticaConfigDto> {};

class IPesagemAutomaticaConfigService {
public:
    virtual ~IPesagemAutomaticaConfigService() = default;
    virtual std::optional<PesagemAutomaticaConfigDto> getFirst() const = 0;
    virtual PesagemAutomaticaConfigDto saveOrUpdate(PesagemAutomaticaConfigDto record) = 0;
};

class PesagemAutomaticaConfigService
    : public CadastroSincService<PesagemAutomaticaConfigDto, PesagemAutomaticaConfigRepository>,
      public IPesagemAutomaticaConfigService {
public:
    using CadastroSincService::CadastroSincService;
    std::optional<PesagemAutomaticaConfigDto> getFirst() const override { return BaseService::getFirst(); }
    PesagemAutomaticaConfigDto saveOrUpdate(PesagemAutomaticaConfigDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }
};

/*
 * Offers reading and saving of the settings through a small interface, with the work done by the
 * shared service base.
 */
#pragma once

#include "app/modules/busca_preco/repositories/busca_preco_config_repository.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <optional>

class IBuscaPrecoConfigSincService : public ICadastroSincService<BuscaPrecoConfigDto> {};

class IBuscaPrecoConfigService {
public:
    virtual ~IBuscaPrecoConfigService() = default;
    virtual std::optional<BuscaPrecoConfigDto> getFirst() const = 0;
    virtual BuscaPrecoConfigDto saveOrUpdate(BuscaPrecoConfigDto record) = 0;
};

class BuscaPrecoConfigService : public CadastroSincService<BuscaPrecoConfigDto, BuscaPrecoConfigRepository>,
                                public IBuscaPrecoConfigService {
public:
    using CadastroSincService::CadastroSincService;
    /* The BaseService:: prefix is required here and below: a plain getFirst() would find this
       override and call itself without end. */
    std::optional<BuscaPrecoConfigDto> getFirst() const override { return BaseService::getFirst(); }
    /* The record is taken by value and moved on, so a caller can move its own copy in. */
    BuscaPrecoConfigDto saveOrUpdate(BuscaPrecoConfigDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }
};

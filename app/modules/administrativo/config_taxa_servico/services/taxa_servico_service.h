#pragma once

#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// Resource "taxaServico" of the central cloud base.
class ITaxaServicoSincService : public ICadastroSincService<TaxaServicoDto> {};

class ITaxaServicoService {
public:
    virtual ~ITaxaServicoService() = default;
    virtual std::vector<TaxaServicoDto> getAllTaxas() const = 0;
    virtual TaxaServicoDto saveOrUpdateTaxa(TaxaServicoDto taxa) = 0;
    virtual void deleteTaxa(TaxaServicoDto taxa) = 0;
    virtual std::optional<TaxaServicoDto> getByDescription(const QString &descricao, bool deleted = false) const = 0;
};

// The fee register, written cloud-first while sync is on.
class TaxaServicoService : public CadastroSincService<TaxaServicoDto, TaxaServicoRepositoryLocal>, public ITaxaServicoService {
public:
    using CadastroSincService::CadastroSincService;
    std::vector<TaxaServicoDto> getAllTaxas() const override { return getAll(); }
    TaxaServicoDto saveOrUpdateTaxa(TaxaServicoDto taxa) override {
        // The local rules first, so a refused fee never reaches the cloud.
        repository().validate(taxa);
        return saveOrUpdate(std::move(taxa));
    }
    void deleteTaxa(TaxaServicoDto taxa) override { deleteRecord(std::move(taxa)); }
    std::optional<TaxaServicoDto> getByDescription(const QString &descricao, bool deleted = false) const override {
        return repository().getByDescription(descricao, deleted);
    }
};

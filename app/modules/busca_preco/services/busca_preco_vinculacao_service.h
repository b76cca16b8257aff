/*
 * Joins the link request with the storage of linked devices. Callers first ask vincularBuscaPreco
 * for a record, may complete it with a device name, and then pass it to saveOrUpdate. The shared
 * base does the storing, listing and deleting, while the request depends on the context kept here.
 */
#pragma once

#include "app/modules/busca_preco/repositories/busca_preco_vinculacao_repository.h"
#include "app/modules/busca_preco/services/vinculacao_aplicativo.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

class IBuscaPrecoVinculacaoSincService : public ICadastroSincService<BuscaPrecoVinculacaoDto> {};

class IBuscaPrecoService {
public:
    virtual ~IBuscaPrecoService() = default;
    // A new, unsaved link carrying the service's link id.
    virtual BuscaPrecoVinculacaoDto vincularBuscaPreco(const QString &codigo) = 0;
    // This and the next two methods repeat operations of the shared base, so callers can work with
    // the interface alone.
    virtual std::vector<BuscaPrecoVinculacaoDto> getAll() const = 0;
    virtual BuscaPrecoVinculacaoDto saveOrUpdate(BuscaPrecoVinculacaoDto record) = 0;
    virtual void deleteRecord(BuscaPrecoVinculacaoDto record) = 0;
};

class BuscaPrecoVinculacaoService : public CadastroSincService<BuscaPrecoVinculacaoDto, BuscaPrecoVinculacaoRepository>,
                                    public IBuscaPrecoService {
public:
    // The repository and the sync service go to the base; only the context stays in this class,
    // for vincularBuscaPreco.
    BuscaPrecoVinculacaoService(std::shared_ptr<BuscaPrecoVinculacaoRepository> repository,
                                std::shared_ptr<IBuscaPrecoVinculacaoSincService> sinc, VinculacaoKdsContexto contexto)
        : CadastroSincService(std::move(repository), std::move(sinc)), contexto_(std::move(contexto)) {}

    BuscaPrecoVinculacaoDto vincularBuscaPreco(const QString &codigo) override;
    std::vector<BuscaPrecoVinculacaoDto> getAll() const override { return BaseService::getAll(); }
    BuscaPrecoVinculacaoDto saveOrUpdate(BuscaPrecoVinculacaoDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }
    void deleteRecord(BuscaPrecoVinculacaoDto record) override { BaseService::deleteRecord(std::move(record)); }

protected:
    // A price-checker removal reaches only this database.
    BuscaPrecoVinculacaoDto onDeleteBaseCentralizada(BuscaPrecoVinculacaoDto record) override { return record; }

private:
    // Its callables may be unset, so the code that uses them tests each one before calling it.
    VinculacaoKdsContexto contexto_;
};

#pragma once

#include "app/modules/pesagem_automatica/repositories/pesagem_automatica_vinculacao_repository.h"
#include "app/modules/busca_preco/services/vinculacao_aplicativo.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

class IPesagemAutomaticaVinculacaoSincService : public ICadastroSincService<PesagemAutomaticaVinculacaoDto> {};

class IPesagemAutomaticaService {
public:
    virtual ~IPesagemAutomaticaService() = default;
    // A new, unsaved link carrying the service's link id.
    virtual PesagemAutomaticaVinculacaoDto vincularPesagemAutomatica(const QString &codigo) = 0;
    virtual std::vector<PesagemAutomaticaVinculacaoDto> getAll() const = 0;
    virtual PesagemAutomaticaVinculacaoDto saveOrUpdate(PesagemAutomaticaVinculacaoDto record) = 0;
    virtual void deleteRecord(PesagemAutomaticaVinculacaoDto record) = 0;
};

// A removal travels to the cloud as a PUT of the deleted record.
class PesagemAutomaticaVinculacaoService : public CadastroSincService<PesagemAutomaticaVinculacaoDto, PesagemAutomaticaVinculacaoRepository>,
                                    public IPesagemAutomaticaService {
public:
    PesagemAutomaticaVinculacaoService(std::shared_ptr<PesagemAutomaticaVinculacaoRepository> repository,
                                std::shared_ptr<IPesagemAutomaticaVinculacaoSincService> sinc, VinculacaoKdsContexto contexto)
        : CadastroSincService(std::move(repository), std::move(sinc)), contexto_(std::move(contexto)) {}

    PesagemAutomaticaVinculacaoDto vincularPesagemAutomatica(const QString &codigo) override;
    std::vector<PesagemAutomaticaVinculacaoDto> getAll() const override { return BaseService::getAll(); }
    PesagemAutomaticaVinculacaoDto saveOrUpdate(PesagemAutomaticaVinculacaoDto record) override {
        return BaseService::saveOrUpdate(std::move(record));
    }
    void deleteRecord(PesagemAutomaticaVinculacaoDto record) override { BaseService::deleteRecord(std::move(record)); }

private:
    VinculacaoKdsContexto contexto_;
};

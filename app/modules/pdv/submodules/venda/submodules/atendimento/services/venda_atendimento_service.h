#pragma once

#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/repositories/venda_atendimento_repository.h"
#include "app/shared/repositories/base_service.h"

// What the cloud base answers about services (resource "vendaAtendimento").
class IVendaAtendimentoSincService {
public:
    virtual ~IVendaAtendimentoSincService() = default;
    virtual bool existsAtendimentoAberto() = 0;
    virtual bool existsAtendimentoAbertoEmMesaOuComanda() = 0;
    virtual bool verificaIdentificadorDisponivel(const QString &identificador) = 0;
    // PATCH of the resource; answers the records as the cloud stored them.
    virtual std::vector<VendaAtendimentoDto> updatePatch(const JsonPatchDocument &document) = 0;
    // The service as the cloud holds it (GET of the resource); none when it has none.
    virtual std::optional<VendaAtendimentoDto> lerDaNuvem(const QString & /*id*/) {
        throw AppException(QStringLiteral("Não foi possível consultar o atendimento na nuvem."));
    }
};

class IVendaAtendimentoService {
public:
    virtual ~IVendaAtendimentoService() = default;
    virtual std::shared_ptr<VendaStore> montarVendaComAtendimento(const std::optional<QString> &idMesa,
                                                                  const std::optional<QString> &idComanda,
                                                                  const QString &identificador) = 0;
    virtual bool existsAtendimentoAberto() = 0;
    virtual bool existsAtendimentoAbertoEmMesaOuComanda() = 0;
    virtual bool verificaIdentificadorDisponivelAtendimentoAvulso(const QString &identificador) = 0;
    virtual VendaAtendimentoDto updateEmFechamento(VendaAtendimentoDto record) = 0;
};

// Service records travel with their sale through the change queue; only the
// closing flag goes to the cloud on its own, as a partial update.
class VendaAtendimentoService : public BaseService<VendaAtendimentoRegistro, VendaAtendimentoRepository>,
                                public IVendaAtendimentoService {
public:
    VendaAtendimentoService(std::shared_ptr<VendaAtendimentoRepository> repository,
                            std::shared_ptr<IVendaAtendimentoSincService> sinc,
                            std::shared_ptr<ITaxaServicoRepositoryLocal> taxas)
        : BaseService(std::move(repository)), sinc_(std::move(sinc)), taxas_(std::move(taxas)) {}

    std::shared_ptr<VendaStore> montarVendaComAtendimento(const std::optional<QString> &idMesa,
                                                          const std::optional<QString> &idComanda,
                                                          const QString &identificador) override;
    bool existsAtendimentoAberto() override;
    bool existsAtendimentoAbertoEmMesaOuComanda() override;
    bool verificaIdentificadorDisponivelAtendimentoAvulso(const QString &identificador) override;
    VendaAtendimentoDto updateEmFechamento(VendaAtendimentoDto record) override;

protected:
    bool sincronizaNaNuvem() const override { return false; }

private:
    // The cloud, when sync is on and the machine online; none when sync is off.
    IVendaAtendimentoSincService *nuvem() const;

    std::shared_ptr<IVendaAtendimentoSincService> sinc_;
    std::shared_ptr<ITaxaServicoRepositoryLocal> taxas_;
};

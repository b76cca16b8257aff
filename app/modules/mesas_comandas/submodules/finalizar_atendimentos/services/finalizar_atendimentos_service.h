#pragma once

#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/repositories/finalizar_atendimentos_repository.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <functional>
#include <memory>
#include <vector>

class IVendaService;
class IMesaComandaService;

// Merges several tabs and loose services into one sale for the counter, or
// deletes them together when they are worth nothing.
class IFinalizarAtendimentosService {
public:
    // Runs the cloud's part of a finalising (the checks of the services with
    // the cloud, the deletions of tabs worth nothing; no store touched there): the screen's runs it on a worker
    // behind its progress. Empty: it runs where it is called.
    using NaNuvem = std::function<void(const std::function<void()> &)>;

    virtual ~IFinalizarAtendimentosService() = default;
    virtual std::vector<FinalizacaoAtendimentoDto> getAtendimentosByIdentificador(const QString &texto) = 0;
    virtual void finalizarAtendimentosSemItens(const std::vector<FinalizacaoAtendimentoDto> &atendimentos,
                                               const NaNuvem &naNuvem = {}) = 0;
    virtual VendaPtr finalizarAtendimentos(const std::vector<FinalizacaoAtendimentoDto> &atendimentos,
                                           const NaNuvem &naNuvem = {}) = 0;
};

class FinalizarAtendimentosService : public IFinalizarAtendimentosService {
public:
    FinalizarAtendimentosService(std::shared_ptr<IFinalizarAtendimentosRepository> repository,
                                 std::shared_ptr<IVendaService> vendaService,
                                 std::shared_ptr<IMesaComandaService> mesaComandaService)
        : repository_(std::move(repository)), vendaService_(std::move(vendaService)),
          mesaComandaService_(std::move(mesaComandaService)) {}

    std::vector<FinalizacaoAtendimentoDto> getAtendimentosByIdentificador(const QString &texto) override {
        return repository_->getAtendimentosByIdentificador(texto);
    }
    void finalizarAtendimentosSemItens(const std::vector<FinalizacaoAtendimentoDto> &atendimentos,
                                       const NaNuvem &naNuvem = {}) override;
    VendaPtr finalizarAtendimentos(const std::vector<FinalizacaoAtendimentoDto> &atendimentos,
                                   const NaNuvem &naNuvem = {}) override;

    static constexpr const char *kIdentificadorFinalizacao = "Finalização de atendimentos";

private:
    std::vector<VendaDto> carregarVendas(const std::vector<FinalizacaoAtendimentoDto> &atendimentos) const;

    std::shared_ptr<IFinalizarAtendimentosRepository> repository_;
    std::shared_ptr<IVendaService> vendaService_;
    std::shared_ptr<IMesaComandaService> mesaComandaService_;
};

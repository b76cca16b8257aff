#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/config_mesas_comandas_dto.h"
#include "app/modules/administrativo/config_mesas_comandas/repositories/mesa_comanda_config_repository_local.h"
#include "app/modules/administrativo/config_mesas_comandas/services/mesa_comanda_config_service.h"
#include "app/modules/mesas_comandas/repositories/mesa_comanda_repository.h"
#include "app/modules/mesas_comandas/services/mesa_comanda_nuvem.h"
#include "app/modules/pdv/submodules/venda/services/transferencias_nao_confirmadas.h"
#include "app/modules/pdv/submodules/venda/services/venda_sinc_service.h"
#include "app/modules/mesas_comandas/stores/mesa_comanda_store.h"
#include "app/modules/ordem_pagamento/dtos/ordem_pagamento_config_dto.h"

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class IVendaRepositoryLocal;
class IVendaAtendimentoService;
class IOrdemPagamentoApiService;
class IVendaService;
class IOrdemPagamentoConfigPosService;

using ConfirmarReabertura = std::function<bool(const VendaDto &)>;
using ConfirmarFechamento = std::function<bool()>;
using EscolherPosOrdemPagamento =
    std::function<std::optional<OrdemPagamentoConfigPosDto>(const std::vector<OrdemPagamentoConfigPosDto> &)>;
using AoCriarOrdemPagamento = std::function<void(const VendaOrdemPagamentoDto &)>;

// What a check with the cloud is asked about, taken from the screen's stores
// on the screen's thread (registrosDe): the card's table, the service and the
// sale, and the sales and tables whose unsettled moves are settled first.
struct RegistrosConferencia {
    std::optional<MesaConfigDto> mesa;
    std::optional<VendaAtendimentoDto> atendimento;
    std::optional<VendaDto> venda;
    QStringList idsVenda;
    QStringList idsMesa;
    // Without a card: the sale's table as stored here, read with the check
    // (a table another terminal blocked or opened meanwhile is seen too).
    bool mesaDaVenda = false;
};

// What the check found, off the screen's thread: the copies shown were
// current, or the cloud's newer ones (stored here already) to show instead,
// with the failure to tell once they are shown.
struct ConferenciaNuvem {
    bool atual = true;
    std::optional<VendaAtendimentoDto> atendimento;
    std::optional<MesaConfigDto> mesa;
    std::optional<VendaDto> venda;
    std::optional<QString> falha;
    // This terminal's own moves whose answer was lost, found stored in the
    // cloud as they were settled: what made the copies stale.
    std::vector<VendaTransferenciaPendenteDto> transferencias;
};

// The board's rows, its version checks with the cloud base and the closing
// and reopening of a service's bill with its payment orders.
class IMesaComandaService {
public:
    virtual ~IMesaComandaService() = default;
    virtual std::vector<MesaComandaDto> load() = 0;
    virtual std::optional<MesaComandaDto> getById(const QString &idAtendimento) = 0;
    virtual std::vector<MesaComandaDto> getByIds(const QStringList &idsAtendimento) = 0;
    virtual std::optional<VendaDto> getVendaById(const std::optional<QString> &idVenda) = 0;
    virtual MesaConfigDto atualizarMesa(MesaConfigDto mesa) = 0;
    virtual bool validarVersoesCloud(const std::optional<VendaAtendimentoDto> &atendimento,
                                     const std::optional<MesaConfigDto> &mesa, const std::optional<VendaDto> &venda) = 0;
    virtual std::tuple<std::optional<VendaAtendimentoDto>, std::optional<MesaConfigDto>, std::optional<VendaDto>>
    buscarVersoesAtualizadasCloud(const std::optional<VendaAtendimentoDto> &atendimento,
                                  const std::optional<MesaConfigDto> &mesa, const std::optional<VendaDto> &venda) = 0;
    // conferirNaNuvem over the stores, then aplicarConferencia: all on the
    // calling thread.
    virtual void validarComCloud(MesaComandaStore *card, const AtendimentoPtr &atendimento = nullptr,
                                 const VendaPtr &venda = nullptr);
    // The check split for a screen that waits on it: the records taken on the
    // screen's thread; the cloud asked from any thread (settling the unsettled
    // moves of these services, the versions, the newer copies stored here);
    // the stores refreshed on the screen's thread, which then raises the
    // failure found ("A mesa foi bloqueada por outro dispositivo.", ...).
    static RegistrosConferencia registrosDe(MesaComandaStore *card, const AtendimentoPtr &atendimento, const VendaPtr &venda);
    // The same from records (any thread): the card's table and what the card
    // names (its sale's id), the service and the sale.
    static RegistrosConferencia registrosDe(const std::optional<MesaConfigDto> &mesa, const std::optional<QString> &idVendaDoCard,
                                            std::optional<VendaAtendimentoDto> atendimento, std::optional<VendaDto> venda);
    virtual ConferenciaNuvem conferirNaNuvem(RegistrosConferencia registros);
    static void aplicarConferencia(MesaComandaStore *card, const AtendimentoPtr &atendimento, const VendaPtr &venda,
                                   const ConferenciaNuvem &conferencia);
    // This terminal's unsettled moves (any thread): whether there is one, and
    // settling every one (the moves the cloud held come back, their sales
    // stored here and handed to the open screens).
    virtual bool temTransferenciasPendentes() { return false; }
    virtual std::vector<VendaTransferenciaPendenteDto> conferirTransferenciasPendentes() { return {}; }
    // The record already carries the wanted closing flag; none when the user declined.
    virtual std::optional<VendaAtendimentoDto> updateEmFechamento(VendaAtendimentoDto record, ConfirmarReabertura reabrir,
                                                                  ConfirmarFechamento fechar, EscolherPosOrdemPagamento pos,
                                                                  AoCriarOrdemPagamento onOrdemPagamentoCompleted = {}) = 0;
    // Before a service is written from the live sale: validarComCloud over
    // it and its card (without one, its table's); true when it was current,
    // false when the live sale was refreshed from the cloud instead and is
    // not to be written.
    bool conferirAntesDeGravar(const VendaPtr &venda, MesaComandaStore *card = nullptr);
    // The same split: registrosAntesDeGravar on the screen's thread, then
    // conferirNaNuvem anywhere, then aplicarAntesDeGravar on the screen's
    // thread (true: the live sale was current).
    static RegistrosConferencia registrosAntesDeGravar(const VendaPtr &venda, MesaComandaStore *card = nullptr);
    static bool aplicarAntesDeGravar(const VendaPtr &venda, MesaComandaStore *card, const ConferenciaNuvem &conferencia);
};

class MesaComandaService : public IMesaComandaService {
public:
    struct Dependencias {
        std::shared_ptr<IMesaComandaRepository> repository;
        std::shared_ptr<IVendaRepositoryLocal> vendaRepository;
        std::shared_ptr<IVendaAtendimentoService> vendaAtendimentoService;
        std::shared_ptr<IOrdemPagamentoApiService> ordemPagamentoApiService;
        std::shared_ptr<IVendaService> vendaService;
        std::shared_ptr<IOrdemPagamentoConfigPosService> ordemPagamentoConfigPosService;
        std::shared_ptr<IMesaConfigService> mesaConfigService;
        std::shared_ptr<MesaConfigRepositoryLocal> mesaConfigRepository = std::make_shared<MesaConfigRepositoryLocal>();
        std::shared_ptr<IMesaComandaNuvem> nuvem = std::make_shared<MesaComandaNuvemAusente>();
        // The sale by id and its preparation before it is stored here.
        std::shared_ptr<IVendaSincService> vendaSinc = std::make_shared<VendaSincServiceAusente>();
        std::function<std::optional<ConfigMesasComandasDto>()> configMesasComandas;
        std::function<bool()> cloudAtivada;
    };
    explicit MesaComandaService(Dependencias d);

    std::vector<MesaComandaDto> load() override;
    std::optional<MesaComandaDto> getById(const QString &idAtendimento) override;
    std::vector<MesaComandaDto> getByIds(const QStringList &idsAtendimento) override;
    std::optional<VendaDto> getVendaById(const std::optional<QString> &idVenda) override;
    MesaConfigDto atualizarMesa(MesaConfigDto mesa) override;
    bool validarVersoesCloud(const std::optional<VendaAtendimentoDto> &atendimento, const std::optional<MesaConfigDto> &mesa,
                             const std::optional<VendaDto> &venda) override;
    std::tuple<std::optional<VendaAtendimentoDto>, std::optional<MesaConfigDto>, std::optional<VendaDto>>
    buscarVersoesAtualizadasCloud(const std::optional<VendaAtendimentoDto> &atendimento,
                                  const std::optional<MesaConfigDto> &mesa, const std::optional<VendaDto> &venda) override;
    ConferenciaNuvem conferirNaNuvem(RegistrosConferencia registros) override;
    bool temTransferenciasPendentes() override;
    std::vector<VendaTransferenciaPendenteDto> conferirTransferenciasPendentes() override;
    std::optional<VendaAtendimentoDto> updateEmFechamento(VendaAtendimentoDto record, ConfirmarReabertura reabrir,
                                                          ConfirmarFechamento fechar, EscolherPosOrdemPagamento pos,
                                                          AoCriarOrdemPagamento onOrdemPagamentoCompleted = {}) override;

private:
    std::vector<MesaComandaDto> consultar(const std::optional<QStringList> &ids);
    // The sale as it stands now, here or, newer, in the cloud: a wait on the
    // network may have let another terminal change it.
    std::optional<VendaDto> vendaAtual(const std::optional<QString> &idVenda);
    Dependencias d_;
    // Moves of these services whose cloud answer was lost, settled before any check.
    TransferenciasNaoConfirmadas pendentes_;
};

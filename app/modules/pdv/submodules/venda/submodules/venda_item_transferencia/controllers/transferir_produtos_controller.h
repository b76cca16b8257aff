#pragma once

#include "app/modules/mesas_comandas/stores/mesa_comanda_store.h"
#include "app/modules/pdv/submodules/venda/services/venda_transferencia_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/stores/venda_transferencia_store.h"

#include <QProperty>

#include <functional>
#include <memory>
#include <vector>

class IMesaComandaService;

// Drives the move dialog: the lines of the source sale, the destinations on
// offer (never the source itself, a blocked table or a bill being closed) and
// the move. One instance lives as long as the counter's module, so each
// opening resets what it shows. A move found stale (the source changed on
// another terminal, or an earlier move was confirmed late) reloads the lines
// from the source as stored now, or clears them when it is gone.
class TransferirProdutosController {
public:
    // The move: the lines, the destination chosen and the check with the cloud
    // it runs before reading them (VendaTransferenciaService::transferirItens).
    using TransferirItens = std::function<void(std::vector<ItemTransferencia>, const DestinoTransferencia &,
                                               const VendaTransferenciaService::ConferirComNuvem &)>;
    // The board's service as it is at each opening: none while the board is not started.
    using ObterMesaComandaService = std::function<std::shared_ptr<IMesaComandaService>()>;
    TransferirProdutosController(TransferirItens transferir, std::shared_ptr<IMesaComandaService> mesaComandaService);
    TransferirProdutosController(TransferirItens transferir, ObterMesaComandaService mesaComandaService);
    ~TransferirProdutosController();

    QProperty<int> indexPage{0};
    QProperty<std::shared_ptr<VendaTransferenciaStore>> transferencia;
    QProperty<bool> isLoading{false};
    QProperty<std::vector<MesaComandaPtr>> mesasComandas;

    void load(const VendaDto &venda);
    // The move at once, on this thread: prepararTransferencia, its work, and
    // the reload of a stale selection.
    void transferirProdutos();
    // The move of the selection as it stands, to be run off the screen's
    // thread (it touches no store): the check of both services with the
    // cloud, the move itself and its post. Refuses an incomplete selection
    // at once. A stale source (TransferenciaDesatualizadaException) is to be
    // followed by recarregarOrigem on the screen's thread.
    std::function<void()> prepararTransferencia();
    void recarregarOrigem();
    void setIndexPage(int i) { indexPage = i; }
    void setIsLoading(bool v) { isLoading = v; }

private:
    void trocarDestinos(std::vector<MesaComandaPtr> novos);
    // Before the move: the source and the destination checked with the cloud
    // as the board checks its cards; a source changed since it was loaded
    // refuses the move (TransferenciaDesatualizadaException). Answers the
    // destination as it stands now.
    static MesaComandaDto conferirComANuvem(IMesaComandaService &mesas, const QString &idOrigem, int versaoOrigem,
                                           const MesaComandaDto &destino);
    static DestinoTransferencia destinoDe(const MesaComandaDto &destino);
    // After a stale move: the source read again (none left: no lines).
    void recarregar(const QString &idOrigem);
    TransferirItens transferir_;
    ObterMesaComandaService mesaComandaService_;
    int versaoOrigem_ = 0;
    QString idOrigem_;
};

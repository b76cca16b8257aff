#pragma once

#include "app/modules/pdv/submodules/venda/services/venda_sinc_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_transferencia_pendente_repository_local.h"

#include <chrono>
#include <memory>
#include <vector>

// A move whose answer never came, not found in the cloud yet while the cloud
// may still be writing it: it is neither stored here nor forgotten.
class TransferenciaEmGravacaoException : public AppException {
public:
    using AppException::AppException;
};

// Moves of items between services whose cloud answer was lost, kept in the
// shop's file until they are settled: the cloud is asked for both sales and,
// when its destination holds the moved lines, both are stored here as the
// cloud holds them (and handed to the open screens); when it does not, the
// move is forgotten. Whatever touches one of those services settles it first,
// so no stale copy of them is saved, moved or closed.
class TransferenciasNaoConfirmadas {
public:
    explicit TransferenciasNaoConfirmadas(
        std::shared_ptr<IVendaSincService> sinc,
        std::shared_ptr<VendaTransferenciaPendenteRepositoryLocal> pendentes = std::make_shared<VendaTransferenciaPendenteRepositoryLocal>());

    // Kept before the move is posted: until it is stored here the cloud may
    // hold it, whatever the answer.
    void guardar(VendaTransferenciaPendenteDto &pendente);
    // The move stored here (on the transaction that stores it) or known not
    // to be in the cloud: settled.
    void concluirInTransaction(const VendaTransferenciaPendenteDto &pendente, Transaction &txn);
    void concluir(const VendaTransferenciaPendenteDto &pendente);

    // Settles one move; true when the cloud held it (both sales are then
    // stored here). Throws a Portuguese message, the move kept, when the
    // cloud cannot be asked. A move the cloud does not hold is forgotten once
    // the cloud is done with it: right after its post was answered
    // (`respondida`: a failure of the cloud's own), or once kEsperaGravacao
    // has passed since it was posted; before that the cloud may still be
    // writing it (the answer lost on the way, a time-out), so it is kept and
    // TransferenciaEmGravacaoException tells to wait.
    bool conferir(const VendaTransferenciaPendenteDto &pendente, bool respondida = false);
    // Settles every unsettled move whose origin or destination is one of
    // these sales or tables; answers those the cloud held. The first that
    // cannot be settled stops it with its message.
    std::vector<VendaTransferenciaPendenteDto> conferir(const QStringList &idsVenda, const QStringList &idsMesa);
    // Whether this terminal has an unsettled move; settling every one (those
    // that cannot be settled now stay, each for the next use of its services).
    bool existe() const;
    std::vector<VendaTransferenciaPendenteDto> conferirTodas();

    static constexpr std::chrono::seconds kEsperaGravacao{60};
    // The wait before a move not found is forgotten (0: kEsperaGravacao); for tests.
    static void setEsperaParaTeste(std::chrono::milliseconds espera);

private:
    std::shared_ptr<IVendaSincService> sinc_;
    std::shared_ptr<VendaTransferenciaPendenteRepositoryLocal> pendentes_;
};

#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/database/database.h"
#include "app/shared/utils/json_patch_document.h"

#include <memory>

// What the sale service needs of the cloud sync of sales and of the item
// transfers of tables and tabs; their owners supply the real ones (the wire
// form of a sale, the "vendas", "finalizarAtendimentos" and
// "vendaTransferencia" resources). Every call runs before the local
// transaction opens and throws on any failure.
class IVendaSincService {
public:
    virtual ~IVendaSincService() = default;
    // POST / PUT of the sale on "vendas"; answers the sale the cloud stored.
    virtual VendaDto post(const VendaDto &venda) = 0;
    virtual VendaDto put(const VendaDto &venda) = 0;
    // PATCH on "vendas"; answers the changed sales.
    virtual std::vector<VendaDto> updatePatch(const JsonPatchDocument &documento) = 0;
    // POST on "finalizarAtendimentos"; the answer is not used.
    virtual void postFinalizarAtendimentos(const FinalizarAtendimentos &finalizacao) = 0;
    // POST on "vendaTransferencia"; answers the origin and the destination
    // as the cloud stored them, or nothing when the answer lacks either.
    virtual std::optional<std::pair<VendaDto, VendaDto>> postVendaTransferencia(const VendaDto &origem, const VendaDto &destino,
                                                                              const QString &idDispositivo) = 0;
    // The cloud copy of one sale, read before a stale copy here is refreshed.
    virtual std::optional<VendaDto> getById(const QString & /*idVenda*/) { return std::nullopt; }
    // Prepares a pulled sale before it is stored here: what it points at is
    // fetched first; refuses while this sale still waits in the send queue.
    virtual VendaDto antesDeSalvar(VendaDto venda) { return venda; }
    // Stores here a sale read from the cloud and prepared, as a pull stores
    // it: over the row here (or new), with the transfer records its lines
    // carry; on the open transaction, if one is open. A copy older than the
    // stored one leaves it alone, and `venda` becomes the stored sale.
    virtual void gravarDaNuvem(VendaDto & /*venda*/) {
        throw AppException(QStringLiteral("A gravação de vendas da nuvem não está disponível nesta versão."));
    }
    // Hands a sale stored from the cloud to the open screens, as a pull does.
    virtual void avisarGravadaDaNuvem(const VendaDto & /*venda*/) {}
    // Before a sale is numbered here: after a repair that could not count the
    // sales lost, the cloud's copy is asked for this device's highest number
    // first (nothing to do otherwise). Never on the screen's thread nor inside
    // a transaction; never throws: where the cloud cannot answer the sale is
    // numbered as the repair said, and the sync asks until it does.
    virtual void antesDeNumerar() {}
};

// Stand-in until the sync contracts of sales are installed: no cloud write
// is ever reported as done.
class VendaSincServiceAusente : public IVendaSincService {
public:
    VendaDto post(const VendaDto &) override { throw indisponivel(); }
    VendaDto put(const VendaDto &) override { throw indisponivel(); }
    std::vector<VendaDto> updatePatch(const JsonPatchDocument &) override { throw indisponivel(); }
    void postFinalizarAtendimentos(const FinalizarAtendimentos &) override { throw indisponivel(); }
    std::optional<std::pair<VendaDto, VendaDto>> postVendaTransferencia(const VendaDto &, const VendaDto &,
                                                                      const QString &) override {
        throw indisponivel();
    }
    // Nothing to read: the cloud never holds a newer copy.
    std::optional<VendaDto> getById(const QString &) override { return std::nullopt; }
    VendaDto antesDeSalvar(VendaDto venda) override { return venda; }

private:
    static AppException indisponivel() {
        return AppException(QStringLiteral("A gravação de vendas na nuvem não está disponível nesta versão."));
    }
};

// Writer of item-transfer records (table venda_item_transferencia).
class IVendaItemTransferenciaGravacao {
public:
    virtual ~IVendaItemTransferenciaGravacao() = default;
    virtual void saveInTransaction(VendaItemTransferenciaDto &registro, Transaction &txn) = 0;
};

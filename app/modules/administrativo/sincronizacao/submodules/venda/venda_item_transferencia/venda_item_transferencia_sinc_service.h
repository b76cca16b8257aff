/*
 * Connects the transfer records to the generic sync service. The repository class has no virtual
 * methods: it is handed to BaseSincService as a template parameter, so its method names and
 * signatures are the contract that the base compiles against. The service adds the resource name,
 * the description and an initial upload that does nothing.
 */
#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_item_transferencia/venda_item_transferencia_contract.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"

// The item-move table in the shape the generic sync service uses.
class VendaItemTransferenciaSincRepositorio {
public:
    // The default builds a local repository of its own; passing one in lets it be shared or
    // replaced.
    explicit VendaItemTransferenciaSincRepositorio(
        std::shared_ptr<VendaItemTransferenciaRepositoryLocal> r = std::make_shared<VendaItemTransferenciaRepositoryLocal>())
        : transferencias_(std::move(r)) {}
    // Taken from the local repository, so helpers that receive a table name follow it. The SQL
    // written out in deleteAll and getAll names the table itself.
    QString getTableName() const { return VendaItemTransferenciaRepositoryLocal::getTableName(); }
    std::optional<VendaItemTransferenciaDto> getById(const std::optional<QString> &id, bool = false) const;
    bool dataExists(const std::optional<QString> &id) const;
    // The flag is accepted for the shape the base expects, but the implementation ignores it. It
    // returns the record's id, or an empty string when there is none.
    QString save(VendaItemTransferenciaDto &registro, bool isSincronizacao = false);
    void update(VendaItemTransferenciaDto &registro);
    void deleteAll();
    void saveInBatch(const std::vector<VendaItemTransferenciaDto> &registros, Batch &batch);
    int getNumberOfRows(bool deleted) const;
    std::vector<VendaItemTransferenciaDto> getAll(const QueryOptions<VendaItemTransferenciaDto> &o) const;

private:
    std::shared_ptr<VendaItemTransferenciaRepositoryLocal> transferencias_;
};

// Adds no methods; it gives this service an interface type of its own.
class IVendaItemTransferenciaSincService : public ICadastroSincService<VendaItemTransferenciaDto> {};

// Moves of lines between tables and tabs; the whole upload leaves them out
// (they travel inside their lines).
class VendaItemTransferenciaSincService
    : public BaseSincService<VendaItemTransferenciaDto, VendaItemTransferenciaContract, VendaItemTransferenciaSincRepositorio,
                             IVendaItemTransferenciaSincService> {
public:
    explicit VendaItemTransferenciaSincService(
        std::shared_ptr<VendaItemTransferenciaSincRepositorio> r = std::make_shared<VendaItemTransferenciaSincRepositorio>())
        : BaseSincService(std::move(r)) {}
    // The path of this resource in the cloud, so it has to match the service's spelling exactly.
    QString endPoint() const override { return QStringLiteral("VendaItensTransferencia"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("transferência de itens"); }
    // Deliberately empty: sending the moves here as well would repeat what already goes up nested
    // in the sales.
    void enviarCargaInicial(LoadingDialogController &) override {}
};

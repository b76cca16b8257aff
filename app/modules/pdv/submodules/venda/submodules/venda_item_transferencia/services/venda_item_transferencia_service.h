/*
 * Offers read access to the records of moved lines behind an interface, so that callers need not
 * know the repository. Both lookups go straight to it and add no rule of their own.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"

#include <memory>

// The records of moved item lines; no operation of its own beyond reading.
class IVendaItemTransferenciaService {
public:
    virtual ~IVendaItemTransferenciaService() = default;
    // Empty when the line was not moved; with the local repository, deleted records are left out.
    virtual std::vector<VendaItemTransferenciaDto> getByIdVendaItem(const QString &idVendaItem) const = 0;
    virtual std::optional<VendaItemTransferenciaDto> getById(const QString &id) const = 0;
};

class VendaItemTransferenciaService : public IVendaItemTransferenciaService {
public:
    // The default builds a private repository; the module's binds pass the shared one instead.
    explicit VendaItemTransferenciaService(std::shared_ptr<IVendaItemTransferenciaRepositoryLocal> repository =
                                               std::make_shared<VendaItemTransferenciaRepositoryLocal>())
        : repository_(std::move(repository)) {}
    std::vector<VendaItemTransferenciaDto> getByIdVendaItem(const QString &idVendaItem) const override {
        return repository_->getByIdVendaItem(idVendaItem);
    }
    std::optional<VendaItemTransferenciaDto> getById(const QString &id) const override { return repository_->getById(id); }

private:
    // Must not be null, as both lookups dereference it without a test.
    std::shared_ptr<IVendaItemTransferenciaRepositoryLocal> repository_;
};

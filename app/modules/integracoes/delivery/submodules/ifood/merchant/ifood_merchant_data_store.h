#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/merchant/merchant_ifood_service.h"

#include <QObject>
#include <QProperty>

#include <exception>
#include <functional>
#include <memory>

// What the factory reads of one store; plain data, made on a worker.
struct IFoodMerchantDados {
    MerchantIFood merchant;
    std::optional<MerchantIFoodDetail> details;
    std::vector<MerchantIFoodStatus> status;
};

// The configured store's data as the panel shows it. UI thread only.
class IFoodMerchantDataStore {
public:
    IFoodMerchantDataStore(std::shared_ptr<IMerchantIFoodService> service, IFoodMerchantDados dados);
    IFoodMerchantDataStore(const IFoodMerchantDataStore &) = delete;
    IFoodMerchantDataStore &operator=(const IFoodMerchantDataStore &) = delete;

    std::shared_ptr<IMerchantIFoodService> merchantIFoodService;
    QProperty<MerchantIFood> merchant;
    QProperty<std::optional<MerchantIFoodDetail>> details;
    QProperty<std::vector<MerchantIFoodStatus>> status;
    QProperty<bool> recarregando{false};

    // Details, then status, read again on a worker. `concluido` gets the
    // failure (or null) once `recarregando` is false again; the details
    // stay when only the status failed.
    void reload(std::function<void(std::exception_ptr)> concluido = {});
    QString toString() const;

private:
    QObject contexto_;  // deliveries stop with the store
};

struct IFoodMerchantDataStoreFactory {
    // Blocking: the store of that id among the account's merchants, or none.
    static std::optional<IFoodMerchantDados> buscar(IMerchantIFoodService &service, const std::optional<QString> &merchantId);
    // UI thread (blocking): the same made into a store.
    static std::shared_ptr<IFoodMerchantDataStore> get(std::shared_ptr<IMerchantIFoodService> service,
                                                       const std::optional<QString> &merchantId);
};

#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/merchant/merchant_ifood.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"

// The account's stores and one store's details and status at iFood. Blocking:
// run it off the UI thread.
class IMerchantIFoodService {
public:
    virtual ~IMerchantIFoodService() = default;
    // In the reply's order.
    virtual std::vector<MerchantIFood> listMerchants() = 0;
    virtual MerchantIFoodDetail getDetails(const std::optional<QString> &merchantId) = 0;
    virtual std::vector<MerchantIFoodStatus> listStatus(const std::optional<QString> &merchantId) = 0;
};

class MerchantIFoodService : public ApiSincronizacaoIFoodService, public IMerchantIFoodService {
public:
    using ApiSincronizacaoIFoodService::ApiSincronizacaoIFoodService;
    std::vector<MerchantIFood> listMerchants() override;
    MerchantIFoodDetail getDetails(const std::optional<QString> &merchantId) override;
    std::vector<MerchantIFoodStatus> listStatus(const std::optional<QString> &merchantId) override;
};

#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"

#include <QStringList>

// One catalog of a merchant ("DEFAULT", "INDOOR", ... in its context).
struct CatalogIFood {
    std::optional<QString> catalogId;
    std::optional<QStringList> context;
    std::optional<QString> status;
    std::optional<QString> modifiedAt;
    static CatalogIFood fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;
};

class ICatalogIFoodService {
public:
    virtual ~ICatalogIFoodService() = default;
    // The merchant's catalogs in reply order; the stored merchant when none is given.
    virtual std::vector<CatalogIFood> listCatalogs(const std::optional<QString> &merchantId = std::nullopt) = 0;
};

class CatalogIFoodService : public ApiSincronizacaoIFoodService, public ICatalogIFoodService {
public:
    using ApiSincronizacaoIFoodService::ApiSincronizacaoIFoodService;
    std::vector<CatalogIFood> listCatalogs(const std::optional<QString> &merchantId = std::nullopt) override;
};

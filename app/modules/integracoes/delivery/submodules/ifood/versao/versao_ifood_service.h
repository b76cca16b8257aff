#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"

class IVersaoIFoodService {
public:
    virtual ~IVersaoIFoodService() = default;
    virtual QString atual() = 0;
    virtual void atualizar() = 0;
};

// The catalog version of the stored merchant and its upgrade.
class VersaoIFoodService : public ApiSincronizacaoIFoodService, public IVersaoIFoodService {
public:
    using ApiSincronizacaoIFoodService::ApiSincronizacaoIFoodService;
    QString atual() override;
    void atualizar() override;
};

#pragma once

#include "app/modules/integracoes/delivery/submodules/taxa/repositories/taxa_delivery_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// Resource "taxasdelivery" of the central cloud base.
class ITaxaDeliverySincService : public ICadastroSincService<TaxaDeliveryDto> {};

class ITaxaDeliveryService {
public:
    virtual ~ITaxaDeliveryService() = default;
    virtual std::vector<TaxaDeliveryDto> getAll() const = 0;
    virtual TaxaDeliveryDto saveOrUpdate(TaxaDeliveryDto taxa) = 0;
    virtual void deleteRecord(TaxaDeliveryDto taxa) = 0;
};

// The delivery fees, written to the cloud base first while sync is on (POST
// of a new fee, PUT of a changed one, PUT carrying the deletion time).
class TaxaDeliveryService : public CadastroSincService<TaxaDeliveryDto, TaxaDeliveryRepositoryLocal>,
                            public ITaxaDeliveryService {
public:
    using CadastroSincService::CadastroSincService;
    std::vector<TaxaDeliveryDto> getAll() const override { return BaseService::getAll(); }
    TaxaDeliveryDto saveOrUpdate(TaxaDeliveryDto taxa) override {
        // The local rules first, so a refused fee never reaches the cloud.
        repository().validate(taxa);
        return BaseService::saveOrUpdate(std::move(taxa));
    }
    void deleteRecord(TaxaDeliveryDto taxa) override { BaseService::deleteRecord(std::move(taxa)); }
};

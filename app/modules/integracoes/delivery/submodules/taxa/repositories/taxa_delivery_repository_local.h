#pragma once

#include "app/modules/integracoes/delivery/submodules/taxa/dtos/taxa_delivery_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class ITaxaDeliveryRepositoryLocal {
public:
    virtual ~ITaxaDeliveryRepositoryLocal() = default;
    // Every live fee, in no particular order.
    virtual std::vector<TaxaDeliveryDto> getAllTaxas() const = 0;
};

// The register of delivery fees (table taxa_delivery). It reaches the cloud
// only through its service, so it has no change queue.
class TaxaDeliveryRepositoryLocal : public SingleTableRepositoryLocal<TaxaDeliveryDto>, public ITaxaDeliveryRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("taxa_delivery"); }
    QVariantMap toMap(const TaxaDeliveryDto &record) const override;
    TaxaDeliveryDto fromMap(const QVariantMap &row) const override;
    // A blank name or a negative amount is refused, also in the initial load.
    void validate(const TaxaDeliveryDto &record, bool isCargaInicial = false) const override;

    std::vector<TaxaDeliveryDto> getAllTaxas() const override { return getAll(); }

    static void create(Batch &batch);
};

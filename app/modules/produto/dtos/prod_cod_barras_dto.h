#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// One barcode of a product.
struct ProdCodBarrasDto : IChildBaseDto {
    BaseDtoFields fields;
    QString codigoBarra;
    std::optional<QString> idProduto;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    void setParentId(const std::optional<QString> &id) override { idProduto = id; }

    // Barcodes are the same when their texts are.
    bool operator==(const ProdCodBarrasDto &o) const { return codigoBarra == o.codigoBarra; }
};

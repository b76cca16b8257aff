#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <QByteArray>

// A photo of a product, the image bytes kept in the row.
struct ProdFotoDto : IBaseDto {
    BaseDtoFields fields;
    QString idProduto;
    bool principal = false;
    std::optional<QByteArray> foto;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

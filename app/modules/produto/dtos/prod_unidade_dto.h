#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// Unit of measure: decimal places of quantities and the checkout-scale flag.
struct ProdUnidadeDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> descricao;
    std::optional<int> numeroCasasDecimais;
    std::optional<bool> pesadaNoCaixa;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // Units are the same unit when their descriptions are equal.
    bool operator==(const ProdUnidadeDto &o) const { return descricao == o.descricao; }

    static QString numeroCasasDecimaisDisplayOf(int n) {
        if (n == 0) return QStringLiteral("Nenhuma casa decimal");
        if (n == 1) return QStringLiteral("Uma casa decimal");
        return QString::number(n) + QStringLiteral(" casas decimais");
    }
    QString numeroCasasDecimaisDisplay() const { return numeroCasasDecimaisDisplayOf(numeroCasasDecimais.value_or(0)); }
};

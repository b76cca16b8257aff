#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"
#include "app/shared/dtos/base_dto_fields.h"

// The total of one payment kind in one till, stored when the till closes.
struct FechamentoCaixaFormaPagamentoDto : IChildBaseDto {
    BaseDtoFields fields;
    EnumFormaPagamento formaPagamento = EnumFormaPagamento::dinheiro;
    double valor = 0;
    std::optional<QString> idFechamentoCaixa;  // set by the till's save
    QString idDispositivo;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    void setParentId(const std::optional<QString> &id) override { idFechamentoCaixa = id; }
};

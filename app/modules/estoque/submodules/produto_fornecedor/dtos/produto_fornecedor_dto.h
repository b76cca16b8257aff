#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// What a supplier's invoice unit of a product means in the shop's units:
// one commercial unit of the invoice holds `quantidadeProduto` units of the
// product, and `unidadeNota` is that commercial unit (links of earlier
// builds hold the taxable unit there). Held by the supplier's CPF/CNPJ, with
// or without a supplier record.
struct ProdutoFornecedorDto : IBaseDto {
    BaseDtoFields fields;
    QString cpfCnpjFornecedor;
    QString idProduto;
    QString unidadeNota;
    double quantidadeProduto = 0;
    std::optional<QString> codigoProdutoFornecedor;

    ProdutoFornecedorDto() { fields.id = generateUuidV1(); }

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_composicao.h"
#include "app/shared/dtos/base_dto_fields.h"

// A service fee of the register: a percentage of the service's net item
// total (valor 10 is 10 %) or a fixed amount in reais, as tipo says.
struct TaxaServicoDto : IBaseDto {
    BaseDtoFields fields;
    QString nome;
    double valor = 0;
    EnumTipoTaxaServico tipo = EnumTipoTaxaServico::percentual;
    bool obrigatoria = false;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const TaxaServicoDto &o) const {
        return fields == o.fields && nome == o.nome && valor == o.valor && tipo == o.tipo &&
               obrigatoria == o.obrigatoria;
    }
};

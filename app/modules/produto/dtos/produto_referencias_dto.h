#pragma once

// The tax situations come from the tax defaults; the printing point is the
// least the product needs of the printing-point settings (the columns the
// product query reads). Replace that one with its owner's record once it exists.
#include "app/modules/administrativo/fiscal/dtos/situacao_tributaria_icms_dto.h"
#include "app/modules/administrativo/fiscal/dtos/situacao_tributaria_pis_cofins_dto.h"
#include "app/shared/dtos/base_dto_fields.h"

struct PontoImpressaoConfigDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> descricao;
    std::optional<QString> servidor;
    std::optional<int> porta;
    std::optional<int> tamanhoBobinaImpressora;
    std::optional<int> numeroColunas;
    bool aumentarFonteImpressao = false;
    bool impressaoHabilitada = false;
    bool monitorKdsHabilitado = false;
    std::optional<QString> monitorKdsIdVinculacao;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

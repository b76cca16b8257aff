#pragma once

#include "app/modules/administrativo/fiscal/enums/tipo_cfop_enum.h"

#include <vector>

// One row of the fixed CFOP table.
struct ConfiguracaoFiscalCfopDto {
    int codigo = 0;
    EnumTipoCfop tipo = EnumTipoCfop::VendaCompraNormal;

    bool operator==(const ConfiguracaoFiscalCfopDto &) const = default;

    static const std::vector<ConfiguracaoFiscalCfopDto> &tabela();
    // Throw AppException when the table has no such row.
    static ConfiguracaoFiscalCfopDto getByTipo(EnumTipoCfop tipo);
    static ConfiguracaoFiscalCfopDto getByCodigo(int codigo);
};

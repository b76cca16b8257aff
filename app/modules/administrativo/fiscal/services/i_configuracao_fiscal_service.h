/*
 * Interface for reading and saving the tax defaults, so callers need not know how or where they
 * are stored.
 */
#pragma once

#include "app/modules/administrativo/fiscal/dtos/configuracao_fiscal_dto.h"

#include <optional>

class IConfiguracaoFiscalService {
public:
    virtual ~IConfiguracaoFiscalService() = default;
    // The fiscal settings record, or none.
    virtual std::optional<ConfiguracaoFiscalDto> getFirst() const = 0;
    virtual ConfiguracaoFiscalDto saveOrUpdate(ConfiguracaoFiscalDto record) = 0;
};

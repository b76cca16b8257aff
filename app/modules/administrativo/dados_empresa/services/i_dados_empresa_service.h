#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"

#include <optional>

class IDadosEmpresaService {
public:
    virtual ~IDadosEmpresaService() = default;
    // The live company record (city filled from the local table), or none.
    virtual std::optional<DadosEmpresaDto> getFirst() const = 0;
    virtual std::optional<DadosEmpresaDto> getById(const std::optional<QString> &id, bool deleted = false) const = 0;
    // Cloud first while sync is on, then stored locally; answers the stored record.
    virtual DadosEmpresaDto saveOrUpdate(DadosEmpresaDto record) = 0;
};

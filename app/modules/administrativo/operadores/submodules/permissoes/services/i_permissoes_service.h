#pragma once

#include "app/modules/administrativo/operadores/submodules/permissoes/dtos/permissoes_dto.h"

#include <optional>

class IPermissoesService {
public:
    virtual ~IPermissoesService() = default;
    // The restrictions record, or none while never saved.
    virtual std::optional<PermissoesDto> getFirst() const = 0;
    // Cloud first while sync is on, then stored locally; answers the stored record.
    virtual PermissoesDto saveOrUpdate(PermissoesDto record) = 0;
};

#pragma once

#include "app/modules/administrativo/config_comprovantes/dtos/config_comprovantes_dto.h"
#include "app/shared/exceptions/app_exception.h"

#include <optional>

class IConfigComprovantesService {
public:
    virtual ~IConfigComprovantesService() = default;
    // The stored settings, or the defaults when none were saved.
    virtual ConfigComprovantesDto getConfig() const = 0;
    // The first stored row, none when the table is empty (the settings page).
    virtual std::optional<ConfigComprovantesDto> getFirst() const { return getConfig(); }
    // Inserts a record never stored, updates otherwise; answers the stored record.
    virtual ConfigComprovantesDto saveOrUpdate(ConfigComprovantesDto) {
        throw AppException(QStringLiteral("Não é possível salvar a configuração de comprovantes."));
    }
};

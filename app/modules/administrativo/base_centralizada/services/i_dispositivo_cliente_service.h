#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"

#include <QList>

class IDispositivoClienteService {
public:
    virtual ~IDispositivoClienteService() = default;
    // All live device records of the company.
    virtual QList<DispositivoClienteDto> getAll() const = 0;
};

#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/base_centralizada_dto.h"

#include <optional>

// The cloud-sync state and the periodic sync of this device.
class IBaseCentralizadaService {
public:
    virtual ~IBaseCentralizadaService() = default;
    // The cloud-sync record, or none.
    virtual std::optional<BaseCentralizadaDto> getFirst() const = 0;
    // Starts the periodic sync; stop_sync stops its timer.
    virtual void start_sync() = 0;
    virtual void stop_sync() = 0;
};

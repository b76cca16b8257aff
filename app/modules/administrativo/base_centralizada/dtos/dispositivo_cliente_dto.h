#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <QString>

#include <optional>

// A device (terminal) of the company known to the cloud.
struct DispositivoClienteDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> nome;
    QString idDispositivo;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const DispositivoClienteDto &o) const {
        return fields == o.fields && nome == o.nome && idDispositivo == o.idDispositivo;
    }
};

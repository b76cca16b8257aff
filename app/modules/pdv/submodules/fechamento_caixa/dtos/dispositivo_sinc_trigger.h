#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// Lets a record whose device field is the plain member `idDispositivo` carry
// the change-queue marker: the marker's accessor reads that member of D.
template <class D>
struct DispositivoSincTrigger : ISincTriggerDto {
    std::optional<QString> idDispositivo() const override {
        const QString &id = static_cast<const D &>(*this).idDispositivo;
        if (id.isEmpty()) return std::nullopt;
        return id;
    }
};

#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <QString>

#include <optional>

// A document of a distribution answer that could not be read. The cursor
// moves past it (the service is never asked for it again), so the shop keeps
// here what it needs to get the document another way: its NSU, its access key
// when that could be read, and why it was refused.
struct DocumentoDfeNaoLidoDto : IBaseDto {
    BaseDtoFields fields;
    QString nsu;
    QString schema;
    std::optional<QString> chaveAcesso;
    QString motivo;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

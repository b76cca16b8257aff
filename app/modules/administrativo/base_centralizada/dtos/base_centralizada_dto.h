#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <QStringList>

#include <optional>

// This device's cloud-sync state: the single row of `base_centralizada`.
struct BaseCentralizadaDto : IBaseDto {
    BaseDtoFields fields;
    bool ativada = false;
    int codigoDispositivo = 1;
    QString idDispositivo = QStringLiteral("00000000-0000-0000-0000-000000000000");
    std::optional<QString> idUltimaAlteracao;
    QStringList tabelasCarregadas;  // resources already sent or fetched by the first load

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const BaseCentralizadaDto &) const = default;
};

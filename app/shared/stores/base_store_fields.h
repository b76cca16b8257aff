#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// The base fields kept in a store's `base` field while a screen edits a record.
// A plain holder, not observable. A store's base fields always have an id: a
// new version-1 UUID when none is given, so a record has its key even before
// it is first stored.
class BaseStoreFields {
public:
    explicit BaseStoreFields(std::optional<QString> id = std::nullopt,
                             std::optional<QDateTime> dataHoraCriado = std::nullopt,
                             std::optional<QDateTime> dataHoraDeletado = std::nullopt,
                             std::optional<QDateTime> dataHoraUltimaAlteracao = std::nullopt);

    // Copies a record's fields (a new id when the record has none). Given
    // nothing, every field stays empty, the id included.
    static BaseStoreFields fromBaseDtoFields(const std::optional<BaseDtoFields> &fields);
    BaseDtoFields toBaseDtoFields() const;
    BaseStoreFields clone() const;
    bool isDeleted() const { return dataHoraDeletado.has_value(); }

    std::optional<QString> id;
    std::optional<QDateTime> dataHoraCriado;
    std::optional<QDateTime> dataHoraDeletado;
    std::optional<QDateTime> dataHoraUltimaAlteracao;

    QString toString() const;

private:
    struct Empty {};
    explicit BaseStoreFields(Empty) {}
};

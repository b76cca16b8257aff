#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

// One device of the company as a screen edits it.
class DispositivoClienteStore {
public:
    DispositivoClienteStore() : base(BaseStoreFields::fromBaseDtoFields(BaseDtoFields{})) {}
    DispositivoClienteStore(const DispositivoClienteStore &) = delete;
    DispositivoClienteStore &operator=(const DispositivoClienteStore &) = delete;

    BaseStoreFields base;
    QProperty<std::optional<int>> codigoDispositivo;
    QProperty<std::optional<QString>> nome;
    QProperty<QString> idDispositivo;
    QProperty<std::optional<int>> numeroSerieNfce;

    void setNome(const QString &value) { nome = value; }
    // Nothing given: nothing changes.
    void fromDto(const std::optional<DispositivoClienteDto> &dto);
    DispositivoClienteDto toDto() const;
    QString toString() const;
};

#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/dispositivo_sinc_trigger.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <QString>

#include <optional>

// A device (terminal) of the company known to the cloud: one row of
// `dispositivo_cliente`, change-queued like the movements.
struct DispositivoClienteDto : IBaseDto, DispositivoSincTrigger<DispositivoClienteDto> {
    BaseDtoFields fields;
    std::optional<int> codigoDispositivo;  // the device's number within the company
    std::optional<QString> nome;
    QString idDispositivo;
    std::optional<int> numeroSerieNfce;  // the NFC-e series it issues with

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const DispositivoClienteDto &o) const {
        return fields == o.fields && codigoDispositivo == o.codigoDispositivo && nome == o.nome &&
               idDispositivo == o.idDispositivo && numeroSerieNfce == o.numeroSerieNfce;
    }
};

#pragma once

#include "app/modules/pagamento_integrado/dtos/i_dispositivo_pos_vinculado.h"
#include "app/shared/dtos/base_dto_fields.h"

// A POS payment app linked to this computer (table config_pagamento_integrado_pos).
struct PagamentoIntegradoPOSDto : IBaseDto, IDispositivoPOSVinculado {
    BaseDtoFields fields;
    QString nome;
    QString serial;
    bool possuiPix = false;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    QString nomeDispositivo() const override { return nome; }
    QString serialDispositivo() const override { return serial; }
    bool dispositivoInativo() const override { return fields.isDeleted(); }
    bool operator==(const PagamentoIntegradoPOSDto &o) const {
        return fields == o.fields && nome == o.nome && serial == o.serial && possuiPix == o.possuiPix;
    }
};

#pragma once

#include "app/modules/pagamento_integrado/dtos/i_dispositivo_pos_vinculado.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <optional>

// The company's payment-order settings; arrives through the cloud sync.
struct OrdemPagamentoConfigDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<int> idEmpresa;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

// A POS app the company linked for payment orders.
struct OrdemPagamentoConfigPosDto : IBaseDto, IDispositivoPOSVinculado {
    BaseDtoFields fields;
    int idPos = 0;  // the POS's id on the payment-order service
    QString nome;
    QString serial;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    QString nomeDispositivo() const override { return nome; }
    QString serialDispositivo() const override { return serial; }
    bool dispositivoInativo() const override { return fields.isDeleted(); }
    bool operator==(const OrdemPagamentoConfigPosDto &o) const {
        return fields == o.fields && idPos == o.idPos && nome == o.nome && serial == o.serial;
    }
};

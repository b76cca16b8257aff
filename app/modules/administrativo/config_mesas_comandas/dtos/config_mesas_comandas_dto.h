/*
 * Plain values of the settings as the services read and store them, compared by content.
 */
#pragma once

#include "app/modules/administrativo/config_mesas_comandas/enums/enum_tipo_atendimento_config.h"
#include "app/shared/dtos/base_dto_fields.h"

// The consumption limit of one service, in reais.
struct LimiteConsumoAtendimentoDto {
    // Switch and amount are separate, so a record can hold an amount while the limit is off.
    bool habilitado = false;
    double valor = 0;
    bool operator==(const LimiteConsumoAtendimentoDto &) const = default;
};

// The tables-and-tabs settings of the installation (one record).
struct ConfigMesasComandasDto : IBaseDto {
    BaseDtoFields fields;
    bool habilitado = false;
    EnumTipoAtendimentoConfig tipoAtendimento = EnumTipoAtendimentoConfig::mesas;
    bool pedirLocalizacaoComanda = false;
    LimiteConsumoAtendimentoDto limiteConsumo;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    // A field added to this struct must be added here by hand, unlike in the defaulted comparison
    // above. `fields` counts too, so equal settings with different base fields are unequal.
    bool operator==(const ConfigMesasComandasDto &o) const {
        return fields == o.fields && habilitado == o.habilitado && tipoAtendimento == o.tipoAtendimento &&
               pedirLocalizacaoComanda == o.pedirLocalizacaoComanda && limiteConsumo == o.limiteConsumo;
    }
};

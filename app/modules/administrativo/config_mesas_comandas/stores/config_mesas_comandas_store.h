#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/config_mesas_comandas_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

class ConfigMesasComandasStore {
public:
    BaseStoreFields base;
    QProperty<bool> habilitado{false};
    QProperty<EnumTipoAtendimentoConfig> tipoAtendimento{EnumTipoAtendimentoConfig::mesas};
};

struct ConfigMesasComandasStoreFactory {
    // Disabled, served by tables.
    static std::shared_ptr<ConfigMesasComandasStore> novo() { return std::make_shared<ConfigMesasComandasStore>(); }
    static std::shared_ptr<ConfigMesasComandasStore> fromDto(const ConfigMesasComandasDto &dto) {
        auto s = novo();
        s->base = BaseStoreFields::fromBaseDtoFields(dto.fields);
        s->habilitado = dto.habilitado;
        s->tipoAtendimento = dto.tipoAtendimento;
        return s;
    }
};

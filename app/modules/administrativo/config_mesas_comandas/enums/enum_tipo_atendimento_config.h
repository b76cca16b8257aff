#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// Whether the service is run by tables or by tabs.
enum class EnumTipoAtendimentoConfig { mesas, comandas };

template <> struct EnumInfo<EnumTipoAtendimentoConfig> {
    static constexpr const char *nomeEnum = "EnumTipoAtendimentoConfig";
    static constexpr std::array<EnumEntrada, 2> entradas{{{"mesas", 0, "Mesas"}, {"comandas", 1, "Comandas"}}};
};

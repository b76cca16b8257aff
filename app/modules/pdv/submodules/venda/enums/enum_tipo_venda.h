#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// Kind of a sale; stored in `tipo_venda` and the wire key "tipoVenda".
enum class EnumTipoVenda { negociacao, delivery, atendimento };

template <> struct EnumInfo<EnumTipoVenda> {
    static constexpr const char *nomeEnum = "EnumTipoVenda";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"negociacao", 1, "Negociação"},
        {"delivery", 2, "Delivery"},
        {"atendimento", 3, "Atendimento"},
    }};
};

// Situation filter of the sale lists; the code of each value is its position,
// because the lists select it by the index of the chosen chip.
enum class EnumVendaSituacao { qualquer, ativa, cancelada, desvinculada };

template <> struct EnumInfo<EnumVendaSituacao> {
    static constexpr const char *nomeEnum = "EnumVendaSituacao";
    static constexpr std::array<EnumEntrada, 4> entradas{{
        {"qualquer", 0, "Qualquer"},
        {"ativa", 1, "Ativa"},
        {"cancelada", 2, "Cancelada"},
        {"desvinculada", 3, "Desvinculada"},
    }};
};

/*
 * Defines the states a fiscal note can be in, with the number and the label that belong to each.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// Status of a note as stored in nota_fiscal.situacao (9 follows 4).
enum class EnumSituacaoNotaFiscal { naoEnviada, autorizada, denegada, cancelada, loteEmProcessamento, indefinida };

template <> struct EnumInfo<EnumSituacaoNotaFiscal> {
    static constexpr const char *nomeEnum = "EnumSituacaoNotaFiscal";
    // The stored number is the middle value, not the enumerator's position: indefinida is at
    // position 5 but is stored as 9. The note repository writes these numbers literally in its
    // SQL.
    static constexpr std::array<EnumEntrada, 6> entradas{{
        {"naoEnviada", 0, "Não enviada"},
        {"autorizada", 1, "Autorizada"},
        {"denegada", 2, "Denegada"},
        {"cancelada", 3, "Cancelada"},
        {"loteEmProcessamento", 4, "Lote em processamento"},
        {"indefinida", 9, "Indefinida"},
    }};
};

#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// State of a purchase invoice, stored in nota_fiscal_compra.situacao; the
// list's status chip takes its colour from the position (warning, error, success).
enum class EnumSituacaoNotaFiscalCompra { aguardandoXml, entradaPendente, entradaRealizada };

template <> struct EnumInfo<EnumSituacaoNotaFiscalCompra> {
    static constexpr const char *nomeEnum = "EnumSituacaoNotaFiscalCompra";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"aguardandoXml", 1, "Aguardando XML"},
        {"entradaPendente", 2, "Entrada pendente"},
        {"entradaRealizada", 3, "Entrada realizada"},
    }};
};

// The recipient's manifestation events: the value is the event code
// (tpEvento), the description what the event carries (descEvento).
enum class EnumTipoManifestacao { confirmacaoOperacao, cienciaOperacao };

template <> struct EnumInfo<EnumTipoManifestacao> {
    static constexpr const char *nomeEnum = "EnumTipoManifestacao";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"confirmacaoOperacao", 210200, "Confirmacao da Operacao"},
        {"cienciaOperacao", 210210, "Ciencia da Operacao"},
    }};
};

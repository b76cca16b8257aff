/*
 * Pairs each choice offered by the report filters with an EnumInfo specialisation that gives, per
 * value, its name, its number and its Portuguese label. A filter keeps only the chosen position,
 * and enumNaPosicao turns that position back into a typed value. This works only while the
 * enumerator order, the numbers in entradas and the positions used by a screen's chips agree. A
 * new value therefore goes in the same place in all three.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

#include <array>

// The enumerations of the report screens. Their text form (enumTexto) reads
// "EnumTipoVendaFiltro.caixa" and is for diagnostics only; the number of a
// value is its position, which the filter chips of the screens carry.

// Sale type of the sales statement; qualquer adds no condition.
enum class EnumTipoVendaFiltro { caixa, delivery, atendimento, qualquer };
// The specialisation has to be visible before code asks for EnumInfo of this type, so it stands
// right after the enum it describes.
template <> struct EnumInfo<EnumTipoVendaFiltro> {
    static constexpr const char *nomeEnum = "EnumTipoVendaFiltro";
    // The array size is written by hand. One entry too many fails to compile, but a size larger
    // than the list leaves value-initialised entries at the end, so raise it together with the
    // list.
    static constexpr std::array<EnumEntrada, 4> entradas{{
        {"caixa", 0, "Caixa"},
        {"delivery", 1, "Delivery"},
        {"atendimento", 2, "Atendimento"},
        {"qualquer", 3, "Qualquer"},
    }};
};

enum class VendasPorProdutoOrdenacao { Descricao, Valor, Quantidade };
template <> struct EnumInfo<VendasPorProdutoOrdenacao> {
    static constexpr const char *nomeEnum = "VendasPorProdutoOrdenacao";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"Descricao", 0, "Descrição"},
        {"Valor", 1, "Valor R$"},
        {"Quantidade", 2, "Qtd."},
    }};
};

// Two orderings only, so position 2, valid for VendasPorProdutoOrdenacao, has no value here.
// Positions cannot be carried from one enumeration to another.
enum class MargemBrutaPorProdutoOrdenacao { Descricao, margemBruta };
template <> struct EnumInfo<MargemBrutaPorProdutoOrdenacao> {
    static constexpr const char *nomeEnum = "MargemBrutaPorProdutoOrdenacao";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"Descricao", 0, "Descrição"},
        {"margemBruta", 1, "Margem bruta"},
    }};
};

// The cost a margin is taken against: recorded on each sold item, or the product's current one.
enum class MargemBrutaPorValorVendidoOuValorAtual { valorVendido, valorAtual };
template <> struct EnumInfo<MargemBrutaPorValorVendidoOuValorAtual> {
    static constexpr const char *nomeEnum = "MargemBrutaPorValorVendidoOuValorAtual";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"valorVendido", 0, "Vendido"},
        {"valorAtual", 1, "Atual"},
    }};
};

// Has the same value names as the margin enumeration above but is a separate type, so the compiler
// rejects one passed for the other. The commissions page words its percentage as "média" for
// valorVendido and as "atual" otherwise.
enum class EnumTipoComissaoRel { valorVendido, valorAtual };
template <> struct EnumInfo<EnumTipoComissaoRel> {
    static constexpr const char *nomeEnum = "EnumTipoComissaoRel";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"valorVendido", 0, "Vendido"},
        {"valorAtual", 1, "Atual"},
    }};
};

// The positions are repeated by the ordering chips in FiltrosComissoesRel, where position 0 reads
// "Atendente" instead of "Usuário". Reordering the values here without those chips would sort by
// the wrong column.
enum class EnumOrdenacaoComissaoRel { usuario, comissao, ticketMedio, total };
template <> struct EnumInfo<EnumOrdenacaoComissaoRel> {
    static constexpr const char *nomeEnum = "EnumOrdenacaoComissaoRel";
    static constexpr std::array<EnumEntrada, 4> entradas{{
        {"usuario", 0, "Usuário"},
        {"comissao", 1, "Comissão"},
        {"ticketMedio", 2, "Ticket médio"},
        {"total", 3, "Total"},
    }};
};

enum class ContasReceberSituacao { Ativo, Liquidado, Qualquer };
template <> struct EnumInfo<ContasReceberSituacao> {
    static constexpr const char *nomeEnum = "ContasReceberSituacao";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"Ativo", 0, "Ativo"},
        {"Liquidado", 1, "Liquidado"},
        {"Qualquer", 2, "Qualquer"},
    }};
};

enum class ContasReceberOrdenacao { Cliente, Valor, Vencimento };
template <> struct EnumInfo<ContasReceberOrdenacao> {
    static constexpr const char *nomeEnum = "ContasReceberOrdenacao";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"Cliente", 0, "Cliente"},
        {"Valor", 1, "Valor"},
        {"Vencimento", 2, "Vencimento"},
    }};
};

enum class EnumTipoPeriodo { emissao, vencimento, liquidacao };
template <> struct EnumInfo<EnumTipoPeriodo> {
    static constexpr const char *nomeEnum = "EnumTipoPeriodo";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"emissao", 0, "Emissão"},
        {"vencimento", 1, "Vencimento"},
        {"liquidacao", 2, "Liquidação"},
    }};
};

// Labels and value names differ here: Valor is shown as "Custo total" and Qtd as "Estoque".
enum class EstoqueRelOrdenacao { Descricao, Valor, Qtd };
template <> struct EnumInfo<EstoqueRelOrdenacao> {
    static constexpr const char *nomeEnum = "EstoqueRelOrdenacao";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"Descricao", 0, "Descrição"},
        {"Valor", 1, "Custo total"},
        {"Qtd", 2, "Estoque"},
    }};
};

enum class EnumNotasFiscaisOrdenacao { porData, porNumSerie };
template <> struct EnumInfo<EnumNotasFiscaisOrdenacao> {
    static constexpr const char *nomeEnum = "EnumNotasFiscaisOrdenacao";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"porData", 0, "Data"},
        {"porNumSerie", 1, "Número e série"},
    }};
};

// The value at a chip's position, or `padrao` for a position the enumeration lacks.
template <class E>
E enumNaPosicao(int posicao, E padrao) {
    // For EnumOrdenacaoComissaoRel, position 2 gives ticketMedio, while position 4 has no entry
    // and gives `padrao`.
    return enumGetByValue<E>(posicao).value_or(padrao);
}

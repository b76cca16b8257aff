#pragma once

// Stored enumerations of the product and its sub-records. The composition kind
// (EnumTipoProdutoComposicao, normal 1 / multissabor 2) lives with the sale
// model, which shares it.
#include "app/modules/pdv/submodules/venda/enums/enum_base.h"
#include "app/modules/pdv/submodules/venda/enums/enum_composicao.h"

// Which price field the user has just edited; never stored.
enum class EnumOrigemCalculoPrecoVenda { PrecoCusto, OutrosCustos, Margem, PrecoVenda };

// Sales platform of a per-platform price.
enum class EnumPlataformaVenda { catalogoOnline, menuDigital, iFood };

template <> struct EnumInfo<EnumPlataformaVenda> {
    static constexpr const char *nomeEnum = "EnumPlataformaVenda";
    static constexpr std::array<EnumEntrada, 3> entradas{
        {{"catalogoOnline", 0, "Catálogo online"}, {"menuDigital", 1, "Menu digital"}, {"iFood", 2, "iFood"}}};
};

// Price rule of a multi-flavour product.
enum class EnumFormaCalculoMultissabor { proporcional, maiorPreco };

template <> struct EnumInfo<EnumFormaCalculoMultissabor> {
    static constexpr const char *nomeEnum = "EnumFormaCalculoMultissabor";
    static constexpr std::array<EnumEntrada, 2> entradas{
        {{"proporcional", 1, "Proporcional"}, {"maiorPreco", 2, "Maior preço"}}};
};

// Kind of a complement; a subgroup holds at most one live massa and one borda.
enum class EnumTipoComplemento { outro, massa, borda };

template <> struct EnumInfo<EnumTipoComplemento> {
    static constexpr const char *nomeEnum = "EnumTipoComplemento";
    static constexpr std::array<EnumEntrada, 3> entradas{{{"outro", 1, "Outro"}, {"massa", 2, "Massa"}, {"borda", 3, "Borda"}}};
};

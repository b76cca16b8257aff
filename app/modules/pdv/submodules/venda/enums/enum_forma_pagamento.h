#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// Payment kinds, in list order; the stored integers are not in that order.
enum class EnumFormaPagamento { dinheiro, cartaoCredito, cartaoDebito, crediario, valeAlimentacao, valeRefeicao, pix, outros };

template <> struct EnumInfo<EnumFormaPagamento> {
    static constexpr const char *nomeEnum = "EnumFormaPagamento";
    static constexpr std::array<EnumEntrada, 8> entradas{{
        {"dinheiro", 0, "Dinheiro"},
        {"cartaoCredito", 1, "Cartão de crédito"},
        {"cartaoDebito", 4, "Cartão de débito"},
        {"crediario", 2, "Crediário"},
        {"valeAlimentacao", 5, "Vale Alimentação"},
        {"valeRefeicao", 6, "Vale Refeição"},
        {"pix", 3, "Pix"},
        {"outros", 7, "Outros"},
    }};
};

inline bool isCartao(EnumFormaPagamento f) {
    return f == EnumFormaPagamento::cartaoCredito || f == EnumFormaPagamento::cartaoDebito ||
           f == EnumFormaPagamento::valeAlimentacao || f == EnumFormaPagamento::valeRefeicao;
}

// Paid later, with a due date: store credit alone.
inline bool isFlutuante(EnumFormaPagamento f) { return f == EnumFormaPagamento::crediario; }

// Card brands of a payment line, stored as the NF-e card-brand code.
enum class EnumBandeiraCartao {
    visa, mastercard, americanExpress, sorocred, dinersClub, elo, hipercard, aura, cabal, alelo, banesCard, calCard,
    credz, discover, goodCard, greenCard, hiper, jcB, mais, maxVan, policard, redeCompras, sodexo, valeCard,
    verocheque, vr, ticket, outros
};

template <> struct EnumInfo<EnumBandeiraCartao> {
    static constexpr const char *nomeEnum = "EnumBandeiraCartao";
    static constexpr std::array<EnumEntrada, 28> entradas{{
        {"visa", 1, "Visa"}, {"mastercard", 2, "Mastercard"}, {"americanExpress", 3, "American Express"},
        {"sorocred", 4, "Sorocred"}, {"dinersClub", 5, "Diners Club"}, {"elo", 6, "Elo"},
        {"hipercard", 7, "Hipercard"}, {"aura", 8, "Aura"}, {"cabal", 9, "Cabal"}, {"alelo", 10, "Alelo"},
        {"banesCard", 11, "Banes Card"}, {"calCard", 12, "CalCard"}, {"credz", 13, "Credz"},
        {"discover", 14, "Discover"}, {"goodCard", 15, "GoodCard"}, {"greenCard", 16, "GreenCard"},
        {"hiper", 17, "Hiper"}, {"jcB", 18, "JcB"}, {"mais", 19, "Mais"}, {"maxVan", 20, "MaxVan"},
        {"policard", 21, "Policard"}, {"redeCompras", 22, "RedeCompras"}, {"sodexo", 23, "Sodexo"},
        {"valeCard", 24, "ValeCard"}, {"verocheque", 25, "Verocheque"}, {"vr", 26, "VR"},
        {"ticket", 27, "Ticket"}, {"outros", 99, "Outros"},
    }};
};

// Terminal model of a payment transaction; `naoIntegrado` is a typed-in one.
enum class EnumModeloPOS { cielo, stone, pagSeguro, vero, getnet, rede, fivserv, naoIntegrado };

template <> struct EnumInfo<EnumModeloPOS> {
    static constexpr const char *nomeEnum = "EnumModeloPOS";
    static constexpr std::array<EnumEntrada, 8> entradas{{
        {"cielo", 0, "Cielo Lio"}, {"stone", 1, "Stone"}, {"pagSeguro", 2, "PagSeguro"}, {"vero", 3, "Vero"},
        {"getnet", 4, "Getnet"}, {"rede", 5, "Rede"}, {"fivserv", 6, "Fiserv"}, {"naoIntegrado", 99, "Não integrado"},
    }};
};

// State of a payment order sent to a linked POS.
enum class EnumStatusOrdemPagamento { pendente, finalizada, cancelada, importada };

template <> struct EnumInfo<EnumStatusOrdemPagamento> {
    static constexpr const char *nomeEnum = "EnumStatusOrdemPagamento";
    static constexpr std::array<EnumEntrada, 4> entradas{{
        {"pendente", 0, "Pendente"}, {"finalizada", 1, "Finalizada"}, {"cancelada", 2, "Cancelada"},
        {"importada", 3, "Importada"},
    }};
};

// Kind of a counter operation whose payment lines are split per operation.
enum class TipoPdvOperacao { Recebimento, Venda };

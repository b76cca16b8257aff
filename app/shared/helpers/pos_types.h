#pragma once

// The records in which the integrated payments talk to payment terminals: a
// payment to charge and a transaction that a terminal reports.

#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"

#include <QDateTime>
#include <QString>

#include <optional>

// How a credit charge is split in instalments (stored as its value).
enum class EnumTipoParcelamentoPos { aVista, parceladoLojista, parceladoEmissor };

template <> struct EnumInfo<EnumTipoParcelamentoPos> {
    static constexpr const char *nomeEnum = "EnumTipoParcelamentoPos";
    static constexpr std::array<EnumEntrada, 3> entradas{{
        {"aVista", 1, "À vista"},
        {"parceladoLojista", 2, "Parcelado pelo lojista"},
        {"parceladoEmissor", 3, "Parcelado pelo emissor"},
    }};
};

// The line shown under an instalment kind, when it has one.
inline QString explicacaoTipoParcelamento(EnumTipoParcelamentoPos t) {
    switch (t) {
    case EnumTipoParcelamentoPos::parceladoLojista: return QStringLiteral("O lojista paga os custos do parcelamento");
    case EnumTipoParcelamentoPos::parceladoEmissor: return QStringLiteral("O comprador paga os custos do parcelamento");
    default: return {};
    }
}

// Payment kinds a terminal charges.
enum class EnumFormaPagamentoPos { cartaoCredito, cartaoDebito, valeAlimentacao, valeRefeicao, pix };

// The values equal those of the same kinds of the sale's payment kinds.
template <> struct EnumInfo<EnumFormaPagamentoPos> {
    static constexpr const char *nomeEnum = "EnumFormaPagamentoPos";
    static constexpr std::array<EnumEntrada, 5> entradas{{
        {"cartaoCredito", 1, "Cartão de crédito"},
        {"cartaoDebito", 4, "Cartão de débito"},
        {"valeAlimentacao", 5, "Vale Alimentação"},
        {"valeRefeicao", 6, "Vale Refeição"},
        {"pix", 3, "Pix"},
    }};
};

// Card brands a terminal reports, in the sale's brand order; each has the
// numeric code of the sale's brand of the same name.
enum class EnumBandeiraCartaoPos {
    visa, mastercard, americanExpress, sorocred, dinersClub, elo, hipercard, aura, cabal, alelo, banesCard, calCard,
    credz, discover, goodCard, greenCard, hiper, jcB, mais, maxVan, policard, redeCompras, sodexo, valeCard,
    verocheque, vr, ticket, outros
};
static_assert(EnumInfo<EnumBandeiraCartao>::entradas.size() == 28);

inline int codigoBandeiraPos(EnumBandeiraCartaoPos b) { return enumValor(static_cast<EnumBandeiraCartao>(b)); }

// A payment to charge on a terminal.
struct PagamentoPOS {
    EnumFormaPagamentoPos formaPagamento = EnumFormaPagamentoPos::cartaoCredito;
    double valor = 0;
    bool operator==(const PagamentoPOS &) const = default;
};

// A transaction reported by a terminal.
struct TransacaoPOS {
    std::optional<QString> idTransacao;
    QDateTime dataHoraTransacao;
    std::optional<QString> codigoAutorizacao;
    std::optional<QString> codigoTransacao;
    std::optional<QString> nsuTransacao;
    std::optional<int> tipoParcelamento;
    int parcela = 0;
    EnumModeloPOS modeloPos = EnumModeloPOS::naoIntegrado;
    double valor = 0;
    std::optional<QString> idPagamento;
    QString cnpjInstituicaoFinanceira;
    EnumBandeiraCartaoPos bandeiraCartao = EnumBandeiraCartaoPos::outros;
    std::optional<QString> serialDispositivo;
    bool operator==(const TransacaoPOS &) const = default;
};

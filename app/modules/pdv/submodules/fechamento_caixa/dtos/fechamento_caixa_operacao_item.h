#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/enums/tipo_operacao_fechamento_caixa_enum.h"
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// One operation line of a till, as every source of till operations (sales,
// withdrawals, deposits) produces it. Never stored.
struct FechamentoCaixaOperacaoItem {
    TipoOperacaoFechamentoCaixaEnum tipo = TipoOperacaoFechamentoCaixaEnum::venda;
    // Sale lines: device code and sale number joined by "."; a withdrawal
    // carries an empty text, a deposit and the summed lines none.
    std::optional<QString> identificador;
    std::optional<QDateTime> dataHoraCriado;
    EnumFormaPagamento formaPagamento = EnumFormaPagamento::dinheiro;
    double valor = 0;  // withdrawals and change given back are negative
    std::optional<EnumFormaPagamentoCartaoCredito> tipoCartaoCredito;
    std::optional<int> parcela;  // instalments of a payment made on a terminal

    bool possuiIdentificador() const { return identificador && !identificador->isEmpty(); }

    // "Troco da Negociação: 3.15", "Negociação: 3.15", "Sangria".
    QString getDescricao() const {
        QString texto;
        if (tipo == TipoOperacaoFechamentoCaixaEnum::venda && valor < 0) texto = QStringLiteral("Troco da ");
        texto += enumDescricao(tipo);
        if (possuiIdentificador()) texto += QStringLiteral(": ") + *identificador;
        return texto;
    }

    // "em 3X" from two instalments on; empty otherwise.
    QString getParcelasToDisplay() const {
        if (!parcela || *parcela < 2) return QString();
        return QStringLiteral("em ") + QString::number(*parcela) + QStringLiteral("X");
    }

    bool operator==(const FechamentoCaixaOperacaoItem &) const = default;
};

// A source of till operations: the lines recorded from `inicio` to `fim`
// (both included) for one device, or for all devices when none is given.
class IFechamentoCaixaOperacao {
public:
    virtual ~IFechamentoCaixaOperacao() = default;
    virtual std::vector<FechamentoCaixaOperacaoItem> getOperacoesByPeriod(const QDateTime &fim, const QDateTime &inicio,
                                                                          const std::optional<QString> &idDispositivo) const = 0;
};

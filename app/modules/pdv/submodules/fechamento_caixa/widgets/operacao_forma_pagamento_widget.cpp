/*
 * Lays out one till operation as a small column: the time on top, then description and amount on
 * one row, then an optional instalment line. The item is read once, in the constructor, so a
 * changed operation needs a new widget.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/widgets/operacao_forma_pagamento_widget.h"

#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

OperacaoFormaPagamentoWidget::OperacaoFormaPagamentoWidget(const FechamentoCaixaOperacaoItem &op, QWidget *parent)
    : QWidget(parent) {
    auto *col = new QVBoxLayout(this);
    // Strictly below 0: an amount of -50 is red, while 0 and above keep the default colour.
    const QString cor = op.valor < 0 ? QStringLiteral("color: #d32f2f; font-weight: 300;") : QStringLiteral("font-weight: 300;");
    // An operation without creation time still gets this label, only blank, so the order of the
    // rows stays the same.
    auto *data = new QLabel(op.dataHoraCriado ? ext::formatted(*op.dataHoraCriado) : QString());
    data->setObjectName(QStringLiteral("data"));
    auto *descricao = new QLabel(op.getDescricao());
    descricao->setObjectName(QStringLiteral("descricao"));
    auto *valor = new QLabel(ext::money(op.valor));
    valor->setObjectName(QStringLiteral("valor"));
    for (auto *l : {data, descricao, valor}) {
        l->setStyleSheet(cor);
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 1.1);
        l->setFont(f);
    }
    col->addWidget(data);
    auto *linha = new QHBoxLayout;
    linha->addWidget(descricao);
    linha->addStretch();
    linha->addWidget(valor);
    col->addLayout(linha);
    // Both tests are needed: the card type is optional and is dereferenced just below.
    if (op.formaPagamento == EnumFormaPagamento::cartaoCredito && op.tipoCartaoCredito) {
        auto *sub = new QLabel(enumDescricao(*op.tipoCartaoCredito) + QStringLiteral(" ") + op.getParcelasToDisplay());
        sub->setObjectName(QStringLiteral("parcelamento"));
        sub->setStyleSheet(QStringLiteral("color: #757575; font-size: 11px;"));
        col->addWidget(sub);
    }
}

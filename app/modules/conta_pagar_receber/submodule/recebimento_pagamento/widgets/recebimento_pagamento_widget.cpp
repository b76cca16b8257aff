/*
 * Lays out one instalment as two text lines on the left and the amount on the right. Everything is
 * read from the store once, in the constructor, and the store is not kept, so a later change needs
 * a new widget.
 */
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/widgets/recebimento_pagamento_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Day, month and two-digit year; a missing date gives an empty text, not a placeholder.
QString dataCurta(const std::optional<QDateTime> &d) { return d ? d->toString(QStringLiteral("dd/MM/yy")) : QString(); }
}  // namespace

RecebimentoPagamentoWidget::RecebimentoPagamentoWidget(std::shared_ptr<RecebimentoPagamentoStore> s, bool exibirDataEmissao,
                                                       QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("RecebimentoPagamentoWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    auto *col = new QVBoxLayout;
    auto *linha1 = new QHBoxLayout;
    // The receivable may be absent. The document and the dates are then blank, but the row and its
    // amount are still shown.
    const auto &conta = s->contaPagarReceber;
    auto *documento = new QLabel(conta ? conta->documento.value_or(QString()) : QString());
    documento->setObjectName(QStringLiteral("documento"));
    QFont f = documento->font();
    f.setBold(true);
    documento->setFont(f);
    linha1->addWidget(documento);
    if (s->isVencida()) {
        auto *vencido = new QLabel(QStringLiteral("Vencido"));
        vencido->setObjectName(QStringLiteral("vencido"));
        vencido->setStyleSheet(QStringLiteral("QLabel { color: #C62828; background: #FFEBEE; border-radius: 6px; padding: 1px 6px; }"));
        linha1->addWidget(vencido);
    }
    linha1->addStretch(1);
    col->addLayout(linha1);
    auto *linha2 = new QHBoxLayout;
    auto *vencimento = new QLabel(dataCurta(conta ? conta->vencimento : std::nullopt));
    vencimento->setObjectName(QStringLiteral("vencimento"));
    linha2->addWidget(vencimento);
    if (exibirDataEmissao) {
        auto *emissao = new QLabel(dataCurta(conta ? conta->fields.dataHoraCriado : std::nullopt));
        emissao->setObjectName(QStringLiteral("emissao"));
        emissao->setStyleSheet(QStringLiteral("color: #9E9E9E;"));
        linha2->addSpacing(16);
        linha2->addWidget(emissao);
    }
    linha2->addStretch(1);
    col->addLayout(linha2);
    // The stretch of 1 gives the spare width to the text column, which pushes the amount to the
    // right edge.
    row->addLayout(col, 1);
    auto *valor = new QLabel(ext::money(s->valorLiquido()));
    valor->setObjectName(QStringLiteral("valor liquido"));
    row->addWidget(valor);
}

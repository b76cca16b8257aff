/*
 * Lays out one payment form as a row, with the name and an optional instalment text on the left
 * and the value on the right. The struck state is worked out once, in the initialiser, and then
 * read by estilo, which styles the labels alike; a later change to the form is not followed.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/widgets/resumo_forma_pagamento_widget.h"

#include "app/shared/extensions/number_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ResumoFormaPagamentoWidget::ResumoFormaPagamentoWidget(const VendaFormaPagamentoDto &forma, bool vendaAtiva, QWidget *parent)
    : QWidget(parent), riscada_(riscada(forma, vendaAtiva)) {
    setObjectName(QStringLiteral("Forma pagamento"));
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 2, 0, 2);
    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(0);
    auto estilo = [this](QLabel *l) {
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 1.1);
        f.setStrikeOut(riscada_);
        l->setFont(f);
        if (riscada_) l->setStyleSheet(QStringLiteral("color: #d32f2f;"));
        return l;
    };
    auto *nome = estilo(new QLabel(enumDescricao(forma.formaPagamento) + QStringLiteral(":")));
    nome->setObjectName(QStringLiteral("Forma pagamento nome"));
    nome->setMinimumWidth(40);
    // With the Ignored policy a long name does not widen the row; the label can shrink to the
    // minimum of 40 set above.
    nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    esquerda->addWidget(nome);
    const QString parcela = forma.infoParcelaPOS();
    if (!parcela.trimmed().isEmpty()) {
        auto *p = estilo(new QLabel(parcela));
        p->setObjectName(QStringLiteral("Forma pagamento parcela"));
        p->setContentsMargins(16, 0, 0, 0);
        esquerda->addWidget(p);
    }
    linha->addLayout(esquerda, 1);
    auto *valor = estilo(new QLabel(ext::money(forma.valor)));
    valor->setObjectName(QStringLiteral("Forma pagamento valor"));
    linha->addWidget(valor, 0, Qt::AlignTop);
}

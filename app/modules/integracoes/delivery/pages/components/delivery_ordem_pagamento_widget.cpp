/*
 * Lays out one payment order as a row, with the icon first, the title above the creation time in
 * the middle and the status label last. The constructor builds everything from the order it is
 * given, and the creation time is read just once, at that point.
 */
#include "app/modules/integracoes/delivery/pages/components/delivery_ordem_pagamento_widget.h"

#include "app/modules/integracoes/delivery/pages/components/delivery_status_ordem_pagamento_widget.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QString DeliveryOrdemPagamentoWidget::criadoEm(const VendaOrdemPagamentoStore &ordem) {
    if (!ordem.base.dataHoraCriado) return QStringLiteral("Data não disponível");
    return ext::formatted(*ordem.base.dataHoraCriado);
}

DeliveryOrdemPagamentoWidget::DeliveryOrdemPagamentoWidget(OrdemPagamentoPtr ordem, QWidget *parent)
    : QWidget(parent), ordem_(std::move(ordem)) {
    setObjectName(QStringLiteral("DeliveryOrdemPagamentoWidget"));
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(16, 6, 16, 6);
    linha->setSpacing(16);
    linha->addWidget(new OrdemPagamentoIconWidget(22, false), 0, Qt::AlignVCenter);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *titulo = new QLabel(QStringLiteral("Ordem de pagamento"));
    titulo->setFont(AppTheme::font(TextStyle::bodyLarge));
    col->addWidget(titulo);
    // The argument was moved into ordem_, so only the member may be read here. criadoEm() takes a
    // reference, so a null order is caught first and shows the same text as one without a date.
    auto *quando = new QLabel(ordem_ ? criadoEm(*ordem_) : QStringLiteral("Data não disponível"));
    quando->setObjectName(QStringLiteral("criado em"));
    quando->setFont(AppTheme::font(TextStyle::bodySmall));
    quando->setStyleSheet(QStringLiteral("color: #757575;"));
    col->addWidget(quando);
    // Only this column has a stretch factor, so it takes the spare width and the status label ends
    // up at the far edge.
    linha->addLayout(col, 1);
    linha->addWidget(new DeliveryStatusOrdemPagamentoWidget(ordem_), 0, Qt::AlignVCenter);
}

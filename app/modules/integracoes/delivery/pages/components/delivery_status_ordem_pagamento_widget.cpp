/*
 * Paints an order's status into the label and keeps it current. The reaction made in the
 * constructor calls mostrar() when the order's status changes, and mostrar() takes its colour from
 * corDe() for the text and, at a tenth of the opacity, for the background.
 */
#include "app/modules/integracoes/delivery/pages/components/delivery_status_ordem_pagamento_widget.h"

#include "app/shared/values/styles/app_theme.h"

DeliveryStatusOrdemPagamentoWidget::DeliveryStatusOrdemPagamentoWidget(OrdemPagamentoPtr ordem, QWidget *parent)
    : QLabel(parent), ordem_(std::move(ordem)) {
    setObjectName(QStringLiteral("DeliveryStatusOrdemPagamentoWidget"));
    setFont(AppTheme::font(TextStyle::bodySmall));
    setAlignment(Qt::AlignCenter);
    if (ordem_) reacao_ = observable::react(ordem_->status, [this] { mostrar(); });
    // Shows the first state; without an order mostrar() returns at once and the label stays empty.
    mostrar();
}

QColor DeliveryStatusOrdemPagamentoWidget::corDe(const VendaOrdemPagamentoStore &ordem) {
    // Cancellation is tested first, so an order both cancelled and pending is red.
    if (ordem.cancelada.value()) return QColor(0xE5, 0x39, 0x35);
    if (ordem.pendente.value()) return QColor(0xFB, 0x8C, 0x00);
    return QColor(0x43, 0xA0, 0x47);
}

void DeliveryStatusOrdemPagamentoWidget::mostrar() {
    if (!ordem_) return;
    cor_ = corDe(*ordem_);
    QColor fundo = cor_;
    fundo.setAlphaF(0.1f);
    setText(enumDescricao(ordem_->status.value()));
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, %5); border-radius: 6px; padding: 3px 16px; }")
                      .arg(cor_.name())
                      .arg(fundo.red())
                      .arg(fundo.green())
                      .arg(fundo.blue())
                      .arg(fundo.alpha()));
}

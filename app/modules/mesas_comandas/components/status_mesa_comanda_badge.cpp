/*
 * Derives both the text and the background colour from one status in setStatus, which the
 * constructor also calls so that a new badge is complete.
 */
#include "app/modules/mesas_comandas/components/status_mesa_comanda_badge.h"

#include <QColor>

StatusMesaComandaBadge::StatusMesaComandaBadge(EnumStatusMesaComanda status, QWidget *parent)
    : QLabel(parent), status_(status) {
    setObjectName(QStringLiteral("StatusMesaComandaBadge"));
    setAlignment(Qt::AlignCenter);
    setStatus(status);
}

void StatusMesaComandaBadge::setStatus(EnumStatusMesaComanda status) {
    status_ = status;
    setText(statusMesaComandaLabel(status));
    // name() yields #RRGGBB without the alpha, so the badge is opaque.
    const QColor cor = QColor::fromRgba(statusMesaComandaCor(status));
    setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; font-size: 11px; padding: 2px 10px; "
                                 "border-radius: 4px; }")
                      .arg(cor.name()));
}

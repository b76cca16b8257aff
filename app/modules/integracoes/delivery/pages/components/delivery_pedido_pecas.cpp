/*
 * Supplies small shared pieces for the delivery order views: a tint, a coloured pill label and a
 * rounded box for a terminal's name. The pill's background comes from the same tint that the card
 * uses behind several of its actions.
 */
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_pecas.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace delivery_pecas {

QColor aDezPorCento(QColor c) {
    // c is a copy, so the caller's colour is untouched. An alpha it already had is replaced, not
    // multiplied.
    c.setAlphaF(0.1f);
    return c;
}

QLabel *pilula(const QString &texto, const QColor &cor, QWidget *parent) {
    auto *l = new QLabel(texto, parent);
    l->setFont(AppTheme::font(TextStyle::bodySmall));
    const QColor fundo = aDezPorCento(cor);
    // The alpha goes in as an integer out of 255, a form Qt style sheets accept, so a tenth comes
    // out near 25.
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, %5); border-radius: 6px; padding: 3px 8px; }")
                         .arg(cor.name())
                         .arg(fundo.red())
                         .arg(fundo.green())
                         .arg(fundo.blue())
                         .arg(fundo.alpha()));
    // Keeps the pill at the size of its text when the row has room to spare.
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return l;
}

CaixaDispositivo::CaixaDispositivo(int icone, int espaco, const QFont &fonte, QWidget *parent)
    : QWidget(parent), nome_(new QLabel) {
    setObjectName(QStringLiteral("dispositivo"));
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(10, 8, 10, 8);
    linha->setSpacing(espaco);
    auto *i = new QLabel;
    i->setPixmap(app_icons::pixmap(AppIcon::infoOutline, icone, grey::shade(700)));
    linha->addWidget(i);
    // The card looks the label up by this name.
    nome_->setObjectName(QStringLiteral("nomeDispositivo"));
    nome_->setFont(fonte);
    nome_->setStyleSheet(QStringLiteral("color: %1;").arg(grey::shade(800).name()));
    nome_->setWordWrap(true);
    // The stretch gives the text the width the icon leaves, and it wraps within that.
    linha->addWidget(nome_, 1);
}

void CaixaDispositivo::setNome(const QString &nome) { nome_->setText(nome); }

QString CaixaDispositivo::nome() const { return nome_->text(); }

void CaixaDispositivo::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The corners outside the 8 pixel radius stay unpainted and show what lies behind.
    path.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(path, grey::shade(300));
}

}  // namespace delivery_pecas

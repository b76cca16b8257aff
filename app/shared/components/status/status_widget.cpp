/*
 * Draws a small coloured status chip and a grey note box with an icon. The chip takes text and
 * background from one status colour and shortens its text to the width it gets; the box styles the
 * widget it is given and paints its own rounded background.
 */
#include "app/shared/components/status/status_widget.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

QColor StatusWidget::color(StatusWidgetEnum status) {
    switch (status) {
    case StatusWidgetEnum::aviso: return QColor::fromRgba(0xFFFB8C00);
    case StatusWidgetEnum::erro: return QColor::fromRgba(0xFFF4511E);
    case StatusWidgetEnum::sucesso: return QColor::fromRgba(0xFF43A047);
    }
    // Reached only by a value outside the enumeration; the colour is then invalid.
    return {};
}

StatusWidget::StatusWidget(const QString &text, StatusWidgetEnum status, QWidget *parent)
    : QLabel(text, parent), text_(text) {
    setObjectName(QStringLiteral("status widget"));
    const QColor c = color(status);
    QColor bg = c;
    bg.setAlphaF(0.1);
    setFont(AppTheme::font(TextStyle::bodySmall));
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border-radius:6px;padding:3px 7px;}")
                      .arg(AppTheme::css(c), AppTheme::css(bg)));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setMinimumWidth(24);
}

void StatusWidget::resizeEvent(QResizeEvent *e) {
    QLabel::resizeEvent(e);
    const QFontMetrics fm(font());
    // Cuts from the full text, not the one on show, so words return when the chip widens. The 14
    // is the 7 px padding on both sides: a width of 100 leaves 86 for text.
    setText(fm.elidedText(text_, Qt::ElideRight, width() - 14));
}

InfoWidget::InfoWidget(QWidget *child, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("info widget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 15, 15, 15);
    row->setSpacing(15);
    auto *icon = new QLabel;
    icon->setPixmap(app_icons::pixmap(AppIcon::infoOutline, 24, QColor::fromRgba(0xFF757575)));
    row->addWidget(icon, 0, Qt::AlignTop);
    // A null child leaves the box with its icon alone. Otherwise the child's font and style sheet
    // are replaced here, so styling set on it beforehand is lost.
    if (child) {
        QFont f = AppTheme::font(TextStyle::bodyLarge, QFont::Medium, 13);
        child->setFont(f);
        child->setStyleSheet(QStringLiteral("color:#ff757575;"));
        row->addWidget(child, 1);
    }
}

InfoWidget *InfoWidget::text(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return new InfoWidget(label, parent);
}

void InfoWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(path, QColor::fromRgba(0xFFE0E0E0));
}

/*
 * Paints a ring from an angle that a widget timer advances, and builds the card that holds it. The
 * timer runs only between a show and a hide event, so hiding the LoadWidget also hides its ring
 * and stops the ticking. setLoading changes the flag and the visibility together, which keeps
 * paintEvent and canPop in step with what is on screen.
 */
#include "app/shared/components/widgets/load_widget.h"

#include "app/shared/values/styles/app_theme.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QTimerEvent>
#include <QVBoxLayout>

ProgressRing::ProgressRing(int size, QWidget *parent) : QWidget(parent), size_(size) {
    setFixedSize(size, size);
    setObjectName(QStringLiteral("progress"));
}

void ProgressRing::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is a ninth of the size but at least 3 px: a ring of 36 gets 4, and any below 27 gets
    // 3. The rectangle shrinks by a full pen width so the round caps are not clipped.
    const qreal w = qMax(3.0, size_ / 9.0);
    QRectF r = QRectF(rect()).adjusted(w, w, -w, -w);
    p.setPen(QPen(AppTheme::primary(), w, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, counter-clockwise; the negated start makes the
    // ring turn clockwise, and 270 degrees leaves a quarter open.
    p.drawArc(r, -angle_ * 16, 270 * 16);
}

void ProgressRing::timerEvent(QTimerEvent *) {
    // 12 degrees every 30 ms makes a full turn in 30 ticks, about 0.9 s.
    angle_ = (angle_ + 12) % 360;
    update();
}

void ProgressRing::showEvent(QShowEvent *) {
    // 0 stands for no timer. Without the check a second show event would start another timer and
    // lose the id needed to kill the first.
    if (!timer_) timer_ = startTimer(30);
}

void ProgressRing::hideEvent(QHideEvent *) {
    if (timer_) killTimer(timer_);
    timer_ = 0;
}

LoadWidget::LoadWidget(bool loading, const QString &text, bool transparentBackground, QWidget *parent)
    : QWidget(parent), loading_(loading), transparent_(transparentBackground) {
    setObjectName(QStringLiteral("load widget"));
    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("load card"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#load\\ card{background:white;border-radius:20px;}"));
    card->setMinimumWidth(200);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(20, 20, 20, 20);
    col->setSpacing(0);
    col->addSpacing(10);
    col->addWidget(new ProgressRing(36), 0, Qt::AlignHCenter);
    col->addSpacing(10 + 20);
    // Only a null text gets the default; an empty but non-null one leaves the label blank.
    label_ = new QLabel(text.isNull() ? QStringLiteral("Carregando...") : text);
    label_->setObjectName(QStringLiteral("load text"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    col->addWidget(label_);
    outer->addWidget(card, 0, Qt::AlignCenter);
    outer->setContentsMargins(20, 20, 20, 20);
    // Shown with its parent: made before a page takes it, showing it here
    // would open a window of its own and take the keyboard from the window.
    if (parent || !loading_) setVisible(loading_);
}

QString LoadWidget::text() const { return label_->text(); }

void LoadWidget::setText(const QString &text) { label_->setText(text); }

void LoadWidget::setLoading(bool loading) {
    loading_ = loading;
    setVisible(loading);
}

void LoadWidget::paintEvent(QPaintEvent *) {
    if (!loading_ || transparent_) return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 128));
}

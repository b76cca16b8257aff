/*
 * Centres one child inside a frame that is placed by hand, with no layout on the outer widget.
 * Each resize first lets layoutFor choose the card or plain look, then sets the frame's geometry.
 * The look is kept in card_ and in the frame layout's margins, and heightForWidth measures with
 * both.
 */
#include "app/shared/components/widgets/center_box.h"

#include <QFrame>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

CenterBox::CenterBox(QWidget *child, BoxBehavior behavior, QMargins margin, QMargins innerSpace, bool fillHeight,
                     QWidget *parent)
    : QWidget(parent), behavior_(behavior), margin_(margin), inner_(innerSpace), fillHeight_(fillHeight) {
    setObjectName(QStringLiteral("center box"));
    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("center box card"));
    frameLayout_ = new QVBoxLayout(frame_);
    frameLayout_->setSpacing(0);
    if (child) frameLayout_->addWidget(child);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Width 0 starts a cardDinamico box plain until its first resize.
    layoutFor(behavior_ == BoxBehavior::card ? maxWidth : 0);
}

QWidget *CenterBox::box() const { return frame_; }

void CenterBox::layoutFor(int width) {
    const bool card = behavior_ == BoxBehavior::card || width > maxWidth;
    card_ = card;
    frameLayout_->setContentsMargins(card ? inner_ : QMargins());
    // The object name has spaces, so the selector escapes them; selecting by name keeps the style
    // off the child.
    frame_->setStyleSheet(card ? QStringLiteral("#center\\ box\\ card{background:white;border-radius:%1px;}").arg(borderRadius)
                               : QString());
}

int CenterBox::heightForWidth(int w) const {
    const int boxW = qMin(w, maxWidth);
    const QMargins m = card_ ? margin_ : QMargins();
    // As a card with side margins of 16, a width of 1000 is cut to 800 and leaves 768 here.
    const int inner = boxW - m.left() - m.right();
    QLayoutItem *item = frameLayout_->itemAt(0);
    int h = frameLayout_->contentsMargins().top() + frameLayout_->contentsMargins().bottom();
    if (item) h += item->hasHeightForWidth() ? item->heightForWidth(inner - frameLayout_->contentsMargins().left() -
                                                                     frameLayout_->contentsMargins().right())
                                             : item->sizeHint().height();
    h += m.top() + m.bottom();
    if (fillHeight_) {
        const QScreen *s = QGuiApplication::primaryScreen();
        const int screenH = s ? s->availableGeometry().height() : 720;
        h = qMax(h, screenH - 56);
    }
    return h;
}

QSize CenterBox::sizeHint() const {
    const int w = qMin(maxWidth, qMax(frame_->sizeHint().width(), 200));
    return {w, heightForWidth(w)};
}

void CenterBox::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    const int W = e->size().width();
    // Must run before card_ is read below, since the new width may change the look.
    layoutFor(W);
    const QMargins m = card_ ? margin_ : QMargins();
    const int boxW = qMin(W, maxWidth);
    // A width of 1000 gives a box of 800 starting at x = 100.
    const int x = (W - boxW) / 2;
    const QRect outer(x, 0, boxW, height());
    frame_->setGeometry(outer.marginsRemoved(m));
}

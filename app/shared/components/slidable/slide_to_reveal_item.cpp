/*
 * Lets a child widget slide aside over a background widget that holds the buttons of the pane
 * being revealed. Two members carry the state: lado_ says which side is showing and animacao_ how
 * far, from 0 to 1. Calls, the animator and mouse drags seen by the event filter change them, and
 * arrumar() turns them into geometry for the child, the background and the buttons. The buttons
 * are built for one side, so opening another side goes through criarBotoes() first.
 */
#include "app/shared/components/slidable/slide_to_reveal_item.h"

#include "platform/modular/modular.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// A pane's button: its icon above its label, 4 px apart, the label wrapped
// to the button's share of the pane, so that narrow buttons keep their words.
class BotaoDoPainel : public QPushButton {
public:
    BotaoDoPainel(const SlidableAction &a, QWidget *parent)
        : QPushButton(a.icon, a.label, parent), frente_(a.foreground), fundo_(a.background) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), isDown() ? fundo_.darker(115) : fundo_);
        const QSize icone = iconSize();
        const QRect area = rect().adjusted(2, 0, -2, 0);
        // A word wider than the button is drawn smaller rather than cut.
        QFont fonte = font();
        // The widest single word sets the scale: 80 px in an area of 60 px turns a 10 pt font into
        // 7.5 pt, with 6 pt as the floor. A font sized in pixels reports a point size of -1 and is
        // left as it is.
        int palavra = 0;
        for (const QString &w : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            palavra = std::max(palavra, QFontMetrics(fonte).horizontalAdvance(w));
        if (palavra > area.width() && palavra > 0 && fonte.pointSizeF() > 0)
            fonte.setPointSizeF(std::max(6.0, fonte.pointSizeF() * area.width() / palavra));
        p.setFont(fonte);
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        const QRect texto = QFontMetrics(fonte).boundingRect(area, flags, text());
        // Centres icon, gap and text as one block: a height of 72 with a 24 px icon and 16 px of
        // text starts at 14. The floor of 0 keeps the icon's top in view when the block is taller
        // than the button.
        const int y = std::max(0, (height() - icone.height() - 4 - texto.height()) / 2);
        icon().paint(&p, QRect((width() - icone.width()) / 2, y, icone.width(), icone.height()));
        p.setPen(frente_);
        p.drawText(QRect(area.left(), y + icone.height() + 4, area.width(), height() - y - icone.height() - 4), flags, text());
    }

private:
    QColor frente_, fundo_;
};

}  // namespace

SlideToRevealItem::SlideToRevealItem(QWidget *child, QWidget *parent)
    : QWidget(parent), child_(child), fundo_(new QWidget(this)), animador_(new QVariantAnimation(this)) {
    child_->setParent(this);
    child_->installEventFilter(this);
    fundo_->lower();
    animador_->setDuration(200);
    connect(animador_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        animacao_ = v.toReal();
        arrumar();
    });
    connect(animador_, &QVariantAnimation::finished, this, [this] {
        // The side is forgotten only once a closing run has reached 0; until then arrumar() needs
        // it to know which way the row is shifted.
        if (animacao_ <= 0) lado_ = Lado::nenhum;
        arrumar();
    });
}

// The buttons on show were made from the old pane, so the row closes at once, without animation,
// and they are rebuilt.
void SlideToRevealItem::setStartActionPane(std::optional<ActionPane> pane) {
    inicio_ = std::move(pane);
    close(false);
}

void SlideToRevealItem::setEndActionPane(std::optional<ActionPane> pane) {
    fim_ = std::move(pane);
    close(false);
}

// Any value but inicio answers the end pane, nenhum included, so code that must tell a closed row
// apart checks lado_ itself.
const std::optional<ActionPane> &SlideToRevealItem::pane(Lado lado) const { return lado == Lado::inicio ? inicio_ : fim_; }

// A row 400 px wide with a ratio of 0.5 gives 200. A missing pane gives 0, which a drag reads as a
// side that cannot open.
qreal SlideToRevealItem::extensao(Lado lado) const {
    const auto &p = pane(lado);
    return p ? width() * p->extentRatio : 0.0;
}

void SlideToRevealItem::open(Lado lado, bool animar) {
    // A side without a pane cannot be opened.
    if (lado == Lado::nenhum || !pane(lado)) return close(animar);
    // Changing sides starts again from closed; on the same side the slide goes on from where it
    // stands.
    if (lado_ != lado) {
        animacao_ = 0;
        lado_ = lado;
        criarBotoes();
    }
    animar ? animarPara(lado, 1.0) : setAnimation(lado, 1.0);
}

void SlideToRevealItem::close(bool animar) {
    if (animar && lado_ != Lado::nenhum) return animarPara(lado_, 0.0);
    animador_->stop();
    animacao_ = 0;
    lado_ = Lado::nenhum;
    criarBotoes();
}

// Stops the animator first, or its next step would overwrite the value set here. A side without a
// pane leaves the row closed at 0.
void SlideToRevealItem::setAnimation(Lado lado, qreal valor) {
    animador_->stop();
    if (lado != lado_) {
        lado_ = pane(lado) ? lado : Lado::nenhum;
        criarBotoes();
    }
    animacao_ = lado_ == Lado::nenhum ? 0.0 : std::clamp(valor, 0.0, 1.0);
    arrumar();
}

void SlideToRevealItem::animarPara(Lado lado, qreal alvo) {
    lado_ = lado;
    animador_->stop();
    // Starting from the current value lets a slide be reversed midway without a jump: closing at
    // 0.4 runs from 0.4 to 0.
    animador_->setStartValue(animacao_);
    animador_->setEndValue(alvo);
    animador_->start();
}

void SlideToRevealItem::criarBotoes() {
    // A button may be the one whose click is being handled.
    for (QWidget *b : botoes_) modular::Modular::discard(b);
    botoes_.clear();
    const auto &p = pane(lado_);
    if (p) {
        for (const SlidableAction &a : p->children) {
            auto *b = new BotaoDoPainel(a, fundo_);
            b->setCursor(Qt::PointingHandCursor);
            // The action is copied into the handler, so it does not depend on the pane's list
            // staying alive.
            connect(b, &QPushButton::clicked, this, [this, acao = a.onPressed] {
                close();
                if (acao) acao();
            });
            b->show();
            botoes_ << b;
        }
    }
    arrumar();
}

void SlideToRevealItem::resizeEvent(QResizeEvent *) { arrumar(); }

void SlideToRevealItem::arrumar() {
    // With an extent of 200 at 0.5 the child moves 100 px, to the right for the start pane and to
    // the left for the end pane.
    const qreal desloc = extensao(lado_) * animacao_;
    const int dx = int(std::lround(lado_ == Lado::fim ? -desloc : desloc));
    child_->setGeometry(dx, 0, width(), height());
    const int ext = int(std::lround(extensao(lado_)));
    // The pane sits at its side of the row, under the row.
    fundo_->setGeometry(lado_ == Lado::fim ? width() - ext : 0, 0, ext, height());
    fundo_->setVisible(lado_ != Lado::nenhum && animacao_ > 0);
    child_->raise();
    const auto &p = pane(lado_);
    if (!p || botoes_.isEmpty()) return;
    const int n = int(botoes_.size());
    const int w = n ? ext / n : 0;
    const QPointF alinhamento(lado_ == Lado::fim ? 1.0 : -1.0, 0.0);
    const QPointF off = p->motion ? p->motion->offset(alinhamento, animacao_) : QPointF();
    for (int i = 0; i < n; ++i) {
        const int x = i * w + int(std::lround(off.x() * w));
        const int y = int(std::lround(off.y() * height()));
        // The last button takes the rest of the division: 200 px among three gives 66, 66 and 68.
        // A motion offset of -0.5 would shift each by 33 px to the left.
        botoes_[i]->setGeometry(x, y, i == n - 1 ? ext - i * w : w, height());
    }
}

bool SlideToRevealItem::eventFilter(QObject *watched, QEvent *event) {
    if (watched != child_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        // Positions come relative to the child, which moves during the drag, so its own x is added
        // to measure in the row's coordinates.
        arrasteX_ = int(e->position().x() + child_->x());
        // Where the row stood, in signed pixels: positive is the start pane open.
        deslocNoArraste_ = (lado_ == Lado::fim ? -1.0 : 1.0) * animacao_ * extensao(lado_);
        break;
    }
    case QEvent::MouseMove: {
        if (!arrasteX_) break;
        auto *e = static_cast<QMouseEvent *>(event);
        // Closed, with an extent of 200, a drag from 300 to 240 gives -60: the end pane at 0.3.
        // Crossing zero swaps sides within the same drag.
        const qreal s = deslocNoArraste_ + e->position().x() + child_->x() - *arrasteX_;
        const Lado lado = s >= 0 ? Lado::inicio : Lado::fim;
        const qreal ext = extensao(lado);
        setAnimation(ext > 0 ? lado : Lado::nenhum, ext > 0 ? std::abs(s) / ext : 0.0);
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!arrasteX_) break;
        arrasteX_.reset();
        // Past half way it opens, otherwise it falls back closed.
        if (lado_ != Lado::nenhum && animacao_ >= 0.5)
            open(lado_);
        else
            close();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

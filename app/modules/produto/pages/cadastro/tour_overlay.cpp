/*
 * Paints a dark veil with a circular hole over one widget of the window, and a title and text
 * below the hole. An event filter on the window keeps the overlay at the window's size, and each
 * paint asks alvoRect() for the target's position anew. A press goes to encerrar(), which signals
 * and then discards the overlay.
 */
#include "app/modules/produto/pages/cadastro/tour_overlay.h"

#include "platform/modular/modular.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TourOverlay::TourOverlay(QWidget *janela, QWidget *alvo, QString titulo, QString texto)
    : QWidget(janela), alvo_(alvo), titulo_(std::move(titulo)), texto_(std::move(texto)) {
    if (janela) {
        setGeometry(janela->rect());
        janela->installEventFilter(this);
    }
    raise();
}

bool TourOverlay::eventFilter(QObject *o, QEvent *e) {
    if (o == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(o, e);
}

QRect TourOverlay::alvoRect() const {
    if (!alvo_ || !parentWidget()) return {};
    const QPoint topo = alvo_->mapTo(parentWidget(), QPoint(0, 0));
    return QRect(topo, alvo_->size());
}

void TourOverlay::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = alvoRect();
    // Half the longer side plus 8 pixels: a 100 by 40 target gives a radius of 58.
    const int raio = std::max(r.width(), r.height()) / 2 + 8;
    QPainterPath fundo;
    fundo.addRect(rect());
    QPainterPath furo;
    furo.addEllipse(r.center(), raio, raio);
    p.fillPath(fundo.subtracted(furo), QColor(0, 0, 0, 170));
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(r.center(), raio, raio);

    const int largura = std::min(width() - 32, 360);
    QRect caixa((width() - largura) / 2, r.center().y() + raio + 16, largura, 200);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(18);
    p.setFont(f);
    p.setPen(Qt::white);
    QRect usado;
    p.drawText(caixa, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, titulo_, &usado);
    f.setBold(false);
    f.setPixelSize(14);
    p.setFont(f);
    // The body starts 8 pixels below the height the wrapped title really took, which drawText
    // reported in usado.
    p.drawText(caixa.adjusted(0, usado.height() + 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, texto_);
}

void TourOverlay::mousePressEvent(QMouseEvent *e) {
    e->accept();
    encerrar();
}

void TourOverlay::encerrar() {
    // The flag is set before the signal, so a slot that calls encerrar() again returns here
    // without a second signal or discard.
    if (encerrado_) return;
    encerrado_ = true;
    emit encerrado();
    modular::Modular::discard(this);
}

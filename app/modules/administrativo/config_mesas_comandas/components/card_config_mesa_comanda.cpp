/*
 * Paints the numbered cards and lays them out in a grid that follows the available width. The grid
 * builds its cards once, tables before tabs, and on a resize only moves them between cells when
 * the column count changes.
 */
#include "app/modules/administrativo/config_mesas_comandas/components/card_config_mesa_comanda.h"

#include "app/shared/components/widgets/tap_filter.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

CardConfigMesaComanda::CardConfigMesaComanda(QString texto, QColor cor, bool selecionado, std::function<void()> onTap,
                                             int largura, int decoracao, QWidget *parent)
    : QWidget(parent), texto_(std::move(texto)), cor_(cor), selecionado_(selecionado), onTap_(std::move(onTap)),
      decoracao_(decoracao) {
    setFixedSize(largura, 80);
    setObjectName(QStringLiteral("card ") + texto_);
    TapFilter::install(this, [this] {
        if (onTap_) onTap_();
    });
}

void CardConfigMesaComanda::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half of the 2.2 pen width, so the whole stroke stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1.1, 1.1, -1.1, -1.1);
    QPainterPath borda;
    borda.addRoundedRect(r, 14, 14);
    p.setClipPath(borda);
    if (selecionado_) p.fillPath(borda, cor_);
    // The corner mark: a square turned by 45 degrees, half of it inside.
    p.save();
    p.translate(0, 0);
    p.rotate(45);
    // Centred on the widget's corner, a 24 px square turned this way reaches about 17 px along the
    // top and left edges; the clip cuts the rest.
    p.fillRect(QRectF(-decoracao_ / 2.0, -decoracao_ / 2.0, decoracao_, decoracao_), cor_);
    p.restore();
    // Clipping to the path would cut away the outer half of the stroke drawn along it.
    p.setClipping(false);
    p.setPen(QPen(cor_, 2.2));
    p.drawPath(borda);
    const double raio = decoracao_ * 0.07;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // With a mark of 24 the radius is 1.68, so the dot's centre is 9.68 px from the top left, or
    // from the bottom right when selected.
    const QPointF ponto = selecionado_ ? QPointF(width() - 8 - raio, height() - 8 - raio) : QPointF(8 + raio, 8 + raio);
    p.drawEllipse(ponto, raio, raio);
    // Starts false for an empty text. "12" is drawn at 22 px, "12A" at 15.
    bool digitos = !texto_.isEmpty();
    for (QChar c : texto_) digitos = digitos && c.isDigit();
    QFont f = font();
    f.setPixelSize(digitos ? 22 : 15);
    p.setFont(f);
    p.setPen(selecionado_ ? Qt::white : palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, texto_);
}


GridConfigMesasComandas::GridConfigMesasComandas(const QList<int> &mesas, const QList<int> &comandas, QWidget *parent)
    : QWidget(parent) {
    for (int n : mesas) cards_ << new CardConfigMesaComanda(QString::number(n), corMesa(), false, {}, 80, 24, this);
    for (int n : comandas) cards_ << new CardConfigMesaComanda(QString::number(n), corComanda(), false, {}, 80, 24, this);
    // The layout must exist before dispor(), which casts layout() without checking it.
    new QGridLayout(this);
    dispor();
}

void GridConfigMesasComandas::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    dispor();
}

void GridConfigMesasComandas::dispor() {
    // At a width of 400, (400 - 16) / 92 gives 4 columns; a very narrow grid still gets one.
    const int colunas = std::max(1, (width() - 16) / 92);
    if (colunas == colunas_) return;
    colunas_ = colunas;
    auto *g = static_cast<QGridLayout *>(layout());
    // Every card leaves the layout before being placed again, so none keeps its old cell.
    for (auto *c : cards_) g->removeWidget(c);
    for (int i = 0; i < cards_.size(); ++i) g->addWidget(cards_[i], i / colunas, i % colunas);
    // Ten cards in 4 columns use rows 0 to 2, and the stretch goes to the empty row 3.
    g->setRowStretch(int(cards_.size()) / colunas + 1, 1);
    g->setColumnStretch(colunas, 1);
}

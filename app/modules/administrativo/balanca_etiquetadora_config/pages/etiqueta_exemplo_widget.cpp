/*
 * Paints a sample EAN-13 scale label with QPainter. setLegendaValor stores the caption and
 * requests a repaint; paintEvent then asks barras for the module pattern, scales it to the
 * widget's width and lays the digits, the two frames and their captions over the same module grid.
 * Bars and digits stay aligned because both take their x position from x0 and modulo.
 */
#include "app/modules/administrativo/balanca_etiquetadora_config/pages/etiqueta_exemplo_widget.h"

#include <QPainter>

namespace {
const QString kCodigo = QStringLiteral("2000100016046");
const char *kL[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                    "0110001", "0101111", "0111011", "0110111", "0001011"};
const char *kG[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                    "0111001", "0000101", "0010001", "0001001", "0010111"};
const char *kR[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                    "1001110", "1010000", "1000100", "1001000", "1110100"};
const char *kParidade[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                           "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
}  // namespace

EtiquetaExemploWidget::EtiquetaExemploWidget(QWidget *parent)
    : QWidget(parent), legendaValor_(QStringLiteral("Valor do produto")) {
    setMinimumSize(240, 130);
}

void EtiquetaExemploWidget::setLegendaValor(const QString &legenda) {
    legendaValor_ = legenda;
    update();
}

// Expects 13 decimal digits, since each one indexes a table directly. The first digit gets no bars
// of its own: it picks the L/G sequence for the next six, so a leading 2 takes LLGGLG. The total
// is 3 + 6 * 7 + 5 + 6 * 7 + 3 = 95 modules.
QString EtiquetaExemploWidget::barras(const QString &ean) {
    const int primeiro = ean.at(0).digitValue();
    QString m = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i) {
        const int d = ean.at(i).digitValue();
        m += QLatin1String(kParidade[primeiro][i - 1] == 'L' ? kL[d] : kG[d]);
    }
    m += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i) m += QLatin1String(kR[ean.at(i).digitValue()]);
    m += QStringLiteral("101");
    return m;
}

void EtiquetaExemploWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QString m = barras(kCodigo);
    const int quiet = 9;  // modules left of the bars, room for the first digit
    // Four pixels stay free on each side and the rest is split into 95 + 9 + 4 = 108 modules; at a
    // width of 300 that is 292 / 108, about 2.7 pixels each.
    const double modulo = (width() - 8.0) / (m.size() + quiet + 4);
    const double x0 = 4 + quiet * modulo;
    // The 28 pixels above the bars hold the value caption, the 40 below hold the digits and the
    // product caption.
    const double topo = 28, altura = height() - 28 - 40;
    for (int i = 0; i < m.size(); ++i)
        if (m.at(i) == QLatin1Char('1')) p.fillRect(QRectF(x0 + i * modulo, topo, modulo, altura), Qt::black);
    QFont f = font();
    f.setPointSizeF(std::max(6.0, modulo * 5));
    p.setFont(f);
    // Digits under the bars: the first outside, then 6 and 6.
    p.drawText(QRectF(4, topo + altura, quiet * modulo, 18), Qt::AlignCenter, kCodigo.left(1));
    auto digito = [&](int i) {  // x of digit i (1..12)
        // Digit 1 starts after the 3 guard modules and digit 7 at 3 + 42 + 5 = 50, which skips the
        // centre guard.
        const int mod = i <= 6 ? 3 + (i - 1) * 7 : 50 + (i - 7) * 7;
        return x0 + mod * modulo;
    };
    for (int i = 1; i <= 12; ++i)
        p.drawText(QRectF(digito(i), topo + altura, 7 * modulo, 18), Qt::AlignCenter, kCodigo.mid(i, 1));
    // Product code: digits 2-7 (positions 1..6); value: digits 8-12 (positions 7..11).
    QPen caixa(QColor(0xE6, 0x5C, 0x00), 2);
    p.setPen(caixa);
    const QRectF codigo(digito(1), topo + altura - 2, 6 * 7 * modulo, 22);
    // Five digits wide, so the check digit at position 12 stays outside the frame.
    const QRectF valor(digito(7), topo + altura - 2, 5 * 7 * modulo, 22);
    p.drawRect(codigo);
    p.drawRect(valor);
    QFont legenda = font();
    legenda.setPointSizeF(8);
    p.setFont(legenda);
    p.drawText(QRectF(codigo.left() - 20, codigo.bottom() + 2, codigo.width() + 40, 16), Qt::AlignCenter,
               QStringLiteral("Código do produto"));
    p.drawText(QRectF(valor.left() - 20, 4, valor.width() + 40, 18), Qt::AlignCenter, legendaValor_);
    p.drawLine(QPointF(valor.center().x(), 22), QPointF(valor.center().x(), valor.top()));
}

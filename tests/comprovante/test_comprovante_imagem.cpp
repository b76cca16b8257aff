/*
 * Draws a receipt as pictures and measures the ink. Builder calls append strips to imagens(), and
 * a check usually looks at the strip added last, so the order of the steps matters. The height
 * learnt from the first strip is reused for text and for the top margin. At the end getBytes()
 * joins the strips into one PNG, and clear() empties the list.
 */
#include "app/shared/exceptions/app_exception.h"
#include "libs/marquel/src/comprovante_imagem.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Leftmost and rightmost dark columns of a strip.
std::pair<int, int> inked(const QImage &strip) {
    // The bounds start crossed, so a strip without ink returns {width, -1}; a second value of -1
    // means blank.
    int left = strip.width(), right = -1;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (qGray(strip.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(ComprovanteImagem, StripsOfTheReceipt) {
    ComprovanteImagem c(48, ImpressoraConfig(4));
    c.cut();
    ASSERT_EQ(c.imagens().size(), 1u);
    // The cut strip is blank and five text lines high, which gives the height of one line.
    const int lh = c.imagens()[0].height() / 5;
    EXPECT_EQ(inked(c.imagens()[0]).second, -1);

    c.hr("=");
    const QImage rule = c.imagens().back();
    EXPECT_EQ(rule.size(), QSize(400, 16));
    EXPECT_EQ(qGray(rule.pixel(20, 0)), 0);
    EXPECT_EQ(qGray(rule.pixel(380, 8)), 0);
    // "=" draws two bars: rows 0 and 8 are dark and row 4 between them stays white.
    EXPECT_EQ(qGray(rule.pixel(200, 4)), 255);

    c.text("WWWW", {.alignment = ComprovanteAlignment::right});
    // The right edge is 400 - 20 = 380; the few dots below it allow for the blank side of the
    // glyph.
    EXPECT_LE(inked(c.imagens().back()).second, 380);
    EXPECT_GE(inked(c.imagens().back()).second, 376);
    const int width = c.getTamanhoTexto("WWWW");
    c.text("WWWW", {.alignment = ComprovanteAlignment::center});
    EXPECT_NEAR(inked(c.imagens().back()).first, (400 - width) / 2, 3);
    EXPECT_EQ(c.imagens().back().height(), lh);

    // A line wider than the printable area wraps into left-aligned strips.
    const size_t before = c.imagens().size();
    c.text(QString(60, 'M'));
    EXPECT_GE(c.imagens().size() - before, 2u);
    EXPECT_EQ(c.numeroDeCaracteresPrintaveis(""), 0);
    EXPECT_GE(c.numeroDeCaracteresPrintaveis("M"), 1);

    c.qrCode("abc", 150);
    EXPECT_EQ(c.imagens().back().size(), QSize(400, 300));
    // A size of 150 gives a code 300 dots wide, centred at (400 - 300) / 2 = 50.
    EXPECT_EQ(inked(c.imagens().back()).first, 50);

    EXPECT_THROW(c.addImage("no picture", QString("Loja")), AppException);

    const QImage png = QImage::fromData(c.getBytes(), "PNG");
    int total = lh;  // top margin of one normal line
    for (const auto &s : c.imagens()) total += s.height();
    EXPECT_EQ(png.size(), QSize(400, total));
    c.clear();
    EXPECT_TRUE(c.imagens().empty());
}

TEST(ComprovanteImagem, ParenthesesBecomeBrackets) {
    ComprovanteImagem a(48, ImpressoraConfig(4)), b(48, ImpressoraConfig(4));
    a.text("(1)");
    b.text("[1]");
    // Equal pictures mean that round brackets are drawn as square ones.
    EXPECT_EQ(a.imagens().back(), b.imagens().back());
}

}  // namespace

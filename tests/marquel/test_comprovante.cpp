/*
 * Compares the bytes that Comprovante produces for a receipt printer with fixed expected bytes.
 * Text, rules, line feeds and cuts run through a table of Golden cases, where a lambda writes to a
 * fresh receipt and what follows the initialisation is compared. Logo, picture and QR code output
 * is instead taken apart by bands(), which checks the framing, and the tests then look at headers,
 * band counts and single dots. The receipts in those tests are cleared first, because bands()
 * expects a frame to start at byte zero.
 */
#include "libs/marquel/src/bit_image.h"
#include "libs/marquel/src/comprovante.h"
#include "libs/marquel/src/comprovante_logo.h"
#include "libs/marquel/src/comprovante_qr_code.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Hex text lets a row hold zero bytes, as in 1b2100, where a plain C string would end at the zero.
QByteArray hex(const char *h) { return QByteArray::fromHex(h); }
QByteArray rep(char c, int n) { return QByteArray(n, c); }

// One row of the table: write fills a receipt built with colunas and modo, and expected is what
// must come out of it. An empty expected means the call adds no bytes at all.
struct Golden {
    const char *name;
    int modo;
    int colunas;
    std::function<void(Comprovante &)> write;
    QByteArray expected;  // after the initialisation bytes
};

class ComprovanteGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(ComprovanteGolden, WritesTheExpectedBytes) {
    const Golden &g = GetParam();
    Comprovante c(g.colunas, ImpressoraConfig(g.modo));
    // Taken from the configuration of the same modo, so the rows need not repeat it; the literal
    // values for modo 0 and 1 are pinned in InitialisationAndClear.
    const QByteArray init = ImpressoraConfig(g.modo).comandoInicializacao;
    g.write(c);
    const QByteArray bytes = c.getBytes();
    // This has to stop the test on a mismatch: mid() below would otherwise cut off the wrong bytes
    // and show a misleading difference.
    ASSERT_TRUE(bytes.startsWith(init));
    // Spaced hex makes a failure print readable byte pairs instead of control characters.
    EXPECT_EQ(bytes.mid(init.size()).toHex(' '), g.expected.toHex(' '));
}

// Tail of text, textLeftAndRight and hr in modo 0. line, cut and a refused picture end without it.
const QByteArray kEnd0 = hex("1b2100");
// The last byte is 01 here, and styles are added on top of it: double width sends 20 in modo 0 but
// 21 in modo 1.
const QByteArray kEnd1 = hex("1b2101");

// Widths worked out: double width halves the columns and rounds up, so 33 gives 17, and "AB" at
// the right gets 15 spaces. Centring rounds the left margin up too: 5 letters in 48 leave 43, and
// 22 go in front. Alignment applies to each wrapped piece, so "KL" in 10 columns gets 4. With left
// and right text, 7 and 5 letters leave 36 spaces between them, while a right part wider than the
// paper drops the left part and wraps.
INSTANTIATE_TEST_SUITE_P(
    Casos, ComprovanteGolden,
    ::testing::Values(
        Golden{"nothing", 0, 48, [](Comprovante &) {}, {}},
        Golden{"plain", 0, 48, [](Comprovante &c) { c.text("ABC"); }, hex("4142430a") + kEnd0},
        Golden{"plain_modo1", 1, 48, [](Comprovante &c) { c.text("ABC"); }, hex("4142430a") + kEnd1},
        Golden{"bold_tall", 0, 48, [](Comprovante &c) { c.text("A", {.bold = true, .dobroAltura = true}); },
               hex("1b2118410a") + kEnd0},
        Golden{"wide_modo1", 1, 48, [](Comprovante &c) { c.text("A", {.dobroLargura = true}); },
               hex("1b2121410a") + kEnd1},
        Golden{"wrap_100", 0, 48, [](Comprovante &c) { c.text(QString(100, 'X')); },
               rep('X', 48) + "\n" + rep('X', 48) + "\n" + rep('X', 4) + "\n" + kEnd0},
        Golden{"wrap_wide_24", 0, 48, [](Comprovante &c) { c.text(QString(30, 'X'), {.dobroLargura = true}); },
               hex("1b2120") + rep('X', 24) + "\n" + rep('X', 6) + "\n" + kEnd0},
        Golden{"wide_33_is_17", 0, 33,
               [](Comprovante &c) { c.text("AB", {.alignment = ComprovanteAlignment::right, .dobroLargura = true}); },
               hex("1b2120") + rep(' ', 15) + "AB\n" + kEnd0},
        Golden{"center_5", 0, 48, [](Comprovante &c) { c.text("ABCDE", {.alignment = ComprovanteAlignment::center}); },
               rep(' ', 22) + "ABCDE\n" + kEnd0},
        Golden{"right_5", 0, 48, [](Comprovante &c) { c.text("ABCDE", {.alignment = ComprovanteAlignment::right}); },
               rep(' ', 43) + "ABCDE\n" + kEnd0},
        Golden{"center_wrapped_rest", 0, 10,
               [](Comprovante &c) { c.text("ABCDEFGHIJKL", {.alignment = ComprovanteAlignment::center}); },
               QByteArray("ABCDEFGHIJ\n    KL\n") + kEnd0},
        Golden{"empty", 0, 48, [](Comprovante &c) { c.text(""); }, hex("0a") + kEnd0},
        Golden{"trailing_break", 0, 48, [](Comprovante &c) { c.text("A\n"); }, hex("410a0a") + kEnd0},
        Golden{"accents", 0, 48, [](Comprovante &c) { c.text("Ação"); }, hex("4163616f0a") + kEnd0},
        // No code page is selected: what has no ASCII form never goes out as UTF-8.
        Golden{"ascii_only", 0, 48, [](Comprovante &c) { c.text(QString::fromUtf8("Nº 1ª R$\u00a05,00 €")); },
               QByteArray("No 1a R$ 5,00 ?\n") + kEnd0},
        Golden{"cut_never_splits", 0, 4, [](Comprovante &c) { c.text(QString::fromUtf8("ABCºD")); },
               QByteArray("ABCo\nD\n") + kEnd0},
        Golden{"left_right", 0, 48, [](Comprovante &c) { c.textLeftAndRight("ABCDEFG", "12345"); },
               QByteArray("ABCDEFG") + rep(' ', 36) + "12345\n" + kEnd0},
        Golden{"left_right_cut", 0, 48, [](Comprovante &c) { c.textLeftAndRight(QString(50, 'L'), "R"); },
               rep('L', 46) + " R\n" + kEnd0},
        Golden{"left_right_long_right", 0, 8, [](Comprovante &c) { c.textLeftAndRight("L", "RRRRRRRRRR"); },
               QByteArray("RRRRRRRR\nRR\n") + kEnd0},
        Golden{"hr", 0, 32, [](Comprovante &c) { c.hr("=*"); }, rep('=', 32) + "\n" + kEnd0},
        Golden{"line_3", 0, 48, [](Comprovante &c) { c.line(3); }, hex("0a0a0a")},
        Golden{"cut_modo0", 0, 48, [](Comprovante &c) { c.cut(); }, hex("0a0a0a0a0a1b6d")},
        Golden{"cut_modo1", 1, 48, [](Comprovante &c) { c.cut(); }, hex("0a0a0a0a0a00")},
        Golden{"cut_modo3", 3, 48, [](Comprovante &c) { c.cut(); }, hex("0a0a0a0a0a1d5601")},
        Golden{"not_an_image", 0, 48, [](Comprovante &c) { c.addImage("not a picture", QString("X")); }, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Comprovante, InitialisationAndClear) {
    EXPECT_EQ(Comprovante(48, ImpressoraConfig(0)).getBytes(), hex("1b40"));
    EXPECT_EQ(Comprovante(48, ImpressoraConfig(1)).getBytes(), hex("0a1b2101"));
    Comprovante c(48, ImpressoraConfig(0));
    c.text("x");
    c.clear();
    // clear() removes the initialisation bytes as well, not just the text.
    EXPECT_TRUE(c.getBytes().isEmpty());
}

TEST(Comprovante, LeftAndRightCutsLeftToLeaveOneSpace) {
    Comprovante c(48, ImpressoraConfig(0));
    c.textLeftAndRight(QString(50, 'L'), "12345");
    // mid(2) skips the two initialisation bytes of modo 0. Of 48 columns the right text takes 5
    // and the space 1, so 42 of the 50 letters stay.
    EXPECT_EQ(c.getBytes().mid(2), rep('L', 42) + " 12345\n" + kEnd0);
}

// addImage takes an encoded picture, so the image is turned into PNG bytes in memory.
QByteArray png(const QImage &image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

QImage logo() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// One strip of the picture: header is the five-byte command that ends in the width, data holds
// three bytes for each dot column, which makes a strip 24 dots high.
struct Band {
    QByteArray header;
    QByteArray data;
};

// Splits bit-image output into its bands, checking the framing of each.
std::vector<Band> bands(const QByteArray &bytes, bool avanco) {
    std::vector<Band> out;
    qsizetype i = 0;
    while (i < bytes.size()) {
        // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT; a
        // bad frame is recorded and the walk goes on.
        EXPECT_EQ(bytes.mid(i, 3), hex("1b3310"));
        const QByteArray header = bytes.mid(i + 3, 5);
        // The width is stored low byte first: 81 01 is 0x0181, or 385. Without the uchar casts a
        // byte such as 81 could be sign-extended and spoil the sum.
        const int h = uchar(header[3]) | (uchar(header[4]) << 8);
        out.push_back({header, bytes.mid(i + 8, 3 * h)});
        // Steps over the 3 bytes checked above, the 5 of the header and the data; at width 385
        // that is 8 + 1155 = 1163 bytes.
        i += 8 + 3 * h;
        // Modo 1 output has no line feed after the data, so callers pass false for it.
        if (avanco) {
            EXPECT_EQ(bytes.at(i), '\n');
            ++i;
        }
        EXPECT_EQ(bytes.mid(i, 2), hex("1b32"));
        i += 2;
    }
    return out;
}

TEST(Comprovante, LogoWidthFollowsThePaper) {
    struct Case {
        int colunas, modo, largura;
        const char *header;
    } cases[] = {{32, 0, 385, "1b2a218101"}, {48, 0, 574, "1b2a213e02"}, {32, 1, 385, "1b2a338101"}};
    for (const auto &k : cases) {
        ImpressoraConfig config(k.modo);
        const QImage combined = ComprovanteLogo(logo(), "Loja", k.colunas, config).combinada();
        EXPECT_EQ(combined.width(), k.largura);
        Comprovante c(k.colunas, config);
        // Drops the initialisation bytes so that the output starts with the first band.
        c.clear();
        c.addImage(png(logo()), QString("Loja"));
        const auto b = bands(c.getBytes(), k.modo != 1);
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(b.front().header, hex(k.header)) << k.colunas << " " << k.modo;
        // 96 dots high: four bands of picture and one blank band more.
        EXPECT_EQ(b.size(), 5u);
        // The black logo prints at the top left; the blank band prints nothing.
        EXPECT_EQ(uchar(b.front().data[0]), 0xFF);
        // In the band data a zero bit is a dot that stays white.
        EXPECT_EQ(b.back().data.count('\0'), b.back().data.size());
    }
}

TEST(Comprovante, PictureOfWholeBandsGetsOneMore) {
    QImage picture(385, 120, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    // 120 dots fill exactly five bands of 24, and a sixth still follows.
    const auto b = bands(bit_image::codificar(picture, ImpressoraConfig(0)), true);
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[0].header, hex("1b2a218101"));
    // The dot at the top left is the highest bit of the first byte; the other 1154 bytes of the
    // band stay zero.
    EXPECT_EQ(uchar(b[0].data[0]), 0x80);
    EXPECT_EQ(b[0].data.count('\0'), b[0].data.size() - 1);
}

TEST(Comprovante, QrCodeSitsAtTheRightOfThePaper) {
    ImpressoraConfig config(0);
    const QImage canvas = ComprovanteQrCode("https://exemplo.com.br/nfce?p=1", 32, config).imagem();
    ASSERT_EQ(canvas.size(), QSize(289, 220));
    // Column 88 is still transparent and column 89 is black, which leaves 200 of the 289 columns
    // for the code, up to the right edge.
    EXPECT_EQ(qAlpha(canvas.pixel(88, 0)), 0);
    EXPECT_EQ(canvas.pixel(89, 0), qRgb(0, 0, 0));  // finder pattern corner
    Comprovante c(32, config);
    c.clear();
    c.qrCode("https://exemplo.com.br/nfce?p=1");
    const auto b = bands(c.getBytes(), true);
    EXPECT_EQ(b.size(), 10u);  // 220 dots: 9 full bands and a partial one
    EXPECT_EQ(b[0].header, hex("1b2a212101"));
}

}  // namespace

/*
 * Checks the icon table against two independent sources, the stylesheet of the font package and
 * the font file in the resources, then checks what is painted. The first test walks the table and
 * compares names and code points; the second renders the glyphs and measures size, position,
 * colour and uniqueness; the last follows a tool button through style sheet changes. The helpers
 * parse the stylesheet into a hash and find the box around the visible pixels.
 */
#include "app/shared/components/widgets/app_icons.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Glyph name to code point, as the font package's stylesheet lists them.
QHash<QString, char32_t> glyphsOfTheStylesheet() {
    QFile css(QStringLiteral(MATERIAL_ICONS_CSS));
    EXPECT_TRUE(css.open(QIODevice::ReadOnly)) << MATERIAL_ICONS_CSS;
    const QString text = QString::fromUtf8(css.readAll());
    // Captures the glyph name and the hexadecimal digits of its code point; a rule written in
    // another shape is skipped.
    static const QRegularExpression rule(QStringLiteral(R"re(\.material-icons\.(\w+):before\s*\{\s*content:\s*"\\([0-9a-f]+)")re"));
    QHash<QString, char32_t> out;
    for (auto it = rule.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.insert(m.captured(1), m.captured(2).toUInt(nullptr, 16));
    }
    return out;
}

// Bounding box of the pixels that are more than half opaque.
QRect inkBounds(const QImage &img) {
    // Starts as a null rectangle, so an image with no such pixel returns an empty box, which the
    // caller tests for.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 128) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(AppIcons, EveryIconIsAGlyphOfTheIconFont) {
    ASSERT_TRUE(app_icons::loadFont());
    EXPECT_EQ(app_icons::fontFamily(), QStringLiteral("Material Icons"));
    const auto css = glyphsOfTheStylesheet();
    // Guards the parser: if the pattern stopped matching the stylesheet, this says so before every
    // lookup below fails.
    ASSERT_GT(css.size(), 2000);
    QFile file(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QRawFont raw(file.readAll(), 24);
    ASSERT_TRUE(raw.isValid());
    QFont font(app_icons::fontFamily());
    font.setPixelSize(24);
    const QFontMetrics metrics(font);
    QSet<QString> names;
    const auto &table = app_icons::glyphs();
    for (int i = 0; i < table.size(); ++i) {
        const auto &g = table[i];
        SCOPED_TRACE(g.programName);
        // The position in the table must equal the enumeration value, so inserting an icon in one
        // and not in the other shows up here.
        EXPECT_EQ(static_cast<int>(g.icon), i) << "the table follows the enumeration";
        EXPECT_FALSE(names.contains(g.programName)) << "named twice";
        names.insert(g.programName);
        ASSERT_TRUE(css.contains(g.fontName)) << g.fontName << " is no glyph of the font";
        EXPECT_EQ(css.value(g.fontName), g.codePoint) << g.fontName;
        EXPECT_TRUE(raw.supportsCharacter(g.codePoint));
        EXPECT_TRUE(metrics.inFontUcs4(g.codePoint));
    }
}

TEST(AppIcons, DrawsEachGlyphCentredInTheAskedSizeAndColour) {
    QHash<QByteArray, const char *> drawings;
    for (const auto &g : app_icons::glyphs()) {
        SCOPED_TRACE(g.programName);
        // Two sizes and two colours, so a size or colour fixed inside the drawing code cannot
        // pass.
        for (const auto &[size, color] : {std::pair{24, QColor(Qt::red)}, std::pair{65, QColor(0x00, 0x89, 0x7b)}}) {
            const QImage img = app_icons::pixmap(g.icon, size, color).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(img.size(), QSize(size, size));
            const QRect ink = inkBounds(img);
            ASSERT_FALSE(ink.isEmpty()) << "nothing drawn";
            // Even the smallest glyphs (the chevrons) span more than a third
            // of the grid, around its middle.
            EXPECT_GE(std::max(ink.width(), ink.height()), size * 2 / 5);
            // The tolerance grows with the size: the centre may be off by 4 pixels at 24 and by 13
            // at 65.
            EXPECT_LE(std::abs(ink.center().x() - size / 2), size / 5) << ink.center().x();
            EXPECT_LE(std::abs(ink.center().y() - size / 2), size / 5) << ink.center().y();
            for (int y = ink.top(); y <= ink.bottom(); ++y)
                for (int x = ink.left(); x <= ink.right(); ++x) {
                    const QRgb px = img.pixel(x, y);
                    // Antialiased edge pixels are partly transparent and their colour may be
                    // rounded, so the exact comparison is kept to fully opaque ones.
                    if (qAlpha(px) == 255) { ASSERT_EQ(QColor(px).rgb(), color.rgb()) << x << "," << y; }
                }
            // Duplicates are looked for at one size and colour, where equal bytes mean equal
            // shapes.
            if (size != 24) continue;
            // A missing glyph would come out as the font's empty box, the same for all.
            const QByteArray bits(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes());
            EXPECT_FALSE(drawings.contains(bits)) << "drawn as " << drawings.value(bits);
            drawings.insert(bits, g.programName);
        }
    }
}

TEST(AppIcons, ButtonIconTakesTheButtonsTextColourAndFollowsItsChanges) {
    QWidget barra;
    barra.setStyleSheet(QStringLiteral("QToolButton { color: #ffffff; }"));
    auto *botao = new QToolButton(&barra);
    botao->setText(QStringLiteral("☰"));
    app_icons::setButtonIcon(botao, AppIcon::menu);
    barra.show();
    // Lets the button be polished and handle its style events, so the icon is drawn in the style
    // sheet's colour before it is compared.
    QApplication::processEvents();
    EXPECT_TRUE(botao->text().isEmpty());
    EXPECT_EQ(botao->iconSize(), QSize(24, 24));
    // Reads the icon afresh on each call, since a colour change has to show in the icon the button
    // holds at that moment.
    auto desenho = [&] { return botao->icon().pixmap(24).toImage(); };
    EXPECT_EQ(desenho(), app_icons::pixmap(AppIcon::menu, 24, Qt::white).toImage());
    barra.setStyleSheet(QStringLiteral("QToolButton { color: #c62828; }"));
    QApplication::processEvents();
    EXPECT_EQ(desenho(), app_icons::pixmap(AppIcon::menu, 24, QColor(0xc6, 0x28, 0x28)).toImage());
    // Asked again with another icon, the button shows the new one.
    app_icons::setButtonIcon(botao, AppIcon::close);
    EXPECT_EQ(desenho(), app_icons::pixmap(AppIcon::close, 24, QColor(0xc6, 0x28, 0x28)).toImage());
}

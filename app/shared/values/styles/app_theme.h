#pragma once

#include <QColor>
#include <QFont>
#include <QProperty>
#include <QString>

class QApplication;

// The five white-label colours the screens are painted with. The shell feeds
// the shop's customisation in through AppTheme::setColors; the defaults are the
// standard customisation.
struct ThemeColors {
    QColor primary = QColor::fromRgba(0xffff6f00);
    QColor secondary = QColor::fromRgba(0xff55209b);
    QColor font = QColor::fromRgba(0xff000000);
    QColor fontOnPrimary = QColor::fromRgba(0xffffffff);
    QColor fontOnSecondary = QColor::fromRgba(0xffffffff);
    bool operator==(const ThemeColors &) const = default;
};

// Text styles of the theme (sizes in logical pixels).
enum class TextStyle {
    displayLarge, displayMedium, displaySmall,
    headlineMedium, headlineSmall,
    titleLarge, titleMedium, titleSmall,
    bodyLarge, bodyMedium, bodySmall,
    labelLarge,
    dialogTitle, dialogContent,
};

// Material grey shades the screens use by number.
namespace grey {
inline QColor shade(int n) {
    switch (n) {
    case 50: return QColor(0xFA, 0xFA, 0xFA);
    case 100: return QColor(0xF5, 0xF5, 0xF5);
    case 200: return QColor(0xEE, 0xEE, 0xEE);
    case 300: return QColor(0xE0, 0xE0, 0xE0);
    case 400: return QColor(0xBD, 0xBD, 0xBD);
    case 600: return QColor(0x75, 0x75, 0x75);
    case 700: return QColor(0x61, 0x61, 0x61);
    case 800: return QColor(0x42, 0x42, 0x42);
    case 900: return QColor(0x21, 0x21, 0x21);
    default: return QColor(0x9E, 0x9E, 0x9E);  // 500
    }
}
}  // namespace grey

class AppTheme {
public:
    static const QString fontFamily;  // "Poppins"

    // Observed: widgets that paint with these colours re-style when they change.
    static QProperty<ThemeColors> &colorsProperty();
    static ThemeColors colors() { return colorsProperty().value(); }
    static void setColors(const ThemeColors &c) { colorsProperty().setValue(c); }

    static QColor primary() { return colors().primary; }
    static QColor secondary() { return colors().secondary; }
    static QColor fontColor() { return colors().font; }
    static QColor backgroundColor() { return QColor::fromRgba(0xfff0f1f5); }
    static QColor disabledColor() { return grey::shade(400); }
    static QColor errorColor() { return QColor(0xB3, 0x26, 0x1E); }

    // Font of a text style; weight and size override the style's own when given.
    static QFont font(TextStyle style, int weight = -1, int pixelSize = -1);
    // Colour of a text style (the small body text is the font colour at alpha 120).
    static QColor textColor(TextStyle style);
    // "color: #aarrggbb" for style sheets.
    static QString css(const QColor &c);

    // Registers the Poppins faces shipped under assets/font; true when all loaded.
    static bool loadFonts();
    // Fonts, palette and the base style sheet of the whole application.
    static void apply(QApplication &app);
};

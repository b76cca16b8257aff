/*
 * Holds the theme colours in one observable property and derives the fonts, text colours, palette
 * and base style sheet from it. The colour getters read the property at each call, so they follow
 * setColors at once. apply instead copies the current colours into the application's palette and
 * style sheet, which keep those values until apply runs again.
 */
#include "app/shared/values/styles/app_theme.h"

#include "platform/os/paths.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>

const QString AppTheme::fontFamily = QStringLiteral("Poppins");

QProperty<ThemeColors> &AppTheme::colorsProperty() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation. The reference stays valid because the property lives until the program ends.
    static QProperty<ThemeColors> colors{ThemeColors{}};
    return colors;
}

// Zero or a negative weight or size means the style's own value. For example, bodyMedium with
// QFont::Normal keeps its 14 pixels but is no longer Light. Styles that set no weight stay at
// Normal.
QFont AppTheme::font(TextStyle style, int weight, int pixelSize) {
    int size = 14;
    int w = QFont::Normal;
    switch (style) {
    case TextStyle::displayLarge: size = 57; break;
    case TextStyle::displayMedium: size = 45; break;
    case TextStyle::displaySmall: size = 36; break;
    case TextStyle::headlineMedium: size = 28; break;
    case TextStyle::headlineSmall: size = 24; break;
    case TextStyle::titleLarge: size = 22; break;
    case TextStyle::titleMedium: size = 16; w = QFont::Medium; break;
    case TextStyle::titleSmall: size = 14; w = QFont::Medium; break;
    case TextStyle::bodyLarge: size = 14; w = QFont::Light; break;
    case TextStyle::bodyMedium: size = 14; w = QFont::Light; break;
    case TextStyle::bodySmall: size = 12; break;
    case TextStyle::labelLarge: size = 14; w = QFont::Medium; break;
    case TextStyle::dialogTitle: size = 15; w = QFont::DemiBold; break;
    case TextStyle::dialogContent: size = 14; w = QFont::Normal; break;
    }
    QFont f(fontFamily);
    f.setPixelSize(pixelSize > 0 ? pixelSize : size);
    f.setWeight(static_cast<QFont::Weight>(weight > 0 ? weight : w));
    return f;
}

QColor AppTheme::textColor(TextStyle style) {
    QColor c = fontColor();
    // Replaces whatever alpha the theme's font colour had; 120 of 255 is about 47% opaque.
    if (style == TextStyle::bodySmall) c.setAlpha(120);
    return c;
}

// Alpha comes first, the order Qt style sheets read: the default primary colour gives "#ffff6f00".
QString AppTheme::css(const QColor &c) { return c.name(QColor::HexArgb); }

bool AppTheme::loadFonts() {
    static const char *files[] = {"Poppins-Light.ttf", "Poppins-Regular.ttf", "Poppins-Medium.ttf",
                                  "Poppins-SemiBold.ttf", "Poppins-Bold.ttf", "Poppins-Italic.ttf",
                                  "Poppins-SemiBoldItalic.ttf"};
    bool all = true;
    for (const char *file : files) {
        // addApplicationFont returns -1 on failure. The loop goes on, so one missing face does not
        // keep the others from loading.
        if (QFontDatabase::addApplicationFont(os::Paths::asset(QStringLiteral("font/") + file)) < 0) all = false;
    }
    return all;
}

void AppTheme::apply(QApplication &app) {
    loadFonts();
    // The explicit weight overrides the Light of bodyMedium for the application's default font.
    app.setFont(font(TextStyle::bodyMedium, QFont::Normal));
    QPalette p = app.palette();
    const ThemeColors c = colors();
    p.setColor(QPalette::Window, backgroundColor());
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::WindowText, c.font);
    p.setColor(QPalette::Text, c.font);
    p.setColor(QPalette::ButtonText, c.font);
    p.setColor(QPalette::Highlight, c.primary);
    p.setColor(QPalette::HighlightedText, c.fontOnPrimary);
    // The calls above name no colour group and so set all groups, Disabled included. These three
    // must come after them, or disabled text would get the normal font colour.
    p.setColor(QPalette::Disabled, QPalette::Text, disabledColor());
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledColor());
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledColor());
    app.setPalette(p);
    // Outlined input fields: grey when idle, primary and thicker with the focus.
    app.setStyleSheet(QStringLiteral(
        "QLineEdit,QPlainTextEdit,QTextEdit,QComboBox{background:white;border:1px solid %1;border-radius:4px;"
        "padding:6px 8px;selection-background-color:%2;}"
        "QLineEdit:focus,QPlainTextEdit:focus,QTextEdit:focus,QComboBox:focus{border:2px solid %2;}"
        "QLineEdit:disabled,QPlainTextEdit:disabled,QTextEdit:disabled,QComboBox:disabled{border:1.5px solid %3;color:%3;}"
        "QComboBox::drop-down{border:none;width:24px;}"
        "QToolButton{border:none;background:transparent;border-radius:20px;padding:4px;}"
        "QToolButton:hover{background:#14000000;}"
        "QToolButton:pressed{background:#28000000;}"
        "QToolButton:disabled{color:%3;}")
                          .arg(css(grey::shade(600)), css(c.primary), css(disabledColor())));
}

/*
 * Turns glyphs of a built-in icon font into pixmaps and icons of any size and colour. The font is
 * loaded once on demand, each glyph's outline is cached as a path, and pixmap() fills that path
 * with the wanted colour. Buttons get a small helper object that draws their icon again when their
 * text colour changes.
 */
#include "app/shared/components/widgets/app_icons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

namespace app_icons {

namespace {

// Built into the program from Debian's fonts-material-design-icons-iconfont.
const char *const kFontResource = ":/fonts/MaterialIcons-Regular.ttf";
// The glyphs are designed on a 24 by 24 grid; their outlines are read at that
// size and scaled.
constexpr qreal kGrid = 24;

struct IconFont {
    bool tried = false;
    QRawFont raw;
    QString family;
    QHash<char32_t, QPainterPath> paths;
};

IconFont &iconFont() {
    static IconFont font;
    // The font database needs the application object: before it exists the
    // loading is tried again on the next call.
    if (font.tried || !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return font;
    // Set before the file is read, so a failed load is neither repeated nor warned about on each
    // call.
    font.tried = true;
    QFile file(QString::fromLatin1(kFontResource));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("app_icons: the icon font %s cannot be read", kFontResource);
        return font;
    }
    const QByteArray data = file.readAll();
    // The same data is loaded twice: the raw font gives the outlines, while the font database
    // gives the family name for use in text.
    font.raw.loadFromData(data, kGrid, QFont::PreferNoHinting);
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (!families.isEmpty()) font.family = families.first();
    if (!font.raw.isValid() || font.family.isEmpty()) qWarning("app_icons: the icon font %s is not usable", kFontResource);
    return font;
}

// The glyph's outline on the 24 grid, its em square on (0, 0)-(24, 24).
QPainterPath outline(char32_t codePoint) {
    IconFont &font = iconFont();
    auto found = font.paths.constFind(codePoint);
    if (found != font.paths.cend()) return *found;
    QPainterPath path;
    if (font.raw.isValid()) {
        const char32_t text[] = {codePoint};
        const QList<quint32> indexes = font.raw.glyphIndexesForString(QString::fromUcs4(text, 1));
        // Index 0 is the font's glyph for missing characters; it is skipped so that an unknown
        // code point stays empty instead of showing a box.
        if (!indexes.isEmpty() && indexes.first() != 0) {
            const QList<QPointF> advances = font.raw.advancesForGlyphIndexes(indexes);
            const qreal advance = advances.isEmpty() ? kGrid : advances.first().x();
            const qreal height = font.raw.ascent() + font.raw.descent();
            path = font.raw.pathForGlyph(indexes.first());
            // The outline comes with its origin on the baseline. This centres the advance and the
            // line height on the grid: an advance of 20 moves it right by 2, and an ascent of 22
            // with a descent of 4 moves it down by 21.
            path.translate((kGrid - advance) / 2, font.raw.ascent() - (height - kGrid) / 2);
        }
    }
    return *font.paths.insert(codePoint, path);
}

}  // namespace

const QList<Glyph> &glyphs() {
    static const QList<Glyph> table = {
#define APP_ICON_GLYPH(nome, glifo, codigo) Glyph{AppIcon::nome, #nome, glifo, codigo},
        APP_ICONS(APP_ICON_GLYPH)
#undef APP_ICON_GLYPH
    };
    return table;
}

// The enumeration's value is the index, which holds because the enumeration and the table both
// expand APP_ICONS in the same order.
const Glyph &glyph(AppIcon icon) { return glyphs().at(static_cast<int>(icon)); }

bool loadFont() {
    const IconFont &font = iconFont();
    return font.raw.isValid() && !font.family.isEmpty();
}

QString fontFamily() { return iconFont().family; }

QPixmap pixmap(AppIcon icon, int size, const QColor &color) {
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap holds device pixels but is painted in logical ones: size 24 at a ratio of 2 has
    // 48 pixels a side, and the scale below stays 1.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    const QPainterPath path = outline(glyph(icon).codePoint);
    if (path.isEmpty()) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kGrid, size / kGrid);
    p.fillPath(path, color);
    return pm;
}

QIcon icon(AppIcon i, const QColor &color, int size) {
    QIcon ic;
    ic.addPixmap(pixmap(i, size, color));
    // The double size gives QIcon a sharper source when more pixels are asked for.
    ic.addPixmap(pixmap(i, size * 2, color));
    return ic;
}

namespace {

// Draws a button's icon again in its text colour after each change of style.
class ButtonIconPainter : public QObject {
public:
    static constexpr const char *kName = "app icon painter";

    ButtonIconPainter(QAbstractButton *button, AppIcon icon, int size)
        : QObject(button), button_(button), icon_(icon), size_(size) {
        setObjectName(QString::fromLatin1(kName));
        button->installEventFilter(this);
        paint();
    }

    void set(AppIcon icon, int size) {
        icon_ = icon;
        size_ = size;
        // paint() skips a colour it has already drawn; without this reset a new icon or size in
        // the same colour would not appear.
        painted_ = QColor();
        paint();
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == button_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
                                   event->type() == QEvent::Polish))
            paint();
        // The event is only observed; the button still handles it.
        return false;
    }

private:
    void paint() {
        const QColor color = button_->palette().color(QPalette::Active, QPalette::ButtonText);
        if (color == painted_) return;
        painted_ = color;
        button_->setIcon(app_icons::icon(icon_, color, size_));
    }

    QAbstractButton *button_;
    AppIcon icon_;
    int size_;
    QColor painted_;
};

}  // namespace

void setButtonIcon(QAbstractButton *button, AppIcon icon, int size) {
    if (!button) return;
    button->setText(QString());
    button->setIconSize(QSize(size, size));
    // The painter class has no Q_OBJECT, so it is found as a plain QObject by its name. The cast
    // relies on no other direct child of the button using that name. Reusing it avoids two
    // painters setting icons on one button.
    if (auto *found = button->findChild<QObject *>(QString::fromLatin1(ButtonIconPainter::kName), Qt::FindDirectChildrenOnly)) {
        static_cast<ButtonIconPainter *>(found)->set(icon, size);
        return;
    }
    new ButtonIconPainter(button, icon, size);
}

QPixmap tinted(const QIcon &icon, int size, const QColor &color) {
    QPixmap pm = icon.pixmap(size, size);
    if (pm.isNull() || !color.isValid()) return pm;
    QPainter p(&pm);
    // SourceIn takes the fill's colour and keeps the alpha already in the pixmap, so transparent
    // parts stay transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pm.rect(), color);
    return pm;
}

}  // namespace app_icons

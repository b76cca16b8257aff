#pragma once

// Screenshots that are checked, not only written: the widget is shown and laid
// out before it is grabbed, and a test asserts what the picture must hold (a
// text drawn where its label stands, a colour at a place).
#include "platform/os/paths.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRawFont>
#include <QSet>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QWidget>

#include <gtest/gtest.h>

namespace screenshot {

// w as it stands on screen: shown (when it was not), laid out and painted.
inline QImage take(QWidget *w) {
    if (!w->isVisible()) {
        if (w->isWindow() && !w->testAttribute(Qt::WA_Resized)) w->adjustSize();
        w->show();
    }
    // Held weakly: the loop may close it (then there is no picture).
    const QPointer<QWidget> vivo = w;
    for (int i = 0; i < 5 && vivo; ++i) QApplication::processEvents();
    return vivo ? vivo->grab().toImage() : QImage();
}

// Writes the picture for a look (never into the repository) and answers it.
inline QImage save(QWidget *w, const QString &path) {
    const QImage img = take(w);
    QDir().mkpath(QFileInfo(path).absolutePath());
    img.save(path);
    return img;
}

// How many colours the area holds: 1 means nothing is drawn there.
inline int colours(const QImage &img, const QRect &area) {
    QSet<QRgb> seen;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            seen.insert(img.pixel(x, y));
            if (seen.size() > 2) return int(seen.size());
        }
    return int(seen.size());
}

// The text a text-bearing widget shows.
inline QString shownText(const QWidget *w) {
    if (auto *l = qobject_cast<const QLabel *>(w)) return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) return b->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text().isEmpty() ? e->placeholderText() : e->text();
    return {};
}

// A widget of root showing `text`, visible, inside the picture of root, and
// with something drawn where it stands.
inline ::testing::AssertionResult textDrawn(QWidget *root, const QImage &shot, const QString &text) {
    const qreal dpr = shot.devicePixelRatio() > 0 ? shot.devicePixelRatio() : 1.0;
    QStringList seen;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const QString t = shownText(w);
        if (t.isEmpty()) continue;
        if (!t.contains(text)) {
            if (w->isVisibleTo(root)) seen << t;
            continue;
        }
        if (!w->isVisibleTo(root)) continue;
        const QRect place(w->mapTo(root, QPoint(0, 0)), w->size());
        const QRect inShot(QPoint(int(place.x() * dpr), int(place.y() * dpr)), place.size() * dpr);
        if (!shot.rect().intersects(inShot)) continue;
        if (colours(shot, inShot) < 2) continue;
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" is not drawn; visible texts: "
                                         << seen.join(QStringLiteral(" | ")).left(600).toStdString();
}

// The colour at a widget's middle in the picture of root.
inline QColor colourAt(QWidget *root, const QImage &shot, QWidget *w) {
    const qreal dpr = shot.devicePixelRatio() > 0 ? shot.devicePixelRatio() : 1.0;
    const QPoint p = w->mapTo(root, w->rect().center()) * dpr;
    return shot.pixelColor(p);
}

// The fonts the program ships: Poppins for its texts, the icon font for its
// glyphs. A character neither of them has falls to whatever the machine has
// installed, which on a till is often nothing: a box is drawn.
inline bool shippedFontsDraw(char32_t c) {
    static const QList<QRawFont> fonts = [] {
        QList<QRawFont> r;
        for (const char *f : {"Poppins-Regular.ttf", "Poppins-Medium.ttf", "Poppins-SemiBold.ttf", "Poppins-Bold.ttf",
                              "Poppins-Light.ttf", "Poppins-Italic.ttf", "Poppins-SemiBoldItalic.ttf"})
            r << QRawFont(os::Paths::asset(QStringLiteral("font/") + QLatin1String(f)), 16);
        r << QRawFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"), 16);
        return r;
    }();
    for (const QRawFont &f : fonts)
        if (f.isValid() && f.supportsCharacter(uint(c))) return true;
    return false;
}

// The texts root draws (labels, buttons, fields, lists, tabs, menus, and
// those of the dialogs it owns), as "text [U+XXXX]" for each one holding a
// character no shipped font draws. Empty when every character has a glyph.
inline QStringList textsWithoutGlyph(QWidget *root) {
    QStringList texts;
    auto add = [&texts](const QString &t) {
        if (!t.isEmpty()) texts << t;
    };
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (auto *l = qobject_cast<QLabel *>(w))
            add(Qt::mightBeRichText(l->text()) ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w)) add(b->text());
        else if (auto *e = qobject_cast<QLineEdit *>(w)) add(e->text()), add(e->placeholderText());
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) add(p->toPlainText()), add(p->placeholderText());
        else if (auto *c = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i) add(c->itemText(i));
        else if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i) add(t->tabText(i));
        else if (auto *g = qobject_cast<QGroupBox *>(w)) add(g->title());
        else if (auto *m = qobject_cast<QMenu *>(w))
            for (QAction *a : m->actions()) add(a->text());
        else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model())
            for (int r = 0; r < qMin(v->model()->rowCount(), 200); ++r)
                add(v->model()->index(r, 0).data(Qt::DisplayRole).toString());
        if (w->isWindow()) add(w->windowTitle());
    }
    QStringList missing;
    for (const QString &t : texts) {
        for (char32_t c : t.toUcs4()) {
            if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control || QChar::category(c) == QChar::Other_Format)
                continue;
            if (!shippedFontsDraw(c)) {
                missing << QStringLiteral("%1 [U+%2]").arg(t).arg(uint(c), 4, 16, QLatin1Char('0'));
                break;
            }
        }
    }
    return missing;
}

}  // namespace screenshot

#pragma once

// Screenshots that are checked, not only written: the widget is shown and laid
// out before it is grabbed, and a test asserts what the picture must hold (a
// text drawn where its label stands, a colour at a place).
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

namespace screenshot {

// w as it stands on screen: shown (when it was not), laid out and painted.
inline QImage take(QWidget *w) {
    if (!w->isVisible()) {
        if (w->isWindow() && !w->testAttribute(Qt::WA_Resized)) w->adjustSize();
        w->show();
    }
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return w->grab().toImage();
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

}  // namespace screenshot

#pragma once

// Clicks and keys sent through a widget's top-level window, as the platform
// delivers them: the application picks the receiver (the widget under the
// pointer, the one that took the press, the focused one) and the events
// propagate as they would from a real mouse or keyboard.
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace window_input {

// The window that receives the events for w, and w's point p in that window.
inline QWindow *windowOf(QWidget *w) {
    QWidget *top = w->window();
    if (!top->windowHandle()) top->winId();
    return top->windowHandle();
}

inline QPoint inWindow(QWidget *w, QPoint p) { return w->mapTo(w->window(), p); }

inline QPoint middle(QWidget *w) { return w->rect().center(); }

inline void press(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(windowOf(w), b, Qt::NoModifier, inWindow(w, p));
}

inline void release(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(windowOf(w), b, Qt::NoModifier, inWindow(w, p));
}

// A press and a release at the middle of w (or at p, in w's coordinates).
inline void click(QWidget *w, QPoint p = QPoint(-1, -1), Qt::MouseButton b = Qt::LeftButton) {
    if (p == QPoint(-1, -1)) p = middle(w);
    QTest::mouseMove(windowOf(w), inWindow(w, p));
    press(w, p, b);
    release(w, p, b);
}

// A click on w from a later turn of the loop, for a script that runs from a
// timer: the click may open a dialog whose own loop runs the script's next
// steps. `pendente` reads true until the click is sent, and the script looks
// for no further step meanwhile: a timer of its own can come first under
// load, and would find a control the click is about to change (a button
// enabled only once the click selected something).
inline void clickLater(QWidget *w, const std::shared_ptr<bool> &pendente) {
    *pendente = true;
    QTimer::singleShot(0, [alvo = QPointer<QWidget>(w), pendente] {
        *pendente = false;
        if (alvo) click(alvo);
    });
}

// A key typed into the window that holds w; the window hands it to its focused widget.
inline void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(windowOf(w), k, m);
}

inline void type(QWidget *w, const QString &text) {
    for (const QChar c : text) QTest::keyClick(windowOf(w), c.toLatin1());
}

}  // namespace window_input

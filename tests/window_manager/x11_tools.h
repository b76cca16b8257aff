#pragma once

// What the X server itself says, through xdotool: the window that holds the
// keyboard, and keys typed as a real keyboard types them (to that window).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStyleHints>
#include <QTest>

namespace x11 {

inline QString xdotool(const QStringList &args) {
    QProcess p;
    p.start("xdotool", args);
    if (!p.waitForFinished(10000)) return QStringLiteral("(xdotool did not answer)");
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The X window with the keyboard focus.
inline quint64 focusedWindow() { return xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("-f")}).toULongLong(); }

// Keys pressed and released on the keyboard, in order (xdotool key names: "5 Return").
inline void key(const QString &names) {
    xdotool(QStringList{QStringLiteral("key")} + names.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

// Where the X server has the window: its absolute position and size, as
// xwininfo reads them (xdotool counts a window manager's frame twice).
inline QRect geometry(quint64 window) {
    QProcess p;
    p.start("xwininfo", {QStringLiteral("-id"), QString::number(window)});
    if (!p.waitForFinished(10000)) return {};
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    auto value = [&out](const char *name) {
        const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(out).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
}

// The window with the keyboard once it is `window` (the window manager hands it
// over as the window is mapped), or whichever has it after `ms`.
inline quint64 focusedWindowOnceItIs(quint64 window, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    quint64 f = focusedWindow();
    while (f != window && t.elapsed() < ms) {
        QTest::qWait(20);
        f = focusedWindow();
    }
    return f;
}

// Asks the X server for a new size of the window, as a window manager that
// sizes it does.
inline void resize(quint64 window, int width, int height) {
    xdotool({QStringLiteral("windowsize"), QString::number(window), QString::number(width), QString::number(height)});
}

// Text typed on the keyboard, to the window that has it.
inline void type(const QString &text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

// Asks the X server to move the window, as a window manager that places it does.
inline void move(quint64 window, int x, int y) {
    xdotool({QStringLiteral("windowmove"), QString::number(window), QString::number(x), QString::number(y)});
}

// A single click. One made at the point of the one before within the
// double-click time would be that click's second press (which never acts on a
// window shown after the first): it waits that time out, as a user who reads
// the next window before clicking it does.
inline void click(int globalX, int globalY) {
    static QElapsedTimer desde;
    static QPoint antes;
    const int intervalo = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
    if (desde.isValid() && (QPoint(globalX, globalY) - antes).manhattanLength() <= QGuiApplication::styleHints()->startDragDistance() &&
        desde.elapsed() < intervalo)
        QTest::qWait(int(intervalo - desde.elapsed()));
    xdotool({QStringLiteral("mousemove"), QString::number(globalX), QString::number(globalY)});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    antes = QPoint(globalX, globalY);
    desde.start();
}

inline void wheelDown(int times) {
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times), QStringLiteral("5")});
}

}  // namespace x11

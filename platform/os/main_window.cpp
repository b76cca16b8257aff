/*
 * Keeps a guarded pointer to the main window and switches it in and out of full screen. QPointer
 * turns null when the widget is destroyed, and mainWindow() then falls back to the active window.
 */
#include "platform/os/main_window.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace os {
namespace {
QPointer<QWidget> g_main;
bool g_wasMaximized = false;
}  // namespace

void setMainWindow(QWidget *window) { g_main = window; }

QWidget *mainWindow() {
    if (g_main) return g_main;
    return QApplication::activeWindow();
}

bool isFullScreen() {
    QWidget *w = mainWindow();
    return w && w->isFullScreen();
}

bool setFullScreen(bool fullScreen) {
    QWidget *w = mainWindow();
    if (!w) return false;
    // Returning early keeps g_wasMaximized from being overwritten by a repeated request to enter.
    if (fullScreen == w->isFullScreen()) return true;
    if (fullScreen) {
        g_wasMaximized = w->isMaximized();
        w->showFullScreen();
    } else if (g_wasMaximized) {
        w->showMaximized();
    } else {
        w->showNormal();
    }
    return true;
}

}  // namespace os

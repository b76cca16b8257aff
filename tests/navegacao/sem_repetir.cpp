/*
 * Switches one key's auto-repeat off at construction and on at destruction, through Qt's own X11
 * connection.
 */
#include "tests/navegacao/sem_repetir.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

SemRepetir::SemRepetir(const char *nome) {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    auto *d = x11 ? x11->display() : nullptr;
    display_ = d;
    if (d) tecla_ = XKeysymToKeycode(d, XStringToKeysym(nome));
    ajustar(AutoRepeatModeOff);
}

SemRepetir::~SemRepetir() { ajustar(AutoRepeatModeOn); }

void SemRepetir::ajustar(int modo) {
    // With no X11 display, or keycode 0 for an unmapped name, nothing is changed.
    if (!feito()) return;
    auto *d = static_cast<Display *>(display_);
    XKeyboardControl c{};
    c.key = tecla_;
    c.auto_repeat_mode = modo;
    XChangeKeyboardControl(d, KBKey | KBAutoRepeatMode, &c);
    // Waits until the server has processed the change, which otherwise could sit in Xlib's buffer.
    XSync(d, False);
}

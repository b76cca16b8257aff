#include "platform/os/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSysInfo>
#include <QtGui/qguiapplication_platform.h>

#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
#include <X11/Xlib.h>
// After Xlib, whose types it uses.
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>

#include <algorithm>
#include <optional>
#include <cstdlib>
#endif

namespace os {

bool openUrl(const QUrl &url) {
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

bool openFile(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool openContainingFolder(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void setClipboardText(const QString &text) {
    if (auto *clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

QString clipboardText() {
    auto *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void beep() { QApplication::beep(); }

QString computerName() { return QSysInfo::machineHostName(); }

bool compositorRunning() {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *d = x11 ? x11->display() : nullptr;
    if (!d) return true;
    // A compositing manager owns the selection _NET_WM_CM_S<screen> (EWMH).
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(d));
    const Atom atom = XInternAtom(d, name.constData(), False);
    return XGetSelectionOwner(d, atom) != 0;
#else
    return true;
#endif
}

QSet<quint8> modifierKeys() {
    QSet<quint8> keys;
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return keys;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *d = x11 ? x11->display() : nullptr;
    if (!d) return keys;
    if (XModifierKeymap *map = XGetModifierMapping(d)) {
        for (int i = 0; i < 8 * map->max_keypermod; ++i)
            if (map->modifiermap[i]) keys.insert(quint8(map->modifiermap[i]));
        XFreeModifiermap(map);
    }
#endif
    return keys;
}

int inputExtensionOpcode() {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return -1;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *d = x11 ? x11->display() : nullptr;
    int opcode = 0, evento = 0, erro = 0;
    if (d && XQueryExtension(d, "XInputExtension", &opcode, &evento, &erro)) return opcode;
#endif
    return -1;
}

int keyRepeatDelay() {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return 0;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *d = x11 ? x11->display() : nullptr;
    unsigned int atraso = 0, intervalo = 0;
    if (d && XkbGetAutoRepeatRate(d, XkbUseCoreKbd, &atraso, &intervalo)) return int(atraso);
#endif
    return 0;
}

bool keyDown(quint8 code) {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *d = x11 ? x11->display() : nullptr;
    char teclas[32] = {};
    if (!d || !XQueryKeymap(d, teclas)) return false;
    return teclas[code / 8] & (1 << (code % 8));
#else
    Q_UNUSED(code);
    return false;
#endif
}

quint64 inputFocus() {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return 0;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *d = x11 ? x11->display() : nullptr;
    if (!d) return 0;
    Window w = None;
    int revert = 0;
    XGetInputFocus(d, &w, &revert);
    return quint64(w);
#else
    return 0;
#endif
}

bool tecladoComOutro() {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const quint64 noX = inputFocus();
    const xcb_setup_t *s = xcb_get_setup(c);
    const xcb_window_t raiz = xcb_setup_roots_iterator(s).data->root;
    if (noX <= 1 || noX == raiz) return false;
    // The server gives each client its own range of ids: a window of the
    // program's, even one it is taking down, lies in it.
    const quint64 faixa = ~quint64(s->resource_id_mask);
    if ((noX & faixa) == s->resource_id_base) return false;
    // The window manager's own (where it leaves the keyboard with no window
    // to give it to, a frame) is nobody's: the one it names on the root
    // window tells its range.
    static const xcb_atom_t gerente = [c] {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 24, "_NET_SUPPORTING_WM_CHECK"), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }();
    quint64 doGerente = 0;
    if (xcb_get_property_reply_t *r = xcb_get_property_reply(c, xcb_get_property(c, 0, raiz, gerente, XCB_ATOM_WINDOW, 0, 1), nullptr)) {
        if (xcb_get_property_value_length(r) >= 4) doGerente = *static_cast<const xcb_window_t *>(xcb_get_property_value(r));
        free(r);
    }
    return !doGerente || (noX & faixa) != (doGerente & faixa);
#else
    return false;
#endif
}

#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
namespace {

// Reads the marks back as the platform reads the server's events, in order.
class Marcas : public QAbstractNativeEventFilter {
public:
    static Marcas &instancia() {
        static Marcas *m = [] {
            auto *n = new Marcas;
            qApp->installNativeEventFilter(n);
            return n;
        }();
        return *m;
    }
    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override {
        if (tipo != "xcb_generic_event_t") return false;
        const auto *e = static_cast<const xcb_client_message_event_t *>(mensagem);
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE || e->type != atomo || e->window != janela || e->format != 32) return false;
        volta = std::max(volta, quint64(e->data.data32[0]) | (quint64(e->data.data32[1]) << 32));
        return true;
    }
    Atom atomo = None;
    Window janela = None;
    quint64 enviada = 0, volta = 0;
};

}  // namespace
#endif

quint64 marcarNoServidor() {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return 0;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *d = x11 ? x11->display() : nullptr;
    if (!d) return 0;
    Marcas &m = Marcas::instancia();
    if (m.atomo == None) {
        m.atomo = XInternAtom(d, "_ZANTREL_MARCA", False);
        // A window of its own, never mapped and unknown to the platform: it
        // lives as long as the connection, whatever windows come and go.
        m.janela = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    }
    const quint64 n = ++m.enviada;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = m.janela;
    e.xclient.message_type = m.atomo;
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(n & 0xffffffffu);
    e.xclient.data.l[1] = long(n >> 32);
    // No mask: the server sends it to the window's own client, this one.
    XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
    XFlush(d);
    return n;
#else
    return 0;
#endif
}

bool marcaDeVolta(quint64 marca) {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    return marca == 0 || Marcas::instancia().volta >= marca;
#else
    Q_UNUSED(marca);
    return true;
#endif
}

namespace {
std::optional<quint32> entradaDoPrograma_;
}  // namespace

void entradaDoPrograma(quint32 tempo) {
    // The server's clock wraps: later is ahead by less than half its turn.
    if (!entradaDoPrograma_ || qint32(tempo - *entradaDoPrograma_) > 0) entradaDoPrograma_ = tempo;
}

void setInputFocus(quint64 window) {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window <= 1) return;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *d = x11 ? x11->display() : nullptr;
    if (!d) return;
    // Back to the window's parent if it goes, as the platform itself asks.
    // At the server's own time, a click on another program the window
    // manager has not yet handed on would be ignored when it does.
    XSetInputFocus(d, Window(window), RevertToParent, entradaDoPrograma_ ? Time(*entradaDoPrograma_) : CurrentTime);
    // Ignored with the keyboard still on the program, nowhere or on the
    // window manager's own window (its fresher hand-over, not read yet):
    // asked again. Never when another program has it: the person's click,
    // which the server obeyed first.
    if (entradaDoPrograma_ && inputFocus() != window && !tecladoComOutro()) XSetInputFocus(d, Window(window), RevertToParent, CurrentTime);
    XFlush(d);
#else
    Q_UNUSED(window);
#endif
}

std::optional<QPoint> pointInWindow(quint64 window, QPoint screen) {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window <= 1) return std::nullopt;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *d = x11 ? x11->display() : nullptr;
    if (!d) return std::nullopt;
    int x = 0, y = 0;
    Window filho = None;
    if (!XTranslateCoordinates(d, DefaultRootWindow(d), Window(window), screen.x(), screen.y(), &x, &y, &filho)) return std::nullopt;
    return QPoint(x, y);
#else
    Q_UNUSED(window);
    Q_UNUSED(screen);
    return std::nullopt;
#endif
}

KeyRead readKey(quint8 code, quint16 state) {
    KeyRead r;
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return r;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *d = x11 ? x11->display() : nullptr;
    if (!d) return r;
    XKeyEvent e{};
    e.type = KeyPress;
    e.display = d;
    e.keycode = code;
    e.state = state;
    char texto[16];
    KeySym simbolo = NoSymbol;
    const int n = XLookupString(&e, texto, int(sizeof texto), &simbolo, nullptr);
    if (simbolo == NoSymbol) return r;
    r.symbol = quint32(simbolo);
    r.text = QString::fromLatin1(texto, n);
#else
    Q_UNUSED(code);
    Q_UNUSED(state);
#endif
    return r;
}

}  // namespace os

#include "platform/os/entrada_nativa.h"

#include "platform/os/desktop.h"

#include <QtGui/qguiapplication_platform.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
#include <X11/Xlib.h>
// After Xlib, whose types it uses.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <sys/uio.h>
#include <xcb/xcbext.h>
#endif

namespace os {

namespace {
// A key's own event comes in the same read as its raw one, when it comes:
// one not read this long after is not coming.
constexpr qint64 kCruaVencida = 40;
qint64 agoraMs() {
    static QElapsedTimer relogio = [] {
        QElapsedTimer r;
        r.start();
        return r;
    }();
    return relogio.elapsed();
}
}  // namespace

namespace {
// The time the keyboard was last known to be the program's: a key or click
// on its windows (the core key events, the input extension's own key and
// button events, never the raw ones, which are every program's), or the
// window manager's WM_TAKE_FOCUS handing it to one of them.
void tomarHoraDoPrograma(const quint8 *m, int entrada) {
    const quint8 t = m[0] & 0x7f;
    quint32 tempo = 0;
    if (t == 2 || t == 3) {
        std::memcpy(&tempo, m + 4, sizeof tempo);
        entradaDoPrograma(tempo);
    }
    if (t == 35 && entrada > 0 && m[1] == entrada) {
        quint16 evento = 0;
        std::memcpy(&evento, m + 8, sizeof evento);
        if (evento < 2 || evento > 5) return;
        std::memcpy(&tempo, m + 12, sizeof tempo);
        entradaDoPrograma(tempo);
    }
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (t == 33 && m[1] == 32) {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        Display *d = x11 ? x11->display() : nullptr;
        static const Atom protocolos = d ? XInternAtom(d, "WM_PROTOCOLS", False) : None;
        static const Atom tomar = d ? XInternAtom(d, "WM_TAKE_FOCUS", False) : None;
        quint32 tipoMsg = 0, protocolo = 0;
        std::memcpy(&tipoMsg, m + 8, 4);
        std::memcpy(&protocolo, m + 12, 4);
        if (tipoMsg != protocolos || protocolo != tomar || tomar == None) return;
        std::memcpy(&tempo, m + 16, sizeof tempo);
        if (tempo != 0) entradaDoPrograma(tempo);
    }
#endif
}
}  // namespace

bool EntradaNativa::nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) {
    if (tipo != QByteArrayLiteral("xcb_generic_event_t")) return false;
    // The X protocol's KeyPress and KeyRelease events.
    struct EventoTecla {
        quint8 tipo;
        quint8 tecla;
        quint16 sequencia;
        quint32 tempo;
        quint32 raiz;
        quint32 janela;
        quint32 filho;
        qint16 raizX, raizY, x, y;
        quint16 estado;
    };
    // FocusIn and FocusOut: the window the keys then go to, as the
    // platform follows it (not the pointer's passing, nor a grab's).
    struct EventoFoco {
        quint8 tipo;
        quint8 detalhe;
        quint16 sequencia;
        quint32 janela;
        quint8 modo;
    };
    const quint8 t = static_cast<const quint8 *>(mensagem)[0] & 0x7f;
    // The events that carry the server's time: the keys, the mouse's
    // buttons, motion and crossings, and a property changed (the window
    // manager's, as windows come and go).
    if (relogio && ((t >= 2 && t <= 8) || t == 28)) {
        quint32 tempo;
        std::memcpy(&tempo, static_cast<const char *>(mensagem) + (t == 28 ? 12 : 4), sizeof tempo);
        relogio(tempo);
    }
    tomarHoraDoPrograma(static_cast<const quint8 *>(mensagem), entrada);
    if (t == 9 || t == 10) {
        const auto *f = static_cast<const EventoFoco *>(mensagem);
        if (f->detalhe != 5 && (t == 9 || f->modo != 1)) {
            foco_ = t == 9 ? f->janela : 0;
            // Out of a window of the program no longer on screen (hidden,
            // or gone): the server put the keyboard nowhere, not on another
            // program, and the window manager hands it back.
            bool naTela = false;
            for (QWindow *w : QGuiApplication::allWindows())
                if (w->handle() && w->winId() == f->janela && w->isVisible()) naTela = true;
            soltaPorJanelaIda_ = t == 10 && !naTela;
        }
        // The modes of the protocol: 1 a grab begins, 2 it ends. The keys
        // that set it off (the window manager's own, Alt+F4) are read raw
        // before it: they went to the client that grabbed, not astray.
        if (t == 10 && f->modo == 1) {
            agarrado_ = true;
            for (Crua &c : crus_) c.nossa = false;
        }
        if (t == 9 && f->modo != 1) agarrado_ = false;
        // A window a modal one blocks losing the keyboard: the platform asks
        // the window manager to hand it to the modal one, and the window
        // manager does so even when the request comes after the person's
        // click on another program (the loss read late, the modal window
        // having taken it meanwhile). Told instead as the modal window's own
        // loss, which asks for nothing, whenever the keyboard is on a window
        // already (another program's, or one of the program's, whose own
        // FocusIn follows); only a keyboard left nowhere is handed on.
        if (t == 10 && f->detalhe != 5) {
            QWindow *de = nullptr;
            for (QWindow *w : QGuiApplication::allWindows())
                if (w->handle() && w->winId() == f->janela) de = w;
            const auto naNossa = [] {
                const quint64 noX = inputFocus();
                for (QWindow *w : QGuiApplication::allWindows())
                    if (w->handle() && w->winId() == noX) return true;
                return false;
            };
            if (de && bloqueadaPorModal(de) && (naNossa() || tecladoComOutro())) {
                QWindow *m = QGuiApplication::modalWindow();
                if (!m->handle()) return true;
                const_cast<EventoFoco *>(f)->janela = quint32(m->winId());
            }
        }
        return false;
    }
    // The input extension's raw key press and release (13, 14): every key
    // the server makes, whichever window it then goes to.
    if (t == 35 && entrada > 0 && static_cast<const quint8 *>(mensagem)[1] == entrada) {
        const auto *m = static_cast<const quint8 *>(mensagem);
        quint16 evento = 0;
        std::memcpy(&evento, m + 8, sizeof evento);
        if (evento == 13 || evento == 14) {
            quint32 tempo = 0, tecla = 0;
            std::memcpy(&tempo, m + 12, sizeof tempo);
            std::memcpy(&tecla, m + 16, sizeof tecla);
            crua(Crua{quint8(tecla), tempo, evento == 13});
            return false;
        }
    }
    if (t == 35 && cliqueBloqueado && entrada > 0) return botao(static_cast<const quint8 *>(mensagem));
    if (t != 2 && t != 3) return false;
    auto *e = static_cast<EventoTecla *>(mensagem);
    QWindow *destino = QGuiApplication::focusWindow();
    QWindow *daJanela = nullptr, *comFoco = nullptr;
    for (QWindow *w : QGuiApplication::allWindows()) {
        if (!w->handle()) continue;
        if (w->winId() == e->janela) daJanela = w;
        if (foco_ && w->winId() == foco_) comFoco = w;
        if (!destino && w->isVisible() && !w->transientParent() && w->type() == Qt::Window) destino = w;
    }
    if (!daJanela && destino) e->janela = quint32(destino->winId());
    QWindow *alvo = comFoco ? comFoco : daJanela ? daJanela : destino;
    estado_ = e->estado;
    if (lida(Crua{e->tecla, e->tempo, t == 2}, alvo)) return true;
    return alvo && bloqueada && bloqueada(e->tecla, e->estado, e->tempo, t == 2, alvo);
}

void EntradaNativa::crua(const Crua &c) {
    // Read already (the raw event may come after the key's own).
    if (const auto l = std::find(lidas_.begin(), lidas_.end(), c); l != lidas_.end()) {
        lidas_.erase(l);
        return;
    }
    // A modifier held makes the keys with it a combination (a window
    // manager's, a shortcut), not typing: those are not taken astray.
    if (!modificadoras_) modificadoras_ = modifierKeys();
    const bool modificadora = modificadoras_->contains(c.tecla);
    if (modificadora && c.prensa) modificadorasAbaixo_.insert(c.tecla);
    if (modificadora && !c.prensa) modificadorasAbaixo_.remove(c.tecla);
    Crua feita = c;
    feita.nossa = !modificadora && modificadorasAbaixo_.isEmpty() && !agarrado_ && (foco_ != 0 || soltaPorJanelaIda_);
    feita.em = agoraMs();
    crus_.push_back(feita);
    // The last keys typed have no key after them to show them missed.
    QTimer::singleShot(int(kCruaVencida), &contexto_, [this] { vencer(); });
}

bool EntradaNativa::lida(const Crua &c, QWindow *alvo) {
    if (alvo) alvo_ = alvo;
    // Told lost and taken already: it came late after all.
    if (const auto t = std::find(tomadas_.begin(), tomadas_.end(), c); t != tomadas_.end()) {
        tomadas_.erase(t);
        return true;
    }
    const auto c0 = std::find(crus_.begin(), crus_.end(), c);
    if (c0 == crus_.end()) {
        lidas_.push_back(c);
        if (lidas_.size() > 64) lidas_.pop_front();
        return false;
    }
    // The server sends each key in the order made: the ones made before it
    // and not read never came.
    const std::deque<Crua> antes(crus_.begin(), c0);
    crus_.erase(crus_.begin(), c0 + 1);
    for (const Crua &p : antes) perder(p, alvo);
    return false;
}

void EntradaNativa::perder(const Crua &c, QWindow *alvo) {
    if (!c.nossa || !alvo || !perdida) return;
    if (!perdida(c.tecla, estado_, c.tempo, c.prensa, alvo)) return;
    tomadas_.push_back(c);
    if (tomadas_.size() > 64) tomadas_.pop_front();
}

void EntradaNativa::vencer() {
    // Where the keys went last, or the program's window when none was read yet.
    QWindow *alvo = alvo_ ? alvo_.data() : QGuiApplication::focusWindow();
    for (QWindow *w : QGuiApplication::allWindows())
        if (!alvo && w->handle() && w->isVisible() && !w->transientParent() && w->type() == Qt::Window) alvo = w;
    // Its own event comes in the same read as the raw one, if it comes.
    while (!crus_.empty() && agoraMs() - crus_.front().em >= kCruaVencida) {
        const Crua c = crus_.front();
        crus_.pop_front();
        perder(c, alvo);
    }
}

// The input extension's ButtonPress and ButtonRelease (the X protocol's,
// with the 32-bit sequence the client library puts after the first 32
// bytes; the positions in 16.16 fixed point).
bool EntradaNativa::botao(const quint8 *m) {
    struct EventoBotao {
        quint8 tipo, extensao;
        quint16 sequencia;
        quint32 tamanho;
        quint16 evento, dispositivo;
        quint32 tempo, botao, raiz, janela, filho, sequenciaCompleta;
        qint32 raizX, raizY, x, y;
        quint16 botoes, valores, origem, vazio;
        quint32 marcas;
        quint32 base, travados, fixos, efetivos;
    };
    if (m[1] != entrada) return false;
    EventoBotao e;
    std::memcpy(&e, m, sizeof e);
    if (e.evento != 4 && e.evento != 5) return false;
    for (QWindow *w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == e.janela)
            return cliqueBloqueado(Botao{e.evento == 4, e.tempo, e.botao, QPointF(e.x / 65536.0, e.y / 65536.0),
                                         QPointF(e.raizX / 65536.0, e.raizY / 65536.0), e.efetivos, e.dispositivo,
                                         e.dispositivo != e.origem},
                                   w);
    return false;
}

// The modifiers down in the X protocol's state of the keyboard (Shift,
// Control, Mod1 as Alt, Mod4 as Meta).
Qt::KeyboardModifiers modificadoresX(quint32 estado) {
    Qt::KeyboardModifiers mods;
    if (estado & 0x1) mods |= Qt::ShiftModifier;
    if (estado & 0x4) mods |= Qt::ControlModifier;
    if (estado & 0x8) mods |= Qt::AltModifier;
    if (estado & 0x40) mods |= Qt::MetaModifier;
    return mods;
}

// A key of the keyboard as its map reads it with the modifiers of
// `estado` down, as the platform hands it on: none when the key is not
// one a screen here acts on.
std::optional<TeclaMapeada> mapearTecla(quint8 tecla, quint16 estado) {
    const KeyRead l = readKey(tecla, estado);
    const quint32 s = l.symbol;
    Qt::KeyboardModifiers mods = modificadoresX(estado);
    int k = 0;
    if ((s >= 0x20 && s <= 0x7e) || (s >= 0xa0 && s <= 0xff)) {
        k = QChar(char16_t(s)).toUpper().unicode();
    } else if (s >= 0xffbe && s <= 0xffe0) {
        k = Qt::Key_F1 + int(s - 0xffbe);
    } else if (s >= 0xffb0 && s <= 0xffb9) {
        k = Qt::Key_0 + int(s - 0xffb0);
        mods |= Qt::KeypadModifier;
    } else {
        static const std::map<quint32, std::pair<int, bool>> especiais = {
            {0xff08, {Qt::Key_Backspace, false}}, {0xff09, {Qt::Key_Tab, false}},      {0xfe20, {Qt::Key_Backtab, false}},
            {0xff0d, {Qt::Key_Return, false}},    {0xff1b, {Qt::Key_Escape, false}},   {0xffff, {Qt::Key_Delete, false}},
            {0xff63, {Qt::Key_Insert, false}},    {0xff50, {Qt::Key_Home, false}},     {0xff51, {Qt::Key_Left, false}},
            {0xff52, {Qt::Key_Up, false}},        {0xff53, {Qt::Key_Right, false}},    {0xff54, {Qt::Key_Down, false}},
            {0xff55, {Qt::Key_PageUp, false}},    {0xff56, {Qt::Key_PageDown, false}}, {0xff57, {Qt::Key_End, false}},
            {0xff8d, {Qt::Key_Enter, true}},      {0xffaa, {Qt::Key_Asterisk, true}},  {0xffab, {Qt::Key_Plus, true}},
            {0xffac, {Qt::Key_Comma, true}},      {0xffad, {Qt::Key_Minus, true}},     {0xffae, {Qt::Key_Period, true}},
            {0xffaf, {Qt::Key_Slash, true}},
        };
        const auto e = especiais.find(s);
        if (e == especiais.end()) return std::nullopt;
        k = e->second.first;
        if (e->second.second) mods |= Qt::KeypadModifier;
    }
    return TeclaMapeada{k, mods, s, l.text};
}

std::optional<quint32> horaDoServidor() {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *programa = x11 ? x11->display() : nullptr;
    if (!programa) return std::nullopt;
    // A connection of its own, so that the answer is not read off the
    // program's events: a property changed on a window nobody sees carries
    // the server's time of the change.
    static Display *d = XOpenDisplay(DisplayString(programa));
    if (!d) return std::nullopt;
    static const Window w = [] {
        XSetWindowAttributes a{};
        a.event_mask = PropertyChangeMask;
        return XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent, CWEventMask, &a);
    }();
    static const Atom marca = XInternAtom(d, "ZANTREL_HORA", False);
    XChangeProperty(d, w, marca, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent e;
    XWindowEvent(d, w, PropertyChangeMask, &e);
    return quint32(e.xproperty.time);
#else
    return std::nullopt;
#endif
}

void escutarTeclasCruas() {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    // XISelectEvents (the input extension's request 46) on the root window
    // for all master devices (1): the raw key press and release (13, 14).
    static xcb_extension_t xi = {"XInputExtension", 0};
    struct __attribute__((packed)) {
        quint8 major, minor;
        quint16 tamanho;
        quint32 janela;
        quint16 mascaras, vazio;
        quint16 dispositivo, tamanhoMascara;
        quint32 mascara;
    } pedido{};
    pedido.janela = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    pedido.mascaras = 1;
    pedido.dispositivo = 1;
    pedido.tamanhoMascara = 1;
    pedido.mascara = (1u << 13) | (1u << 14);
    iovec partes[3];
    partes[2].iov_base = &pedido;
    partes[2].iov_len = sizeof pedido;
    xcb_protocol_request_t r = {1, &xi, 46, 1};
    xcb_send_request(c, 0, partes + 2, &r);
    xcb_flush(c);
#endif
}

bool bloqueadaPorModal(const QWindow *w) {
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!modal) return false;
    for (const QWindow *p = w; p; p = p->transientParent())
        if (p == modal) return false;
    return true;
}

// The modal window that holds the keyboard is going (`w`, beneath it, no
// longer blocked): the keyboard moves to `w` before it goes. Otherwise
// the X server hands it to the window under the pointer, or the going
// window's frame, until the window manager picks the next window, and the
// keys typed in that gap are dropped there. The X server is asked where
// the keyboard is: the window manager may have given it to a dialog
// shown and closed at once before the program read that it had it.
void devolverTeclado(QWindow *w) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !w->isVisible() || !w->handle()) return;
    const quint64 noX = inputFocus();
    QWindow *indo = nullptr;
    for (QWindow *j : QGuiApplication::allWindows())
        if (j->handle() && j->winId() == noX) indo = j;
    // Taken by another program meanwhile: it stays there.
    if (!indo && tecladoComOutro()) return;
    // On none of the program's windows (the root, or a window going): it
    // goes where the platform says it is.
    const bool deOutro = !indo && noX > 1;
    if (!indo) indo = QGuiApplication::focusWindow();
    if (!indo || indo == w || !indo->isModal() || indo == QGuiApplication::modalWindow()) return;
    bool debaixo = !indo->transientParent() && !w->transientParent() && w->type() == Qt::Window;
    for (const QWindow *p = indo->transientParent(); p && !debaixo; p = p->transientParent()) debaixo = p == w;
    if (!debaixo) return;
    // Straight from the X server, so that there is no gap; the window
    // manager is asked too, so that the window it takes as active follows.
    if (!deOutro) setInputFocus(w->winId());
    w->requestActivate();
}

// The keyboard on a window of the program that a modal window blocks
// (the one beneath a dialog that closed, raised over a notice shown
// meanwhile; a dialog under a notice raised in the background, whose
// activation the window manager let pass): the modal window is brought
// up and asked for it, or it would stand there, holding the keys, with
// nothing to reach it.
void tecladoAoModal() {
    QWindow *f = QGuiApplication::focusWindow();
    QWindow *m = QGuiApplication::modalWindow();
    if (!f || !m || f == m || !m->isVisible() || !bloqueadaPorModal(f) || tecladoComOutro()) return;
    m->raise();
    // Already given it by the X server, the platform not yet told: asked
    // again, the window manager could carry the request out after the
    // person's next click on another program, and take it back from there.
    if (m->handle() && inputFocus() == m->winId()) return;
    // Just mapped, held until the window manager has done with its map:
    // asked once it is let go.
    if (m->handle() && aoSoltarDoGerente(m->winId(), [] { tecladoAoModal(); })) return;
    m->requestActivate();
}

#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
namespace {

// The windows shown while another program had the keyboard, told to the
// window manager as taking none, until the person is back.
class SemTeclado : public QAbstractNativeEventFilter {
public:
    static SemTeclado &instancia() {
        static SemTeclado *s = [] {
            auto *n = new SemTeclado;
            qApp->installNativeEventFilter(n);
            return n;
        }();
        return *s;
    }
    static Display *tela() {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        return x11 ? x11->display() : nullptr;
    }
    // The input hint of the window's manager hints: whether it asks for the keyboard.
    static void pedeTeclado(quint64 janela, bool pede) {
        Display *d = tela();
        if (!d) return;
        XWMHints novas{};
        if (XWMHints *h = XGetWMHints(d, Window(janela))) {
            novas = *h;
            XFree(h);
        }
        novas.flags |= InputHint;
        novas.input = pede ? True : False;
        XSetWMHints(d, Window(janela), &novas);
        XFlush(d);
    }
    void reter(QWindow *w, bool r) {
        // Mapped already (the window beneath a dialog that closed): no map,
        // no activation asked by the platform.
        if (r && w->isVisible()) r = false;
        std::erase_if(retidas_, [](const Retida &x) { return !x.janela; });
        const auto e = std::find_if(retidas_.begin(), retidas_.end(), [w](const Retida &x) { return x.janela == w; });
        if (r && e == retidas_.end()) retidas_.push_back(Retida{w, quint64(w->winId()), false});
        else if (r) e->mapeada = false, e->tinha = false;
        else if (e == retidas_.end()) return;
        else retidas_.erase(e);
        pedeTeclado(w->winId(), !r);
    }
    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override {
        if (tipo != QByteArrayLiteral("xcb_generic_event_t")) return false;
        const auto *m = static_cast<const quint8 *>(mensagem);
        const quint8 t = m[0] & 0x7f;
        quint32 janela = 0;
        if (t == 19) aoMapear(m);
        if (retidas_.empty()) return false;
        // MapNotify: the platform asks the window manager to activate a modal
        // window as it reads its map, and the window manager offers it the
        // keyboard (its time no guide: the window manager stamps it itself).
        // A request of ours sent after the platform's is answered after it:
        // the window manager's offers until that answer are the platform's.
        if (t == 19) {
            std::memcpy(&janela, m + 8, sizeof janela);
            for (Retida &r : retidas_)
                if (r.id == janela && r.janela) {
                    r.mapeada = true;
                    ++r.aguardando;
                    QTimer::singleShot(0, qApp, [id = r.id] { pedirEstado(id); });
                }
            return false;
        }
        std::memcpy(&janela, m + 4, sizeof janela);
        if (!daPrograma(janela)) return false;
        // PropertyNotify of the window's state, the window manager's answer.
        if (t == 28) {
            quint32 atomo = 0;
            std::memcpy(&atomo, m + 8, sizeof atomo);
            for (Retida &r : retidas_)
                if (atomo == atomoEstado() && r.id == janela && r.aguardando > 0) --r.aguardando;
            soltarAsQueTinham();
            if (retidas_.empty()) return false;
        }
        // FocusIn (not the pointer's passing, nor a grab's): the keyboard is
        // on the program again, unless read late, after another took it.
        if (t == 9 && m[1] <= 4 && m[8] != 1 && !tecladoComOutro()) soltar();
        // The window manager's WM_TAKE_FOCUS, on a person's act after the
        // window was mapped: a click, its switcher, its task list, the other
        // program gone.
        if (t == 33 && m[1] == 32) {
            quint32 tipoMsg = 0, protocolo = 0;
            std::memcpy(&tipoMsg, m + 8, 4);
            std::memcpy(&protocolo, m + 12, 4);
            Display *d = tela();
            static const Atom protocolos = d ? XInternAtom(d, "WM_PROTOCOLS", False) : None;
            static const Atom tomar = d ? XInternAtom(d, "WM_TAKE_FOCUS", False) : None;
            const bool mapeadas = std::all_of(retidas_.begin(), retidas_.end(), [](const Retida &r) { return !r.janela || r.mapeada || !r.janela->isVisible(); });
            if (tipoMsg == protocolos && protocolo == tomar && mapeadas && aguardando() == 0) {
                // Its time first: the keyboard is asked for at it.
                tomarHoraDoPrograma(m, -1);
                soltar();
            }
        }
        return false;
    }

private:
    struct Retida {
        QPointer<QWindow> janela;
        quint64 id;
        bool mapeada;
        bool tinha = false;  // held only through the platform's own request (the keyboard not another program's)
        int aguardando = 0;  // the platform's requests not yet answered
        std::vector<std::function<void()>> aoSoltar;  // what waits for it to be let go
    };
    // Those of the windows on screen: one gone is answered no more.
    int aguardando() const {
        int n = 0;
        for (const Retida &r : retidas_)
            if (r.janela && r.janela->isVisible()) n += r.aguardando;
        return n;
    }
    // A window of the program read as mapped, which the platform asks the
    // window manager to activate now: read late (a loaded machine), the
    // request reaches the window manager after what the person did
    // meanwhile, and it is obeyed. With the keyboard on another program
    // already, the window is held until the person is back; with the
    // keyboard on it already (the window manager gave it as it mapped it),
    // or a modal one not yet given it, only through the platform's request.
    void aoMapear(const quint8 *m) {
        quint32 janela = 0;
        std::memcpy(&janela, m + 8, sizeof janela);
        QWindow *w = nullptr;
        for (QWindow *j : QGuiApplication::allWindows())
            if (j->handle() && j->winId() == janela) w = j;
        if (!w || std::any_of(retidas_.begin(), retidas_.end(), [janela](const Retida &r) { return r.id == janela; })) return;
        const bool tinha = inputFocus() == janela;
        const bool deOutro = !tinha && tecladoComOutro();
        // A modal window not yet given it either: the window manager may be
        // giving it right now, as it maps it; held the same way, or the
        // platform's request could take it from a program the person
        // clicks meanwhile.
        if (!tinha && !deOutro && !w->isModal()) return;
        retidas_.push_back(Retida{w, janela, false, !deOutro});
        pedeTeclado(janela, false);
        // Never held longer for want of the window manager's answer.
        if (!deOutro)
            QTimer::singleShot(1000, qApp, [this, janela] {
                for (Retida &r : retidas_)
                    if (r.id == janela) r.aguardando = 0;
                soltarAsQueTinham();
            });
    }
    // The platform's requests answered: the windows that had the keyboard
    // take it as ever again, asking nothing.
    void soltarAsQueTinham() {
        const auto respondida = [](const Retida &r) { return r.tinha && (r.aguardando == 0 || !r.janela || !r.janela->isVisible()); };
        for (const Retida &r : retidas_)
            if (respondida(r) && r.janela && r.janela->handle()) pedeTeclado(r.id, true);
        for (Retida &r : retidas_)
            if (respondida(r))
                for (auto &f : std::exchange(r.aoSoltar, {})) QTimer::singleShot(0, qApp, std::move(f));
        std::erase_if(retidas_, respondida);
    }

public:
    // Runs `f` once the window `id`, held only through the platform's
    // request, is let go; false if it is not held so.
    bool aoSoltar(quint64 id, std::function<void()> f) {
        for (Retida &r : retidas_)
            if (r.id == id && r.tinha && r.janela) {
                r.aoSoltar.push_back(std::move(f));
                return true;
            }
        return false;
    }

private:
    static bool daPrograma(quint32 janela) {
        for (QWindow *w : QGuiApplication::allWindows())
            if (w->handle() && w->winId() == janela) return true;
        return false;
    }
    void soltar() {
        QWindow *modal = QGuiApplication::modalWindow();
        bool doModal = false;
        for (const Retida &r : retidas_) {
            if (r.tinha || !r.janela || !r.janela->handle()) continue;
            pedeTeclado(r.id, true);
            doModal = doModal || r.janela == modal;
        }
        // Those that had it wait for the platform's requests' answer.
        std::erase_if(retidas_, [](const Retida &r) { return !r.tinha; });
        // Straight from the X server, as the window manager only offered it.
        if (doModal && modal->isVisible()) setInputFocus(modal->winId());
    }
    static Atom atomoEstado() {
        static const Atom a = tela() ? XInternAtom(tela(), "_NET_WM_STATE", False) : None;
        return a;
    }
    // Asks the window manager to take off a state the window has not (kept
    // below the others): it answers by writing the window's state anew.
    static void pedirEstado(quint64 janela) {
        Display *d = tela();
        if (!d) return;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = Window(janela);
        e.xclient.message_type = atomoEstado();
        e.xclient.format = 32;
        e.xclient.data.l[0] = 0;
        e.xclient.data.l[1] = long(XInternAtom(d, "_NET_WM_STATE_BELOW", False));
        e.xclient.data.l[3] = 1;
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(d);
    }
    std::vector<Retida> retidas_;
};

}  // namespace
#endif

bool aoSoltarDoGerente(quint64 janela, std::function<void()> f) {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    return SemTeclado::instancia().aoSoltar(janela, std::move(f));
#else
    Q_UNUSED(janela);
    Q_UNUSED(f);
    return false;
#endif
}

void semTecladoAteAVolta(QWindow *w, bool reter) {
#if defined(ZANTREL_X11) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !w || !w->handle()) return;
    SemTeclado::instancia().reter(w, reter);
#else
    Q_UNUSED(w);
    Q_UNUSED(reter);
#endif
}

}  // namespace os

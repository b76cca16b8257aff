#pragma once

// The window system's side of the keys and clicks the program is given: the
// X server's own events as they are read (before the platform hands them on
// or drops them), how its keyboard map reads a key, and the keyboard handed
// from one window to the next. What becomes of each input is decided
// elsewhere; nothing here knows a screen of the program.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointF>
#include <QString>
#include <QWindow>

#include <QObject>
#include <QPointer>
#include <QSet>

#include <deque>
#include <functional>
#include <optional>

namespace os {

// A key the X server sends to a window that has just gone (a dialog closed
// while the key was typed, before the keyboard moved on) would be lost on its
// way in: it is sent on to the window that holds the keyboard now, or the
// program's window, as if typed there.
//
// A key typed to a window a modal dialog has just blocked, before the window
// manager gives that dialog the keyboard, is dropped by Qt before any event
// is sent: `bloqueada` is asked first and may take it. So is a click there
// (`cliqueBloqueado`).
class EntradaNativa : public QAbstractNativeEventFilter {
public:
    // The key's code, the keyboard's state, its time, whether pressed, and
    // the window it goes to; true when taken.
    std::function<bool(quint8, quint16, quint32, bool, QWindow *)> bloqueada;
    // A press or release of the mouse's button, as the window system made it.
    struct Botao {
        bool prensa;
        quint32 tempo;
        quint32 botao;
        QPointF local, tela;  // in the window's pixels and the screen's
        quint32 estado;       // the modifiers down
        quint16 dispositivo;  // the pointer it came from
        bool mestre;          // that pointer's master's copy, the one the platform reads
    };
    std::function<bool(const Botao &, QWindow *)> cliqueBloqueado;
    int entrada = -1;  // the input extension's number
    // The window system's time an event carries, as it is read.
    std::function<void(quint32)> relogio;
    // A key the X server made while the keyboard was the program's, whose
    // own event never reached the program: a dialog shown and gone at once
    // takes the keyboard with it, and until the window manager hands it back
    // the server sends the keys typed to no window. The input extension's raw
    // events tell every key made, whoever holds the keyboard; what the
    // program's keyboard missed is told here, in the order made, before the
    // next key read (code, the keyboard's state, time, whether pressed, the
    // window the keys went to). True when taken: its own event, if it still
    // comes, is then dropped.
    std::function<bool(quint8, quint16, quint32, bool, QWindow *)> perdida;

    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override;

private:
    // The input extension's ButtonPress and ButtonRelease.
    bool botao(const quint8 *m);
    struct Crua {
        quint8 tecla;
        quint32 tempo;
        bool prensa;
        bool nossa = false;  // the keyboard the program's as it was made
        qint64 em = 0;       // when its raw event was read
        bool operator==(const Crua &o) const { return tecla == o.tecla && tempo == o.tempo && prensa == o.prensa; }
    };
    // A key the server made (its raw event), and one the program's keyboard read.
    void crua(const Crua &c);
    bool lida(const Crua &c, QWindow *alvo);
    void perder(const Crua &c, QWindow *alvo);
    void vencer();

    quint32 foco_ = 0;
    // The keyboard left the program as one of its windows went (not to
    // another program): the keys made until it comes back are the program's.
    bool soltaPorJanelaIda_ = false;
    bool agarrado_ = false;  // another client grabbed the keyboard (the window manager's switcher)
    quint16 estado_ = 0;     // the keyboard's state on the last key read
    QPointer<QWindow> alvo_;  // where the last key read went
    std::deque<Crua> crus_;   // made, its own event not yet read
    std::deque<Crua> lidas_;  // read before their raw event
    std::deque<Crua> tomadas_;  // told lost and taken
    std::optional<QSet<quint8>> modificadoras_;  // the keyboard's modifier keys
    QSet<quint8> modificadorasAbaixo_;           // of them, down as the server made the keys
    QObject contexto_;
};

// Asks the X server for the raw key events of every keyboard (the input
// extension's), read by `EntradaNativa`.
void escutarTeclasCruas();

// The modifiers down in the X protocol's state of the keyboard.
Qt::KeyboardModifiers modificadoresX(quint32 estado);

// How a key reads: what the platform hands on for its code and the
// keyboard's state.
struct TeclaMapeada {
    int tecla;
    Qt::KeyboardModifiers modificadores;
    quint32 virtual_;
    QString texto;
};
// A key of the keyboard as its map reads it with the modifiers of `estado`
// down, as the platform hands it on: none when it is no key a screen acts on.
std::optional<TeclaMapeada> mapearTecla(quint8 tecla, quint16 estado);

// The window system's time now, on the clock its events carry (asked of
// the X server): none off X.
std::optional<quint32> horaDoServidor();

// Whether a modal window holds the keys from `w`.
bool bloqueadaPorModal(const QWindow *w);

// The modal window that holds the keyboard is going (`w`, beneath it, no
// longer blocked): the keyboard moves to `w` before it goes.
void devolverTeclado(QWindow *w);
// The keyboard on a window a modal window blocks: the modal window is
// brought up and asked for it.
void tecladoAoModal();
// Runs `f` (from the loop) once the program's window `janela`, read as
// mapped and held until the window manager has done with its map, is let
// go, and answers true; false when it is not held so (off X11 too).
bool aoSoltarDoGerente(quint64 janela, std::function<void()> f);

// A window of the program about to be shown while another program has the
// keyboard: the window manager is told it takes no keyboard (the platform
// asks it to activate a modal window as it is mapped, whatever it was
// told), until the person is back in the program (the window manager
// hands it the keyboard, by a click, its switcher or its task list, or a
// window of the program gets it); then it is given it. `reter` false: a
// window shown with the person in the program takes it as ever.
void semTecladoAteAVolta(QWindow *w, bool reter);

}  // namespace os

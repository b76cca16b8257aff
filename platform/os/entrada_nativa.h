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
    };
    std::function<bool(const Botao &, QWindow *)> cliqueBloqueado;
    int entrada = -1;  // the input extension's number
    // The window system's time an event carries, as it is read.
    std::function<void(quint32)> relogio;

    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override;

private:
    // The input extension's ButtonPress and ButtonRelease.
    bool botao(const quint8 *m);

    quint32 foco_ = 0;
};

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

}  // namespace os

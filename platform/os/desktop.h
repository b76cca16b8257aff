#pragma once

#include <QPoint>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

// Small desktop services: opening files and addresses with the user's
// programs, the clipboard, the system beep and the machine's name.
namespace os {

// Opens an address with the desktop's program for its scheme (xdg-open).
// False when the desktop could not open it.
bool openUrl(const QUrl &url);
// Opens a local file with its default program.
bool openFile(const QString &path);
// Opens the folder that holds a file (the nearest Linux stand-in for a share sheet).
bool openContainingFolder(const QString &path);

void setClipboardText(const QString &text);
QString clipboardText();

void beep();

// The machine's host name (what the user sees as the computer's name).
QString computerName();

// Whether the windowing system blends translucent windows with what is
// behind them (a compositor runs). An X server without one shows their
// transparent pixels black.
bool compositorRunning();

// The window system's codes of the keys that are modifiers (Shift, Ctrl,
// Alt, ...), as its keyboard is mapped; empty off X11.
QSet<quint8> modifierKeys();

// The X server's number for the input extension's events (the mouse's and
// the keyboard's as the platform reads them), or -1 off X11 or without it.
int inputExtensionOpcode();

// How long a key is held down before the keyboard repeats it, in ms, as the
// window system has it; 0 when it cannot tell.
int keyRepeatDelay();
// Whether the key of that code is down on the X server now (asked, not read
// from the events on their way in); false off X11.
bool keyDown(quint8 code);

// The window that holds the keyboard as the X server has it now (asked, not
// read from the events on their way in): 0 for none, 1 for whichever window
// is under the pointer, and 0 off X11.
quint64 inputFocus();
// Whether the keyboard is on a window of another program (not on one of
// this program's, nor nowhere): the program then never asks for it, as
// its windows come and go, or a key typed there would reach it. False off X11.
bool tecladoComOutro();
// A mark sent to the program itself through the X server: once it has come
// back (`marcaDeVolta` answers true for its number), every event the server
// sent the program before it (the keys and clicks made so far) has been read
// and passed to the program. A round trip alone does not tell that: the
// events read with the server's answer are handed on by the platform's own
// reading thread, later. 0 off X11, and then it counts as back.
quint64 marcarNoServidor();
bool marcaDeVolta(quint64 marca);
// Gives the keyboard to `window` at once, stamped with the time the
// keyboard was last known to be the program's (`entradaDoPrograma`): a
// person's click on another program made since, which the window manager
// hands on after this request, is then still obeyed (the server ignores a
// hand-over older than the last one). Only if the server ignored this one
// (the window manager gave the keyboard at a fresher time of its own, not
// read yet) is it asked again at the server's own time. The window
// manager is not asked (nor told).
void setInputFocus(quint64 window);
// The X time of a key or click the program's windows were given, or of the
// window manager handing them the keyboard: the latest is the time the
// keyboard was last known to be the program's.
void entradaDoPrograma(quint32 tempo);

// Where the point `screen` of the screen falls in `window`, as the X server
// has the window now (the platform learns where the window manager put a
// window only some events later): none when it cannot tell, off X11 too.
std::optional<QPoint> pointInWindow(quint64 window, QPoint screen);

// What a key of the keyboard makes with the modifiers of `state` down, as
// the window system's keyboard map reads it: its symbol (0 when it cannot
// tell, off X11 too) and the text it types.
struct KeyRead {
    quint32 symbol = 0;
    QString text;
};
KeyRead readKey(quint8 code, quint16 state);

}  // namespace os

#pragma once

// Keys typed ahead of the screen: typed fast, they act as the same keys typed
// slowly. The keyboard's keys (those the platform hands to a window) are let
// through one at a time: the next goes only once what the one before set off
// has settled (the work it posted done, the loop of the dialog it opened left
// again, the page it opened ready), and meanwhile the keys wait here in the
// order they came. While the handler of a key still waits in a loop (the
// dialog it opened, the page it put on top and waits on), keys go only to the
// windows and pages shown since it began.
//
// A window no typed key asked for (shown with no key at work, within a
// page's own start, or an error) takes no key typed before it appeared: those
// are dropped with the error sound, and it waits for keys typed once it is
// up. So does a window already up that comes to such a state (a progress
// come to its error). Esc made while the front is busy is refused with the
// same sound (behind clicks held for that window to go too, unless they
// act), as are the repeats of a key held down while keys wait, and what goes
// past the bounded number of keys the wait holds.
//
// A release goes with its press: a key or button whose press waits here
// keeps its release behind it, even read for a window a dialog has blocked
// since. A click of the mouse made while keys wait comes after them, in the order
// made; what a click opens is its own, as what a key opens is. A click whose
// action the repeated-press guard ignores is made again once the guard opens,
// unless it is the press that closed the guard made again (a double click).
// A click that sets off nothing the guard holds acts at once. A window shown
// from a loop deeper than the one the key or click at work was handed on in
// (a timer's, a reply's, while its handler waits on a dialog) is none it
// asked for. Keys typed into the program's window that has gone since are
// refused. As a dialog that holds the keyboard goes, the keyboard is handed to
// the window beneath it at once, so that no key falls between the two; a
// modal window left without it (the window manager passed over its
// activation) is asked for it again.
//
// A key sent straight to a widget by the program goes as it always did; one
// the program makes up for a window goes as it comes while no key waits.

#include <cstddef>
#include <functional>

class QKeyEvent;
class QWidget;

namespace teclas_adiantadas {

// While `ocupado` answers true, the keys that would reach `alvo` (it, or a
// widget inside it) wait. Holds for as long as `alvo` lives.
void esperarEnquanto(QWidget *alvo, std::function<bool()> ocupado);
// The same, asked for the key that would go next.
void esperarPorTecla(QWidget *alvo, std::function<bool(const QKeyEvent &)> ocupado);
// While `abrindo` answers true, `alvo` is still opening: the keys for it wait
// as above, and so does Esc, which is for the page once it is ready (a busy
// page refuses it; one still opening has not been asked yet).
void esperarAbertura(QWidget *alvo, std::function<bool()> abrindo);

// What `ocupado` answers may have changed: the waiting keys go where they can.
void rever();

// The sound of a refused key (the program's error sound; the system's beep
// until one is given).
void setSomDeRecusa(std::function<void()> som);

// How many typed keys still wait their turn.
size_t esperando();

// Nothing waits, no input's handler runs and no work is counted: what the
// inputs so far set off is on screen.
bool ociosa();
// What the inputs handed on so far set off is on screen (keys may still wait).
bool assentada();
// Work is counted on a window in front (a page opening, a save behind its
// progress, what an input set off); inputs that wait do not count.
bool emObra();

// While it lives, work is in progress on `alvo`'s window: the inputs that
// would go there wait for it to end. `abertura`: a page still opening (a
// back request waits for it too; over other work it is refused).
class Obra {
public:
    explicit Obra(QWidget *alvo, bool abertura = false);
    ~Obra();
    Obra(const Obra &) = delete;
    Obra &operator=(const Obra &) = delete;
};

// `f` run on `ctx`'s thread `ms` from now, counted as work on `ctx`'s window
// until it has run (a focus handed on, a list loaded once the page is up).
// Nothing runs once `ctx` has gone.
void depois(int ms, QWidget *ctx, std::function<void()> f);

// What stands in `parte` (on screen) changed by itself, no input asked for
// it (a notice come from elsewhere): a press made before that is drawn acts
// on nothing on its page, refused with the sound.
void mudouSozinha(QWidget *parte);

// The window is none a typed key asked for (an error, a notice); a window
// already up (a progress come to its error), from now on.
void naoPedida(QWidget *janela);

// While it lives, the windows shown are none a typed key asked for (what a
// page opens by itself as it starts).
class SemPedido {
public:
    SemPedido();
    ~SemPedido();
    SemPedido(const SemPedido &) = delete;
    SemPedido &operator=(const SemPedido &) = delete;
};

// While it lives, the windows shown are the input at work's own, though shown
// from a loop deeper than the one it was handed on in: a question its own
// work, run on a worker behind the progress it opened, asks on the screen.
class DoTrabalho {
public:
    DoTrabalho();
    ~DoTrabalho();
    DoTrabalho(const DoTrabalho &) = delete;
    DoTrabalho &operator=(const DoTrabalho &) = delete;
};

}  // namespace teclas_adiantadas

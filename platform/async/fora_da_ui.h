#pragma once

// Blocking network calls refuse the screen's thread: a page that waits for a
// reply there freezes its window for as long as the peer takes. The screen's
// thread is the GUI application's own thread while it delivers an event (a
// click, a key, a timer, a queued call, a paint): whatever a page runs comes
// through there. A test's own body, before or between events, is no page.
// The check is on in debug builds and in test runs (ZANTREL_TEST=1), where
// such a call stops the program with the call's name and where it came from,
// at the point it is made. In the shipped program the call goes on, and its
// name is written to the log once, so a frozen screen leaves a trace.
#include <QString>

#include <functional>

namespace async {

// Held by the application object around each event it delivers.
class EntregaDeEvento {
public:
    EntregaDeEvento();
    ~EntregaDeEvento();
    EntregaDeEvento(const EntregaDeEvento &) = delete;
    EntregaDeEvento &operator=(const EntregaDeEvento &) = delete;
};

// Whether the calling thread is the screen's, running something a page asked for.
bool naThreadDaTela();

// Whether a call refused by exigirForaDaTela stops the program here.
bool verificacaoForaDaTelaAtiva();

// Stops the program when the check is on and the caller is the screen's
// thread. `chamada` names the call ("PATCH https://host/path").
void exigirForaDaTela(const QString &chamada);

// Where the shipped program writes such a call (the daily log); without one,
// the standard error. The text names the call.
void registrarChamadasNaTela(std::function<void(const QString &texto)> registro);

// The form under which a call is written once: a URL's path segments that
// carry a digit (ids, numbers) count as one.
QString chamadaSemIds(const QString &chamada);

}  // namespace async

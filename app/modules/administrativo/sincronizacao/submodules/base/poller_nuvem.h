#pragma once

#include <QString>

#include <functional>

// After a pulled settings record that names the terminal polling for orders:
// on that terminal the poller starts 5 seconds later (the engine finishes its
// change first; a running poller ignores the start), on any other it stops at
// once. Both run on the UI thread, where the pollers and the program's state
// live; the sync pass calls this from its worker.
namespace sinc_poller {

inline constexpr int kAtrasoInicioMs = 5000;

void moverPoller(const QString &idDispositivoPolling, std::function<void()> iniciar, std::function<void()> parar);

}  // namespace sinc_poller

/*
 * Drives the order import from a timer. start raises an atomic flag and sends _runner to the
 * object's thread; _runner decides on a worker whether this device may poll and then starts the
 * timer, whose ticks call _sync for one import each. stop only lowers the flag, which the timer
 * handler reads at its next tick.
 */
#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/polling_catalogo_online_service.h"

#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/shared/api/api_exceptions.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/async/async.h"

#include <QDateTime>
#include <QThread>

#include <iostream>

PollingCatalogoOnlineService::PollingCatalogoOnlineService(Dependencias d, QObject *parent) : QObject(parent), d_(std::move(d)) {
    timer_.setInterval(d_.intervaloMs);
    // The next tick comes one interval after the previous one, whether or not
    // a cycle is still running.
    connect(&timer_, &QTimer::timeout, this, [this] {
        // stop may come from any thread, but a QTimer must be stopped from its own, so the timer
        // ends itself here, up to one interval later.
        if (!isRunning()) {
            timer_.stop();
            return;
        }
        _sync();
    });
}

PollingCatalogoOnlineService::~PollingCatalogoOnlineService() = default;

// Runs f on the thread this object lives in: at once when already there, otherwise queued. Both
// ways go through ErrorZone. With `this` as context, Qt drops the queued call if the object is
// destroyed first.
template <class F>
void PollingCatalogoOnlineService::naThread(F f) {
    if (QThread::currentThread() == thread()) {
        ErrorZone::run(f);
        return;
    }
    QMetaObject::invokeMethod(this, [f = std::move(f)]() mutable { ErrorZone::run(f); }, Qt::QueuedConnection);
}

void PollingCatalogoOnlineService::start() {
    // exchange returns the previous value, so of two simultaneous calls only one goes on to
    // _runner.
    if (rodando_.exchange(true)) return;
    naThread([this] { _runner(); });
}

void PollingCatalogoOnlineService::stop() { rodando_ = false; }

void PollingCatalogoOnlineService::_runner() {
    // Copies of the shared pointers let the worker run without touching this object.
    auto config = d_.configuracaoCatalogo;
    auto base = d_.baseCentralizada;
    enum Passo { encerrar, pollar, outroDispositivo };
    async::run(
        this,
        [config, base]() -> Passo {
            auto c = config->getFirst();
            if (!c || !c->ligado()) return encerrar;
            // The claim, once per start: only while cloud sync is on.
            const auto nuvem = base ? base->getFirst() : std::nullopt;
            if (!nuvem || !nuvem->ativada) return pollar;
            // The first device to find the task unclaimed saves its id and polls. After device A
            // claims it, A matches at its next start and polls again, while device B finds A's id
            // and gives up.
            if (c->idDispositivoPolling == kIdDispositivoPollingNenhum) {
                c->idDispositivoPolling = nuvem->idDispositivo;
                config->saveOrUpdate(std::move(*c));
                return pollar;
            }
            return c->idDispositivoPolling == nuvem->idDispositivo ? pollar : outroDispositivo;
        },
        [this](Passo passo) {
            if (passo == encerrar) {
                stop();
                return;
            }
            // Another device polls: the timer ends at its first tick.
            if (passo == outroDispositivo) stop();
            // Off and on again before the timer noticed: the same timer goes on.
            if (!timer_.isActive()) timer_.start();
        },
        async::Options().onError([this](std::exception_ptr e) {
            // The settings could not be read or claimed: nothing polls.
            Logger::saveLogFile(e, captureStackTrace(), true);
            // Lowering the flag also lets a later start try again; left raised, start would return
            // at once.
            stop();
        }));
}

void PollingCatalogoOnlineService::_sync() {
    // With a 30 s interval and a cycle of 70 s, the ticks at 30 and 60 are dropped and the one at
    // 90 starts the next cycle.
    if (ocupado_) return;
    ocupado_ = true;
    ++ciclos_;
    std::cout << "[" << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString()
              << "] [Catálogo Online] Polling..." << std::endl;
    auto importacao = d_.importacao;
    async::run(
        this, [importacao] { importacao->obterNovosPedidos(); },
        [this] {
            ocupado_ = false;
            if (d_.atualizarQuadros) d_.atualizarQuadros();
        },
        async::Options().onError([this](std::exception_ptr e) {
            // Released on failure as on success; otherwise a single failed import would block
            // every later tick.
            ocupado_ = false;
            try {
                // Rethrown to sort it by type. An empty answer is an ordinary outcome: it is not
                // logged, and the boards do not reload.
                std::rethrow_exception(e);
            } catch (const NoContentException &) {
                // No new order.
            } catch (const std::exception &ex) {
                std::cerr << exceptionText(ex).toStdString() << "\n" << captureStackTrace().toStdString() << std::endl;
                Logger::saveLogFile(ex, captureStackTrace(), true);
            } catch (...) {
                Logger::saveLogFile(QStringLiteral("Falha desconhecida na importação do Catálogo Online."), std::nullopt, true);
            }
        }));
}

/*
 * Starts or stops a poller according to whether the named device is this one, handing the chosen
 * action to the application's thread whichever thread calls.
 */
#include "app/modules/administrativo/sincronizacao/submodules/base/poller_nuvem.h"

#include "app/shared/dtos/base_dto_fields.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace sinc_poller {

namespace {
void naInterface(std::function<void()> f) {
    QCoreApplication *app = QCoreApplication::instance();
    // With no application object there is no thread to run on, so the action is dropped. On the
    // application's own thread it runs before naInterface returns; from another it is queued.
    if (!app) return;
    if (QThread::currentThread() == app->thread()) f();
    else QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}
}  // namespace

void moverPoller(const QString &idDispositivoPolling, std::function<void()> iniciar, std::function<void()> parar) {
    // Before its registration the terminal has no id: an empty name is then its own.
    const QString eu = BaseDtoFields::currentDeviceId().value_or(QString());
    if (idDispositivoPolling == eu) {
        naInterface([iniciar = std::move(iniciar)] {
            QTimer::singleShot(kAtrasoInicioMs, Qt::PreciseTimer, QCoreApplication::instance(), iniciar);
        });
    } else {
        naInterface(std::move(parar));
    }
}

}  // namespace sinc_poller

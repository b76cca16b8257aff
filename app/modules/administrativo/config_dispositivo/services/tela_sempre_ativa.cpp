/*
 * Keeps the display on by holding a screen-saver inhibition over D-Bus. ativar() trades the on/off
 * request for a cookie and remembers it until switching off, and the destructor gives back one
 * still held.
 */
#include "app/modules/administrativo/config_dispositivo/services/tela_sempre_ativa.h"

#include "app/shared/exceptions/app_exception.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace {
constexpr const char *kInterface = "org.freedesktop.ScreenSaver";
constexpr int kTimeoutMs = 3000;  // a hung session bus must not hold the screen
}  // namespace

TelaSempreAtivaDbus::TelaSempreAtivaDbus(QString service, QString path) : service_(std::move(service)), path_(std::move(path)) {}

TelaSempreAtivaDbus::~TelaSempreAtivaDbus() {
    // After the application object is gone the bus is too; the session drops
    // an inhibition when its owner disconnects.
    if (!QCoreApplication::instance()) return;
    // Destructors are noexcept by default, so an exception from ativar() escaping here would end
    // the process.
    try {
        ativar(false);
    } catch (...) {
        // The session ends the inhibition with the process anyway.
    }
}

void TelaSempreAtivaDbus::ativar(bool ligada) {
    // Repeating the current state does nothing. A second Inhibit would overwrite cookie_, and the
    // first inhibition could no longer be handed back.
    if (ligada == ativa()) return;
    QDBusInterface screenSaver(service_, path_, QString::fromLatin1(kInterface), QDBusConnection::sessionBus());
    screenSaver.setTimeout(kTimeoutMs);
    if (!screenSaver.isValid())
        throw AppException(QStringLiteral("Não foi possível manter a tela ativa: serviço de proteção de tela indisponível."));
    if (ligada) {
        QDBusReply<uint> reply = screenSaver.call(QStringLiteral("Inhibit"), QStringLiteral("Zantrel"),
                                                  QStringLiteral("Manter tela sempre ativa"));
        if (!reply.isValid())
            throw AppException(QStringLiteral("Não foi possível manter a tela ativa: %1").arg(reply.error().message()));
        // State changes only after a valid reply, so a refused request leaves ativa_ false and a
        // later call tries again.
        cookie_ = reply.value();
        ativa_ = true;
        return;
    }
    QDBusReply<void> reply = screenSaver.call(QStringLiteral("UnInhibit"), cookie_);
    // Cleared before the reply is checked: even when the release fails and throws, the next
    // ativar(true) asks for a new cookie.
    ativa_ = false;
    if (!reply.isValid())
        throw AppException(QStringLiteral("Não foi possível liberar a tela: %1").arg(reply.error().message()));
}

std::shared_ptr<ITelaSempreAtiva> telaSempreAtivaDoSistema() {
    // Built on the first call and destroyed at process exit, which can be after the application
    // object is gone.
    static const std::shared_ptr<ITelaSempreAtiva> tela = std::make_shared<TelaSempreAtivaDbus>();
    return tela;
}

#include "app/app_controller.h"

#include "platform/observable/observable.h"
#include "platform/os/paths.h"

AppController::AppController() = default;

QString AppController::setRotaAtual(const QString &rota) {
    observable::Action action;
    rotaAtual = rota;
    return rota;
}

void AppController::loadAppVersion() { versaoApp_ = os::appVersion(); }

void AppController::load() {
    // The eight loads (settings and access restrictions, what's new, company,
    // cloud-sync state, contingency days, certificate, payment-hub identity,
    // keep-screen-on) are started here, in that order, once their services exist.
}

QString AppController::toString() const {
    return observable::Describe("AppController").field("rotaAtual", rotaAtual).field("versaoApp", versaoApp_).text();
}

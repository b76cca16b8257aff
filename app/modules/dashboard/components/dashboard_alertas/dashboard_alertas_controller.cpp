/*
 * Fetches the four alert counts one after another and derives from them how many kinds of alert
 * are active. The derived number is a property binding, so it follows the counts without load
 * having to set it.
 */
#include "app/modules/dashboard/components/dashboard_alertas/dashboard_alertas_controller.h"
#include "platform/observable/observable.h"

#include "app/app_controller.h"

DashboardAlertasController::DashboardAlertasController(std::shared_ptr<IDashboardService> service,
                                                       std::shared_ptr<AppController> app)
    : service_(std::move(service)), app_(std::move(app)) {
    // This counts kinds, not items: 7 offline notes, 0 products below minimum, 2 invalid NCMs and
    // a count not loaded yet give 1 + 0 + 1 + 0 = 2.
    observable::bind(qtd, [this] {
        return int(qtdNotasOffline.value().value_or(0) > 0) + int(qtdEstoqueMinimo.value().value_or(0) > 0) +
               int(qtdProdutosNcmInvalido.value().value_or(0) > 0) + int(qtdNumerosUsadosSefaz.value().value_or(0) > 0);
    });
}

void DashboardAlertasController::load(DashboardConcluido concluido) {
    try {
        qtdNotasOffline = service_->getQtdNotasContingenciaOffline(app_->baseCentralizada.idDispositivo.value());
        qtdNumerosUsadosSefaz = service_->getQtdNumerosUsadosSefaz();
        qtdEstoqueMinimo = service_->getQtdProdutosComEstoqueMenorMinimo();
        const auto nfe = app_->config.nfeConfig();
        // Parsed as (nfe && enabled) ? query : 0. An unset isNfcHabilitada counts as enabled,
        // while a missing configuration gives 0 without a query.
        qtdProdutosNcmInvalido = nfe && nfe->isNfcHabilitada.value_or(true) ? service_->getQtdProdutosNcmInvalido() : 0;
    } catch (...) {
        if (concluido) concluido(std::current_exception());
        return;
    }
    if (concluido) concluido(nullptr);
}

QString DashboardAlertasController::toString() const {
    // Tells a count that was not loaded ("null") from one that is 0.
    auto t = [](const std::optional<int> &v) { return v ? QString::number(*v) : QStringLiteral("null"); };
    return QStringLiteral("DashboardAlertasController{qtdNotasOffline: %1, qtdEstoqueMinimo: %2, qtdProdutosNcmInvalido: %3, "
                          "qtdNumerosUsadosSefaz: %4, qtd: %5}")
        .arg(t(qtdNotasOffline.value()), t(qtdEstoqueMinimo.value()), t(qtdProdutosNcmInvalido.value()), t(qtdNumerosUsadosSefaz.value()))
        .arg(qtd.value());
}

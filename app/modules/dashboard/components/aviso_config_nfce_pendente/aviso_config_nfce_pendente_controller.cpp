/*
 * Decides whether the notice about pending fiscal settings is shown, and remembers that the user
 * closed it. load needs both the company data and the app configuration; it asks the service only
 * for a legal entity whose configuration does not have the notice hidden. Views follow the result
 * through exibir, while failures go to the callback.
 */
#include "app/modules/dashboard/components/aviso_config_nfce_pendente/aviso_config_nfce_pendente_controller.h"

#include "app/app_controller.h"

void AvisoConfigNFCePendenteController::load(DashboardConcluido concluido) {
    loading = true;
    try {
        const auto dados = app_->config.dadosEmpresa();
        const auto appConfig = app_->config.appConfig();
        if (!dados) throw AppException(QStringLiteral("Não foi possível obter os dados da empresa."));
        if (!appConfig) throw AppException(QStringLiteral("Não foi possível obter as configurações do sistema."));
        if (dados->isPessoaJuridica() && !appConfig->hideConfigNotaFiscal) exibir = service_->get().algumaPendente();
    } catch (...) {
        // loading drops before the callback on both paths, so the callback sees a finished load.
        loading = false;
        if (concluido) concluido(std::current_exception());
        return;
    }
    loading = false;
    if (concluido) concluido(nullptr);
}

void AvisoConfigNFCePendenteController::hide() {
    exibir = false;
    auto appConfig = app_->config.appConfig();
    // The notice is already hidden by now; without a configuration there is just nowhere to store
    // the choice.
    if (!appConfig) return;
    appConfig->hideConfigNotaFiscal = true;
    app_->updateConfig(*appConfig);
}

QString AvisoConfigNFCePendenteController::toString() const {
    return QStringLiteral("AvisoConfigNFCePendenteController{loading: %1, exibir: %2}")
        .arg(loading.value() ? QStringLiteral("true") : QStringLiteral("false"),
             exibir.value() ? QStringLiteral("true") : QStringLiteral("false"));
}

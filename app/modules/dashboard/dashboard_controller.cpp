/*
 * Runs the home screen's load and holds the state bound to it. A load first reads the company
 * data, NFC-e settings and display flags on the calling thread, and a failure there ends it at
 * once. It then starts the background work, whose failures don't stop the load, and asks a worker
 * for the version flags. The toggles change the property first and then store it through the app's
 * configuration. Services left null are mostly skipped, but everything past the constructor's
 * binding needs the app.
 */
#include "app/modules/dashboard/dashboard_controller.h"
#include "platform/observable/observable.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/nfe_config/certificado_digital_api/certificado_digital_api_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_credenciais.h"
#include "app/shared/plugins/auto_update/auto_update_plugin.h"
#include "app/shared/routing/routing.h"
#include "platform/async/async.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"

namespace {

// Strips punctuation so that two spellings of one number compare equal: "12.3/4-5" gives "12345".
// A text with no digits gives an empty string.
QString digitos(const QString &texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}

const char *b(bool v) { return v ? "true" : "false"; }

}  // namespace

DashboardController::DashboardController(Servicos servicos) : s_(std::move(servicos)) {
    if (!s_.navegar) s_.navegar = [](const QString &path) { modular::Modular::to().navigate(path); };
    AppController *app = s_.app.get();
    if (!app) return;  // nothing to tell: the flag stays false
    observable::bind(showCloudDesabilitado, [this, app] {
        // Both values are read on each evaluation, so the status is still consulted while the
        // notice is hidden.
        const bool escondido = hideSincronizacaoDesabilitada.value();
        const bool desabilitada = app->baseCentralizada.displayStatusCloud() == EnumStatusCloud::desabilitado;
        return !escondido && desabilitada;
    });
}

AutoUpdatePlugin &DashboardController::autoUpdate() const {
    return s_.autoUpdate ? *s_.autoUpdate : AutoUpdatePlugin::instance();
}

// `concluido` runs once: with the exception if the first part throws, before any background step
// starts, or with nullptr after the version check is delivered. Without a callback, the exception
// is reported to the error zone.
void DashboardController::load(DashboardConcluido concluido) {
    loading = true;
    AppController &app = *s_.app;
    try {
        // Navigating to the login doesn't end the load; the steps below still run with nobody
        // logged in.
        if (!app.verificaOperadorLogado()) s_.navegar(route().module(QStringLiteral("operador")).page(QStringLiteral("login")).to());
        if (!app.dadosEmpresa.value()) ErrorZone::run([&app] { app.carregarDadosEmpresa(); });
        nfeConfigDto = s_.nfeConfig ? s_.nfeConfig->getFirst() : std::nullopt;
        loadConfigMesasComandas();
        const auto appConfig = app.config.appConfig();
        // With no stored settings the notice counts as hidden, so the binding on
        // showCloudDesabilitado gives false.
        hideSincronizacaoDesabilitada = appConfig ? appConfig->hideSincronizacaoDesabilitada : true;
        // Tests whether a choice exists, not what it is: a value of false set earlier in the run
        // also survives a reload.
        if (!hideValoresDashboard.value()) hideValoresDashboard = appConfig ? appConfig->hideValoresDashboard : false;
        const auto contaDigital = s_.contaDigital ? s_.contaDigital->getFirst() : std::nullopt;
        exibirContaDigitalSaldoCard = contaDigital && contaDigital->habilitado;
    } catch (...) {
        // Cleared before the callback, which therefore sees the load as finished.
        loading = false;
        if (concluido) concluido(std::current_exception());
        else ErrorZone::report(std::current_exception());
        return;
    }

    // Started, not awaited: their failures go to the error zone.
    ErrorZone::run([&app] { app.verificarServicoSincronizacao(); });
    if (auto transacoes = s_.transacaoPendente)
        async::run(&contexto_, [transacoes] { transacoes->enviarTransacoesAnalytics(); }, [] {});
    if (app.baseCentralizada.ativada.value() && app.dadosEmpresa.value() && app.dadosEmpresa.value()->cpfCnpjAntigo &&
        s_.senhaCloud)
        async::run(&contexto_, [senha = s_.senhaCloud] { senha->atualizaSenhaQueltoCloud(); }, [] {});
    ErrorZone::run([this, &app] {
        const auto dados = app.config.dadosEmpresa();
        const QString teste = digitos(os::InstallationSettings::value(QStringLiteral("IFOOD_CNPJ_EMPRESA_TESTE"), QString()));
        // False only when the company's digits equal a configured test number: "12.3" against
        // "123" gives false. The isEmpty check matters for a company without a number, since two
        // empty strings would otherwise match.
        const bool producao = !dados || teste.isEmpty() || digitos(dados->cpfCnpj.value_or(QString())) != teste;
        // Set before the pollers start, so neither can begin ahead of this choice.
        ApiIFoodCredenciais::setInstance(ApiIFoodCredenciais(producao));
        // Every load passes here (each return to the dashboard): a running poller is left as it is.
        if (s_.pollingIFood && !s_.pollingIFood->isRunning()) s_.pollingIFood->start();
        if (s_.pollingCatalogoOnline && !s_.pollingCatalogoOnline->isRunning()) s_.pollingCatalogoOnline->start();
    });

    struct Versoes {
        bool need = false;
        bool has = false;
    };
    AutoUpdatePlugin *plugin = &autoUpdate();
    async::run(
        &contexto_,
        [plugin] {
            Versoes v;
            // Each check has its own try, so a failure in one leaves its flag false and still lets
            // the other run. Neither failure reaches `concluido`.
            try {
                v.need = plugin->needUpdate();
            } catch (...) {
            }
            try {
                v.has = plugin->hasToUpdate();
            } catch (...) {
            }
            return v;
        },
        [this, concluido](Versoes v) {
            updateAvailable = v.need;
            hasToUpdate = v.has;
            // Run inside the error zone so that a failure here can't keep `loading` true or skip
            // the callback.
            ErrorZone::run([this] { s_.app->enviarLogsApi(); });
            loading = false;
            if (concluido) concluido(nullptr);
        });
}

void DashboardController::loadConfigMesasComandas() { configMesasComandas = s_.app->configMesasComandas(); }

void DashboardController::setHideValoresDashboard() {
    // An unset value counts as false, so the first toggle hides the values. Without stored
    // settings the choice lasts only as long as this controller.
    const bool novo = !hideValoresDashboard.value().value_or(false);
    hideValoresDashboard = novo;
    auto appConfig = s_.app->config.appConfig();
    if (!appConfig) return;
    appConfig->hideValoresDashboard = novo;
    s_.app->updateConfig(*appConfig);
}

void DashboardController::setHideSincronizacaoDesabilitada() {
    hideSincronizacaoDesabilitada = true;
    auto appConfig = s_.app->config.appConfig();
    if (!appConfig) return;
    appConfig->hideSincronizacaoDesabilitada = true;
    s_.app->updateConfig(*appConfig);
}

void DashboardController::removerNfeConfigEmContingencia() {
    // Works on a copy: if a check or the write below throws, the property and the app keep their
    // previous settings.
    auto nfe = nfeConfigDto.value();
    if (!nfe) throw AppException(QStringLiteral("Configurações da NFC-e ainda não carregadas."));
    nfe->tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
    nfe->dataHoraEntradaEmContingencia.reset();
    if (!s_.nfeConfig) throw AppException(QStringLiteral("Configurações da NFC-e indisponíveis."));
    // The contingency columns alone, as the counter's switch writes them: a
    // whole save of settings whose NFC-e is off stores only that switch, and
    // would wait on the cloud, which keeps no contingency of a terminal.
    s_.nfeConfig->updateNfcContingenciaOffline(*nfe);
    // Published only after the write succeeded; the controller and the app each hold the settings,
    // so both must be updated.
    nfeConfigDto = nfe;
    s_.app->setNfeConfigDto(nfe);
    s_.app->setModoOffline(false);
}

bool DashboardController::temNovoCertificadoDigitalDisponivel(const std::optional<DadosEmpresaDto> &dados,
                                                              const std::optional<NfeConfigDto> &nfe,
                                                              ICertificadoDigitalApiService &api) {
    // An unset NFC-e switch counts as enabled. These checks come first to avoid the network call
    // when there is nothing to compare.
    if (!dados || !nfe || !nfe->isNfcHabilitada.value_or(true)) return false;
    const auto latest = api.latest(*dados);
    // "New" means a different uuid; no dates are compared. With no stored uuid, a certificate with
    // a non-empty one counts as new, and no certificate at all gives false.
    return latest && latest->uuid != nfe->uuidCertificadoDigital.value_or(QString());
}

QString DashboardController::toString() const {
    return QStringLiteral("DashboardController{updateAvailable: %1, hasToUpdate: %2, isContingencia: %3, alertExpanded: %4, "
                          "hideSincronizacaoDesabilitada: %5, hideValoresDashboard: %6, exibirContaDigitalSaldoCard: %7, "
                          "loading: %8}")
        .arg(b(updateAvailable.value()), b(hasToUpdate.value()), b(isContingencia.value()), b(alertExpanded.value()),
             b(hideSincronizacaoDesabilitada.value()),
             hideValoresDashboard.value() ? b(*hideValoresDashboard.value()) : "null", b(exibirContaDigitalSaldoCard.value()),
             b(loading.value()));
}

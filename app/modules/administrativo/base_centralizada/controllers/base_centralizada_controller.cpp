/*
 * Turns cloud synchronisation on and off for this terminal and keeps the state its settings screen
 * shows. Activation checks the company's e-mail and the connection, finds or creates the cloud
 * registration, puts it in the application state and runs the first sync; deactivation and abort
 * clear that state and store it. The base itself lives in the application controller, so changes
 * made here are seen by its other users. load has to run before activation, which uses the company
 * data and device information it reads. Work that touches shared state during activation is sent
 * through naUi.
 */
#include "app/modules/administrativo/base_centralizada/controllers/base_centralizada_controller.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/base_centralizada_service.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/i_polling_catalogo_online_service.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include <QDateTime>

namespace {
// Callers rely on f having finished when this returns: activation fills a local variable inside it
// and uses it on the next statement.
void naUi(const std::function<void()> &f) { BaseCentralizadaService::naUi(f); }

// Runs f; any failure goes to the log file only.
void soRegistrar(const std::function<void()> &f) {
    // Meant for side steps whose failure must not stop the main one. Only std::exception is held
    // back; anything else still reaches the caller.
    try {
        f();
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt);
    }
}
}  // namespace

BaseCentralizadaController::BaseCentralizadaController(Dependencias d) : d_(std::move(d)) {
    // Fills what the caller left empty, so the rest of the class calls these without testing them.
    // The app and the service have no fallback and must be given.
    if (!d_.restaurarPontoDeRestauracao) d_.restaurarPontoDeRestauracao = &SQFlitePontoDeRestauracao::restaurar;
    if (!d_.online) d_.online = &ConnectivityUtils::isOnline;
    if (!d_.backup) d_.backup = std::make_shared<BackupControllerIndisponivel>();
}

BaseCentralizadaStore &BaseCentralizadaController::baseCentralizada() const { return d_.app->baseCentralizada; }

int BaseCentralizadaController::qtdDadosEnviar() const { return d_.app->sincInfo.qtdDados.value(); }

// Wraps the same property that qtdDadosEnviar reads, so a binding follows the count without asking
// again.
QBindable<int> BaseCentralizadaController::bindableQtdDadosEnviar() const { return QBindable<int>(&d_.app->sincInfo.qtdDados); }

bool BaseCentralizadaController::online() const { return d_.online(); }

void BaseCentralizadaController::load() {
    // Lowered again on both ways out, or the screen would stay in its loading state after a
    // failure. The error goes on to the caller, and fields read before it keep their new values.
    isLoading = true;
    try {
        dadosEmpresa_ = d_.app->carregarDadosEmpresa();
        if (d_.dispositivos) dispositivoCliente.fromDto(d_.dispositivos->getByIdDispositivo(baseCentralizada().idDispositivo.value()));
        deviceInfo_ = d_.app->deviceInfo();
        // A serial that is absent or is not a JSON string becomes an empty string; calling get on
        // another type would throw.
        const auto s = deviceInfo_.find("serial");
        serial_ = s != deviceInfo_.end() && s->is_string() ? QString::fromStdString(s->get<std::string>()) : QString();
    } catch (...) {
        isLoading = false;
        throw;
    }
    isLoading = false;
}

void BaseCentralizadaController::save() {
    // The application state is set from what the service answers, not from what was sent.
    const BaseCentralizadaDto salvo = d_.service->saveOrUpdate(baseCentralizada().toDto());
    d_.app->atualizarInstanciaBaseCentralizada(salvo);
}

void BaseCentralizadaController::verificaCadastro() {
    // Missing company data or a missing document number is asked about as an empty string.
    const QString cpfCnpj = dadosEmpresa_ ? dadosEmpresa_->cpfCnpj.value_or(QString()) : QString();
    empresaCadastrada_ = d_.service->empresaCadastrada(cpfCnpj);
    // The cloud ids are looked up only for a registered company; for another one the short circuit
    // sets the flag to false, clearing an earlier answer.
    cargaInicialRealizada_ =
        empresaCadastrada_ && d_.service->verificarCargaInicialRealizada(d_.service->buscarIdsCloud().idEmpresa);
}

void BaseCentralizadaController::ativarBaseCentralizada(LoadingDialogController &dialog) {
    // Raised before the first check, so every way out below has to pass through finalizar to lower
    // it.
    naUi([this] { processandoAtivacaoOuDesativacao = true; });
    // Whatever happened: the screen reloads, the log says where sync stands.
    auto finalizar = [this] {
        naUi([this] {
            // A failing load is only logged here, so it neither keeps the flag raised nor replaces
            // the error that activation is about to rethrow.
            soRegistrar([this] { load(); });
            Logger::saveBaseCentralizadaHabilitadaDesabilitada(baseCentralizada().ativada.value() ? QStringLiteral("Habilitada")
                                                                                                  : QStringLiteral("Desabilitada"));
            processandoAtivacaoOuDesativacao = false;
        });
    };
    try {
        // Needs no network, so it comes first. Without a previous load dadosEmpresa_ is empty and
        // activation stops here too.
        if (!dadosEmpresa_ || ext::isNullOrWhiteSpace(dadosEmpresa_->email.value_or(QString())))
            throw AppException(QStringLiteral(
                "O Campo e-mail no cadastro da empresa é obrigatório para ativar a sincronização com a nuvem."));
        dialog.setMessage(QStringLiteral("Verificando conexão com a internet..."));
        if (!online()) throw AppException(QStringLiteral("Sem comunicação com a internet."));
        // Sets empresaCadastrada_, which picks the branch below: fetch the existing registration
        // or create one.
        verificaCadastro();
        if (empresaCadastrada_) {
            dialog.setMessage(QStringLiteral("Buscando cadastro da sua empresa..."));
            const BaseCentralizadaDto registro = d_.service->buscarCadastroNoCloud(deviceInfo_);
            naUi([&] { d_.app->setBaseCentralizada(registro); });
        } else {
            dialog.setMessage(QStringLiteral("Cadastrando sua empresa..."));
            const BaseCentralizadaDto registro = d_.service->cadastrarBaseCentralizada(deviceInfo_);
            // Looked up by the id just registered, before entering naUi, so only the assignment is
            // done there. Without a device service the device is passed on as nullopt.
            const auto dispositivo = d_.dispositivos ? d_.dispositivos->getByIdDispositivo(registro.idDispositivo) : std::nullopt;
            naUi([&] {
                d_.app->setBaseCentralizada(registro);
                dispositivoCliente.fromDto(dispositivo);
            });
        }
        // The sync works on a copy taken after the registration was set, not on the live state.
        BaseCentralizadaDto atual;
        naUi([&] { atual = baseCentralizada().toDto(); });
        d_.service->realizarSincronizacaoInicial(dialog, atual);
        dialog.setMessage(QStringLiteral("Finalizando..."));
        naUi([this] {
            d_.app->atualizarInstanciaBaseCentralizada();
            // Operators may differ in the company's data: nobody stays logged in.
            d_.app->limpaInformacoesOperador();
            d_.app->setOperador();
        });
    } catch (...) {
        // An interrupted load is kept in the stored row: the screen follows it.
        naUi([this] { soRegistrar([this] { d_.app->atualizarInstanciaBaseCentralizada(); }); });
        // Comes after the stored row has been read again, because the log line it writes depends
        // on ativada. The rethrow lets the caller report the failure.
        finalizar();
        throw;
    }
    finalizar();
}

void BaseCentralizadaController::resetarBaseCentralizada() {
    naUi([this] { processandoAtivacaoOuDesativacao = true; });
    try {
        // The catalogue and the menu cannot go on without the cloud: both go
        // off, their poller stops and the page's subdomain is freed.
        if (auto config = d_.catalogo ? d_.catalogo->getFirst() : std::nullopt; config && config->ligado()) {
            // Reached only when a configuration exists and is on. Saving it and freeing the
            // subdomain are separate logged steps, so a failure in one does not stop the other or
            // the deactivation itself.
            config->setHabilitar(false);
            if (auto polling = d_.app->pollingCatalogoOnline; polling && polling->isRunning()) polling->stop();
            soRegistrar([&] { d_.catalogo->saveOrUpdate(*config); });
            if (ext::notIsNullOrWhiteSpace(config->subdominio.value_or(QString())))
                soRegistrar([&] { d_.catalogo->removerSubdominio(*config->subdominio); });
        }
        naUi([this] {
            // The sync stops before the state is cleared and saved, so it is not running while its
            // base is being switched off. The log comes last because it reads the new ativada.
            d_.service->stop_sync();
            baseCentralizada().setAtributosSincronizacaoDesativada();
            d_.app->sincInfo.reset();
            save();
            Logger::saveBaseCentralizadaHabilitadaDesabilitada(baseCentralizada().ativada.value() ? QStringLiteral("Habilitada")
                                                                                                  : QStringLiteral("Desabilitada"));
        });
    } catch (...) {
        naUi([this] { processandoAtivacaoOuDesativacao = false; });
        throw;
    }
    naUi([this] { processandoAtivacaoOuDesativacao = false; });
}

void BaseCentralizadaController::abortarSincronizacao() {
    // Restoring comes first so that the deactivated state is written after it and is what stays
    // stored. If restoring throws, nothing is changed or saved.
    d_.restaurarPontoDeRestauracao();
    baseCentralizada().setAtributosSincronizacaoDesativada();
    save();
}

void BaseCentralizadaController::atualizarNomeDispositivo() {
    // Stamped before toDto so the new time is part of what is saved. This method needs the device
    // service, which load treats as optional.
    dispositivoCliente.base.dataHoraUltimaAlteracao = QDateTime::currentDateTime();
    const DispositivoClienteDto salvo = d_.dispositivos->saveOrUpdate(dispositivoCliente.toDto());
    dispositivoCliente.fromDto(salvo);
}

QString BaseCentralizadaController::toString() const {
    // One arg call with all the values replaces the markers in a single pass, so a "%1" inside a
    // device's text is not taken for a marker, as it could be with chained calls.
    return QStringLiteral("isLoading: %1\nprocessandoAtivacaoOuDesativacao: %2\ndispositivoCliente: %3\nbaseCentralizada: %4\n"
                          "qtdDadosEnviar: %5")
        .arg(isLoading.value() ? QStringLiteral("true") : QStringLiteral("false"),
             processandoAtivacaoOuDesativacao.value() ? QStringLiteral("true") : QStringLiteral("false"),
             dispositivoCliente.toString(), baseCentralizada().toString(), QString::number(qtdDadosEnviar()));
}

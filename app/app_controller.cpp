/*
 * Keeps the state that lasts for the whole run: settings, company, operator, permissions and cloud
 * status are loaded through the service interfaces and held in observable properties on the UI
 * thread. Notifiers on those properties copy what worker threads need into a mutex-guarded mirror,
 * and instalarGanchos() gives the shared layers lambdas that hold that mirror rather than the
 * controller. The constructor reads the device information, then load() runs the start-up steps,
 * whose order matters because later steps use what earlier ones stored. System access goes through
 * replaceable functions, so most methods check for a missing service or function before using it.
 */
#include "app/app_controller.h"

#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/repositories/i_sincronizacao_ifood_repository_local.h"

#include "app/main.h"
#include "app/modules/administrativo/config_dispositivo/services/tela_sempre_ativa.h"
#include "app/modules/administrativo/dados_empresa/exceptions/dados_empresa_incompleto_exception.h"
#include "app/modules/release_notes/release_note.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/database/arquivo_banco.h"
#include "app/shared/api/api.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/api/urls.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/controller/verifica_permissoes.h"
#include "app/shared/data_loader/device_info_loader.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/plugins/plugin_manager.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/async/async.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"
#include "platform/os/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>
#include <filesystem>
#include <mutex>

using Json = AppController::Json;

// Nothing blocks here: the signal is examined once and the call returns or throws at once, so
// whatever completes it must have run before. Completion is tested first, so a success that
// follows a failure wins.
void SinalUnico::aguardar(const QString &pendente) const {
    if (completed_) return;
    if (error_) std::rethrow_exception(error_);
    throw AppException(pendente);
}

// What worker threads read: requests, repositories and service clients run
// off the UI thread and must not touch the observable fields.
struct AppController::Espelho {
    // A non-recursive mutex. Hooks that go on to a service copy the pointer under the lock and
    // make the call after releasing it.
    mutable std::mutex mutex;
    // Turned false by the destructor; from then on the hooks give a neutral answer such as -1,
    // false or an empty value.
    bool vivo = true;
    bool sincAtiva = false;
    QString idDispositivo;
    // What the sale validation counts its contingency days from, on
    // whatever thread saves: the stored settings and the program's clock.
    std::shared_ptr<INfeConfigService> nfeConfig;
    std::function<QDateTime()> agora;
    // Empty before the company is loaded and also when no company record exists; the company hook
    // then asks the service itself.
    std::optional<DadosEmpresaRemoto> empresa;
    std::optional<OperadorRemoto> operador;
    std::optional<Json> deviceInfo;
    // Kept so that a request on a worker thread gets the original load failure rethrown instead of
    // an empty map.
    std::exception_ptr deviceInfoErro;
    std::shared_ptr<IAppConfigService> appConfig;
    std::shared_ptr<IDadosEmpresaService> dadosEmpresa;
};

namespace {

// Fields missing from the record become empty strings, while a missing record stays nullopt, so
// callers can tell "no company" from "company without a name".
std::optional<DadosEmpresaRemoto> remoto(const std::optional<DadosEmpresaDto> &dados) {
    if (!dados) return std::nullopt;
    DadosEmpresaRemoto r;
    r.nome = dados->nome.value_or(QString());
    r.cpfCnpj = dados->cpfCnpj.value_or(QString());
    r.endereco = dados->endereco.enderecoCompleto();
    return r;
}

QString stampedLine(const QString &text) {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(' ') + text;
}

// Encodes the UTF-8 bytes, so accented text survives, with the URL alphabet ('-' and '_' in place
// of '+' and '/'). Padding is kept: "a" becomes "YQ==".
QString base64Url(const QString &value) {
    return QString::fromLatin1(value.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

// Whole days from `from` to `to`, rounded towards zero.
qint64 diasInteiros(const QDateTime &from, const QDateTime &to) { return from.msecsTo(to) / (24LL * 3600 * 1000); }

// Whole days since the settings entered offline contingency, when they are
// in it and its start is known; -1 otherwise.
int diasDesdeEntrada(const std::optional<NfeConfigDto> &nfe, bool emContingencia, const QDateTime &agora) {
    // An entry less than a day old gives 0, which still means "in contingency", unlike -1. Entered
    // on day 1 at 10:00 and asked on day 3 at 09:00, 47 hours have passed, so the result is 1.
    if (!nfe || !emContingencia || !nfe->dataHoraEntradaEmContingencia) return -1;
    return static_cast<int>(diasInteiros(*nfe->dataHoraEntradaEmContingencia, agora));
}

// The count a sale write decides on: the settings as stored at that moment,
// so that a switch on the dashboard or the counter, or a day gone by, counts
// at once on every path.
int diasEmContingenciaAgora(const std::shared_ptr<INfeConfigService> &nfeConfig, const std::function<QDateTime()> &agora) {
    if (!nfeConfig) return -1;
    const auto nfe = nfeConfig->getFirst();
    // Decided from the stored emission type and not from the modoOffline property, which belongs
    // to the UI thread; this is what lets a worker thread make the call.
    const bool emContingencia = nfe && nfe->tipoEmissaoNfce == EnumTipoEmissaoNfce::contingencia;
    return diasDesdeEntrada(nfe, emContingencia, agora ? agora() : QDateTime::currentDateTime());
}

// Guards the replaceable clock below, which setRelogio() may swap while another thread asks for
// the time.
std::mutex relogioMutex;
std::function<QDateTime()> &relogioDoPrograma() {
    static std::function<QDateTime()> relogio;
    return relogio;
}

}  // namespace

AppController::Plataforma AppController::Plataforma::padrao(const std::shared_ptr<IAppConfigService> &appConfig) {
    Plataforma p;
    // A weak pointer, so these functions do not prolong the life of the configuration service;
    // once it is gone, the calls that need it throw an AppException.
    std::weak_ptr<IAppConfigService> weakConfig = appConfig;
    p.deviceInfo = [weakConfig]() -> Json {
        auto config = weakConfig.lock();
        if (!config) throw AppException(QStringLiteral("Configuração do aplicativo indisponível."));
        DeviceInfoLoader loader(*config, PluginManager::getInstance().deviceInfo, {});
        return loader.fetch();
    };
    p.checkUpdate = [] {
        // The answer is not used here; the request runs off the UI thread.
        async::run(QCoreApplication::instance(), [] { return PluginManager::getInstance().autoUpdate.latestVersionAvailable(); },
                   [](const QString &) {}, async::Options().onError([](std::exception_ptr e) {
                       // Errors that urls::naoConfiguradoRegistrado() recognises are left out of
                       // the log; the others are written to it.
                       if (!urls::naoConfiguradoRegistrado(e)) Logger::saveLogFile(e, std::nullopt);
                   }));
    };
    p.manterTelaSempreAtiva = [](bool ligada) { telaSempreAtivaDoSistema()->ativar(ligada); };
    p.abrirCertificado = [](const QByteArray &arquivo, const QString &senha) {
        return ostrel::Certificate::load(arquivo, senha);
    };
    p.enviarLogApi = [weakConfig](const std::optional<QString> &cpfCnpj, const Json &deviceInfo) {
        auto config = weakConfig.lock();
        if (!config) throw AppException(QStringLiteral("Configuração do aplicativo indisponível."));
        config->enviarLogApi(cpfCnpj, deviceInfo);
    };
    p.agora = [] {
        // The clock is copied under the lock and called after it is released, so a clock function
        // that itself calls setRelogio() cannot deadlock.
        std::function<QDateTime()> relogio;
        {
            std::lock_guard lock(relogioMutex);
            relogio = relogioDoPrograma();
        }
        return relogio ? relogio() : QDateTime::currentDateTime();
    };
    p.databasePath = [] { return SQFLiteHelper::getPath(); };
    p.closeDb = [] { SQFLiteHelper::closeDb(); };
    p.irParaInicio = [] {
        // Without a navigator the request is simply dropped.
        if (auto *nav = modular::Modular::navigator()) nav->navigate(QStringLiteral("/"));
    };
    p.contaDigitalUrl = [] { return urls::contaDigitalUrl(); };
    p.limparTokenCloud = [] { BaseCentralizadaApi::setBearerToken(QString()); };
    return p;
}

// Platforms already built follow the change too, because their agora function looks the clock up
// again on each call.
void AppController::setRelogio(std::function<QDateTime()> relogio) {
    std::lock_guard lock(relogioMutex);
    relogioDoPrograma() = std::move(relogio);
}

// With an empty Plataforma there is no device-information source, so the load records a failure
// and deviceInfo() throws on such an instance.
AppController::AppController() : AppController(Servicos{}, Plataforma{}) {}

// Members are built in declaration order, not in the order written here. The class declares config
// before s_, so config copies the service pointers before servicos is moved from; swapping the two
// declarations would hand it null pointers.
AppController::AppController(Servicos servicos, Plataforma plataforma)
    : config(ConfigurationManager::Servicos{servicos.dadosEmpresa, servicos.configuracaoIFood, servicos.appConfig,
                                            servicos.nfeConfig, servicos.configuracaoFiscal,
                                            servicos.baseCentralizada}),
      s_(std::move(servicos)),
      p_(std::move(plataforma)),
      espelho_(std::make_shared<Espelho>()) {
    espelho_->appConfig = s_.appConfig;
    espelho_->dadosEmpresa = s_.dadosEmpresa;
    espelho_->nfeConfig = s_.nfeConfig;
    espelho_->agora = p_.agora;

    // Depends on both the NFC-e settings and the company, and follows changes to either. It is
    // true only when isNfcHabilitada is true and the company's city lies in the state "SC"; a
    // missing record or city gives false.
    observable::bind(isPAFNFCe_, [this] {
        // Both read before either decides: a binding reads the same properties every time.
        const auto &nfe = nfeConfigDto_.value();
        const auto &empresa = dadosEmpresa.value();
        if (!nfe || nfe->isNfcHabilitada != true) return false;
        if (!empresa || !empresa->endereco.cidade) return false;
        return empresa->endereco.cidade->siglaEstado == QStringLiteral("SC");
    });
    // The notifiers are stored in members because a QPropertyNotifier stops calling back as soon
    // as it is destroyed.
    espelhoOperador_ = operador.addNotifier([this] { atualizarEspelho(); });
    espelhoEmpresa_ = dadosEmpresa.addNotifier([this] { atualizarEspelho(); });
    espelhoAtivada_ = baseCentralizada.ativada.addNotifier([this] { atualizarEspelho(); });
    espelhoIdDispositivo_ = baseCentralizada.idDispositivo.addNotifier([this] { atualizarEspelho(); });
    // Registering a notifier does not run it, so the first copy has to be taken by hand.
    atualizarEspelho();

    // A failed load is recorded and reported rather than thrown, so construction carries on.
    deviceInfoLoad();

    // The cloud-sync record, when one exists.
    ErrorZone::run([this] {
        // Having no record is normal here and leaves the store at its defaults, whereas
        // atualizarInstanciaBaseCentralizada() throws in the same case.
        if (auto dto = config.baseCentralizada()) setBaseCentralizada(*dto);
    });
}

AppController::~AppController() {
    // Waits for a hook that is reading the mirror; hooks that come later find vivo false. A hook
    // that has already copied a service pointer keeps that service alive until its own call ends.
    std::lock_guard lock(espelho_->mutex);
    espelho_->vivo = false;
    // The hooks may outlive this state: they must not keep its services alive.
    espelho_->appConfig.reset();
    espelho_->dadosEmpresa.reset();
    espelho_->nfeConfig.reset();
    espelho_->agora = nullptr;
}

QDateTime AppController::agora() const { return p_.agora ? p_.agora() : QDateTime::currentDateTime(); }

void AppController::atualizarEspelho() {
    // The values are converted before the lock is taken, so worker threads wait only for the four
    // assignments.
    std::optional<OperadorRemoto> op;
    if (const auto &o = operador.value()) op = OperadorRemoto{o->login, enumDescricao(o->funcao)};
    auto empresa = remoto(dadosEmpresa.value());
    std::lock_guard lock(espelho_->mutex);
    espelho_->operador = op;
    espelho_->empresa = empresa;
    espelho_->sincAtiva = baseCentralizada.ativada.value();
    espelho_->idDispositivo = baseCentralizada.idDispositivo.value();
}

void AppController::instalarGanchos() {
    // The lambdas share ownership of the mirror and do not capture this, so they can still be
    // called after the controller is destroyed.
    std::shared_ptr<Espelho> e = espelho_;
    // Reads the flag without locking: the caller must already hold the mutex. Locking it again
    // here would deadlock, since std::mutex is not recursive.
    auto vivo = [e] { return e->vivo; };

    Api::setDeviceInfoProvider([e, vivo]() -> Json {
        std::lock_guard lock(e->mutex);
        if (!vivo()) return Json::object();
        if (e->deviceInfoErro) std::rethrow_exception(e->deviceInfoErro);
        // With neither a map nor a failure recorded, the caller gets an empty object.
        return e->deviceInfo.value_or(Json::object());
    });
    BaseDtoFields::setCloudSyncActiveQuery([e, vivo] {
        std::lock_guard lock(e->mutex);
        return vivo() && e->sincAtiva;
    });
    VendaRepositoryContexto::setDiasEmContingenciaQuery([e] {
        // Only the pointer and the clock are copied under the lock. The settings are read
        // afterwards, so a slow database does not hold up the other hooks or the UI thread's
        // updates.
        std::shared_ptr<INfeConfigService> nfeConfig;
        std::function<QDateTime()> agora;
        {
            std::lock_guard lock(e->mutex);
            if (!e->vivo) return -1;
            nfeConfig = e->nfeConfig;
            agora = e->agora;
        }
        return diasEmContingenciaAgora(nfeConfig, agora);
    });
    BaseDtoFields::setDeviceIdQuery([e, vivo]() -> std::optional<QString> {
        std::lock_guard lock(e->mutex);
        if (!vivo()) return std::nullopt;
        return e->idDispositivo;
    });
    ScaffoldForm::setCloudSyncQuery([e, vivo] {
        std::lock_guard lock(e->mutex);
        return vivo() && e->sincAtiva;
    });
    SQFLiteHelper::setHardwareSerialProvider([] { return PluginManager::getInstance().deviceInfo.serial(); });
    // The colours are copied once, at this call; this code does not pass later changes of
    // customizacaoApp on to the theme.
    AppTheme::setColors(ThemeColors{QColor::fromRgba(customizacaoApp.value().primaryColor),
                                    QColor::fromRgba(customizacaoApp.value().secondaryColor),
                                    QColor::fromRgba(customizacaoApp.value().fontColor),
                                    QColor::fromRgba(customizacaoApp.value().fontInPrimaryColor),
                                    QColor::fromRgba(customizacaoApp.value().fontInSecondaryColor)});

    auto &context = RemoteContext::instance();
    context.operador = [e]() -> std::optional<OperadorRemoto> {
        std::lock_guard lock(e->mutex);
        return e->vivo ? e->operador : std::nullopt;
    };
    context.dadosEmpresa = [e]() -> std::optional<DadosEmpresaRemoto> {
        std::shared_ptr<IDadosEmpresaService> service;
        {
            std::lock_guard lock(e->mutex);
            if (!e->vivo) return std::nullopt;
            // The mirrored company is preferred. While it is empty, each call goes on to read the
            // record through the service, outside the lock.
            if (e->empresa) return e->empresa;
            service = e->dadosEmpresa;
        }
        // Not loaded yet: read the record (the database is safe from any thread).
        return service ? remoto(service->getFirst()) : std::nullopt;
    };
    context.idDispositivo = [e] {
        std::lock_guard lock(e->mutex);
        return e->vivo ? e->idDispositivo : QString();
    };
    auto appConfig = [e]() -> std::shared_ptr<IAppConfigService> {
        std::lock_guard lock(e->mutex);
        return e->vivo ? e->appConfig : nullptr;
    };
    // A text column of the configuration row, read and written on its own;
    // "none" (false) when there is no configuration row.
    using Campo = std::optional<QString> AppConfigDto::*;
    auto ler = [appConfig](Campo campo) {
        // The two levels of optional differ: an empty outer one means no row or no service, an
        // empty inner one means the row exists but the column is unset. A row without a token thus
        // gives an outer value holding nullopt.
        return [appConfig, campo]() -> std::optional<std::optional<QString>> {
            auto service = appConfig();
            auto record = service ? service->getFirst() : std::nullopt;
            if (!record) return std::nullopt;
            return (*record).*campo;
        };
    };
    auto gravar = [appConfig](Campo campo) {
        return [appConfig, campo](const QString &valor) {
            // The row is read afresh, one field is changed and the whole record is saved, so the
            // other columns go back with the values just read. A false result means nothing was
            // saved.
            auto service = appConfig();
            auto record = service ? service->getFirst() : std::nullopt;
            if (!record) return false;
            (*record).*campo = valor;
            service->saveOrUpdate(*record);
            return true;
        };
    };
    context.tokenApi = ler(&AppConfigDto::tokenApi);
    context.saveTokenApi = gravar(&AppConfigDto::tokenApi);
    context.versaoMinima = ler(&AppConfigDto::versaoMinima);
    context.saveVersaoMinima = gravar(&AppConfigDto::versaoMinima);
}

// ---- start-up ----------------------------------------------------------------

void AppController::deviceInfoLoad() {
    if (!p_.deviceInfo) {
        // The failure is stored in the signal, so a later deviceInfo() throws this message.
        deviceInfoErro_ = std::make_exception_ptr(AppException(QStringLiteral("Informações do dispositivo indisponíveis.")));
        deviceInfoCarregado_.fail(deviceInfoErro_);
        return;
    }
    try {
        deviceInfo_ = p_.deviceInfo();
        // Completed only after the map is assigned, because deviceInfo() returns the map as soon
        // as the signal says so.
        deviceInfoCarregado_.complete();
        {
            std::lock_guard lock(espelho_->mutex);
            espelho_->deviceInfo = deviceInfo_;
        }
    } catch (...) {
        // The same failure goes to the signal for UI callers and to the mirror for worker threads,
        // then to the error zone for the log.
        deviceInfoErro_ = std::current_exception();
        deviceInfoCarregado_.fail(deviceInfoErro_);
        {
            std::lock_guard lock(espelho_->mutex);
            espelho_->deviceInfoErro = deviceInfoErro_;
        }
        ErrorZone::report(deviceInfoErro_);
        return;
    }
    // Reached only after a successful load. An error while starting the check stays inside the
    // error zone and does not undo the load.
    if (p_.checkUpdate) ErrorZone::run(p_.checkUpdate);
}

Json AppController::deviceInfo() const {
    // The load ran in the constructor, so the signal is already settled, as success or failure,
    // for anyone holding a finished object.
    deviceInfoCarregado_.aguardar(QStringLiteral("Informações do dispositivo indisponíveis."));
    return deviceInfo_;
}

void AppController::setSerialAplicativo(const QString &serial) {
    // After a failed load there is no map to amend, so the new serial is ignored.
    if (!deviceInfoCarregado_.isCompleted()) return;
    // Changes the key "serial"; initPOS() reads a different one, "serialDispositivo".
    deviceInfo_["serial"] = serial.toStdString();
    std::lock_guard lock(espelho_->mutex);
    espelho_->deviceInfo = deviceInfo_;
}

void AppController::load() {
    // Each load ends by itself; a failure only reaches the daily log.
    ErrorZone::run([this] { atualizarInformacoes(); });
    // Sets versaoApp_, which carregarClienteWebsocket() later copies into the hub record.
    ErrorZone::run([this] { carregarNovidadesVersao(); });
    // Settles the company signal. If this ran after carregarClienteWebsocket(), that step would
    // throw for a company not yet loaded.
    ErrorZone::run([this] { carregarDadosEmpresa(); });
    ErrorZone::run([this] { atualizarInstanciaBaseCentralizada(); });
    // Uses the NFC-e settings stored by the first step and reads them itself when there are none.
    ErrorZone::run([this] { atualizarInstanciaCertificadoDigital(); });
    ErrorZone::run([this] { carregarClienteWebsocket(); });
    ErrorZone::run([this] { configureApp(); });
}

void AppController::loadAppVersion() { versaoApp_ = os::appVersion(); }

void AppController::initPOS() {
    const Json info = deviceInfo();
    auto serial = info.find("serialDispositivo");
    // A missing or non-string entry becomes an empty string instead of raising a JSON type error.
    const QString serialDispositivo =
        serial != info.end() && serial->is_string() ? QString::fromStdString(serial->get<std::string>()) : QString();
    (void)serialDispositivo;  // no payment-terminal factory answers on this platform
}

void AppController::atualizarInformacoes() {
    auto appConfig = config.appConfig();
    // The customisation stays the built-in default for the whole run.
    if (appConfig) setCustomizacao(appConfig->customizacaoApp);
    carregarConfigNfe();
    carregarConfigMesasComandas();
    loadPermissoes();
}

void AppController::setCustomizacao(const CustomizacaoApp &) {}

void AppController::carregarConfigNfe() {
    auto settings = config.nfeConfig();
    // Groups the changes below, so observers do not see the new offline flag beside the old
    // settings. setNfeConfigDto() opens its own batch inside this one.
    observable::Action batch;
    // Read before settings is moved away on the next line; no stored settings means not offline.
    modoOffline = settings && settings->tipoEmissaoNfce == EnumTipoEmissaoNfce::contingencia;
    setNfeConfigDto(std::move(settings));
}

void AppController::setNfeConfigDto(std::optional<NfeConfigDto> settings) {
    // Saved settings take effect at once: the counter's homologation warning
    // follows them without a restart. Contingency has its own switch.
    observable::Action batch;
    modoHomologacao = settings && settings->ambiente == EnumAmbiente::homologacao;
    nfeConfigDto_ = std::move(settings);
}

void AppController::carregarConfigMesasComandas() {
    setConfigMesasComandasDto(s_.configMesasComandas ? s_.configMesasComandas->getFirst() : std::nullopt);
}

void AppController::setConfigMesasComandasDto(std::optional<ConfigMesasComandasDto> settings) {
    configMesasComandas_ = std::move(settings);
}

std::optional<DadosEmpresaDto> AppController::carregarDadosEmpresa() {
    try {
        // Setting the property also refreshes the mirror through its notifier, before the device
        // map is touched.
        setDadosEmpresa(config.dadosEmpresa());
        // Throws if the device information failed to load. The company signal then fails too,
        // although the property already holds the record.
        Json info = deviceInfo();
        // A map without the key "cnpj" is left as it is. With the key, a company lacking CPF/CNPJ
        // writes JSON null, so no earlier number lingers.
        if (info.contains("cnpj")) {
            const auto &dados = dadosEmpresa.value();
            info["cnpj"] = dados && dados->cpfCnpj ? Json(dados->cpfCnpj->toStdString()) : Json(nullptr);
            deviceInfo_ = info;
            std::lock_guard lock(espelho_->mutex);
            espelho_->deviceInfo = info;
        }
    } catch (...) {
        // Whoever waits for the company must not wait for ever.
        dadosEmpresaCarregados_.fail(std::current_exception());
        throw;
    }
    // Clears a failure left by an earlier attempt. Once completed the signal stays so: a later
    // reload that fails still throws to its own caller but no longer affects those who wait.
    dadosEmpresaCarregados_.complete();
    return dadosEmpresa.value();
}

void AppController::carregarNovidadesVersao() {
    // Must come first, since the comparison below needs versaoApp_.
    loadAppVersion();
    const Json &novidades = p_.novidadesDaVersao ? p_.novidadesDaVersao() : NovidadesDaVersao::novidades();
    auto versao = novidades.find("versao");
    // The version text must match exactly: a note for "2.1.0" is kept when "2.1.0" runs and
    // skipped when "2.1.1" does.
    if (versao == novidades.end() || !versao->is_string() || QString::fromStdString(versao->get<std::string>()) != versaoApp_)
        return;
    try {
        novidadesVersao_ = ReleaseNote::fromJson(novidades);
    } catch (const nlohmann::json::exception &) {
        // A record that cannot be read is no news.
    }
}

AppConfigDto AppController::updateConfig(AppConfigDto appConfig) {
    if (!s_.appConfig) throw AppException(QStringLiteral("Configuração do aplicativo indisponível."));
    return s_.appConfig->saveOrUpdate(std::move(appConfig));
}

void AppController::setIsLoading(bool value) { isLoading = value; }

void AppController::configureApp() {
    if (!s_.configDispositivo) return;
    auto settings = s_.configDispositivo->getFirst();
    if (!settings || !p_.manterTelaSempreAtiva) return;
    try {
        p_.manterTelaSempreAtiva(settings->manterTelaSempreAtiva);
    } catch (...) {
        // The screen simply follows the system's own setting.
    }
}

QString AppController::contaDigitalPainelUrl(bool registerApp) const {
    QString base = p_.contaDigitalUrl ? p_.contaDigitalUrl() : urls::contaDigitalUrl();
    if (!registerApp) return base;
    const auto &dados = dadosEmpresa.value();
    const QString cpfCnpj = dados ? dados->cpfCnpj.value_or(QString()) : QString();
    // A missing company ends here as well, because its number was taken as empty; that is why
    // dados can be dereferenced below without another check.
    if (cpfCnpj.trimmed().isEmpty()) throw DadosEmpresaIncompletoException::semCpfCnpj();
    // The base address is expected to end in "/". Values travel as URL-safe base64, so a number
    // "123" appears as "cpf-cnpj=MTIz".
    QString url = base + QStringLiteral("admin/register") + QStringLiteral("?new-app=") +
                  base64Url(customizacaoApp.value().appName) + QStringLiteral("&cpf-cnpj=") + base64Url(cpfCnpj);
    // Optional data that is absent or blank is left out altogether, so the address carries no
    // empty parameters.
    auto parte = [&url](const char *chave, const std::optional<QString> &valor) {
        if (valor && !valor->trimmed().isEmpty())
            url += QLatin1Char('&') + QLatin1String(chave) + QLatin1Char('=') + base64Url(*valor);
    };
    parte("nome", dados->nome);
    parte("email", dados->email);
    parte("fone", dados->fone);
    return url;
}

void AppController::gerarSincronizacaoIFood(const QString &nomeEntidade, const QString &idEntidade, Transaction *txn) {
    if (!s_.configuracaoIFood || !s_.sincronizacaoIFood) return;
    // The caller's transaction is passed to each call here, so the queued record belongs to the
    // same unit of work as the change that caused it.
    auto rows = s_.configuracaoIFood->getAll(txn);
    if (rows.empty()) return;
    const ConfiguracaoIFoodDto &ifood = rows.front();
    // Linked means enabled and holding a non-empty access token, judged by the first configuration
    // row alone.
    if (!ifood.iFoodHabilitado || !ifood.accessToken || ifood.accessToken->isEmpty()) return;
    SincronizacaoIFoodDto record;
    record.nomeEntidade = nomeEntidade;
    record.idEntidade = idEntidade;
    // The repository has the last word on whether this entry may be queued; a refusal is silent.
    if (s_.sincronizacaoIFood->podeSalvarSincronizacao(record, txn)) s_.sincronizacaoIFood->save(record, txn);
}

void AppController::enviarLogsApi() {
    if (logsEnviados_) return;
    try {
        std::printf("%s\n", qPrintable(stampedLine(QStringLiteral("Iniciando envio de Log para API..."))));
        if (!p_.enviarLogApi) throw AppException(QStringLiteral("Envio do resumo de uso indisponível."));
        auto dados = config.dadosEmpresa();
        // No company record sends nullopt, while a company without a number sends an empty string.
        // A failed device-information load throws here and ends in the handler below.
        p_.enviarLogApi(dados ? std::optional<QString>(dados->cpfCnpj.value_or(QString())) : std::nullopt, deviceInfo());
        // Set only after the send has returned, so a failure leaves the next call free to try
        // again.
        logsEnviados_ = true;
        std::printf("%s\n", qPrintable(stampedLine(QStringLiteral("Envio de Log realizado."))));
        std::fflush(stdout);
    } catch (const std::exception &e) {
        if (!urls::naoConfiguradoRegistrado(std::current_exception())) Logger::saveLogFile(e, captureStackTrace(1));
    }
}

// ---- logged operator and permission checks -------------------------------------

bool AppController::operadorAdmin() const {
    const auto &o = operador.value();
    // With nobody logged in the answer is true, so permission checks let the action through.
    return !o || o->funcao == EnumFuncaoOperador::admin;
}

bool AppController::operadorAtendente() const {
    const auto &o = operador.value();
    // Here no operator means false, the opposite of operadorAdmin().
    return o && o->funcao == EnumFuncaoOperador::atendente;
}

bool AppController::verificaOperadorLogado() const {
    if (operador.value()) return true;
    // Login is not demanded when no operator is registered, or when there is no operator service
    // to ask.
    return !s_.operador || s_.operador->getAll().empty();
}

void AppController::setOperador() { operador = std::nullopt; }

void AppController::setOperador(std::optional<OperadorDto> value) { operador = std::move(value); }

void AppController::removerSessaoUsuario() {
    setOperador();
    // Without a permissions record passaVerificacao() is true, so the checks apply again only
    // after the next loadPermissoes().
    permissoes_.reset();
}

void AppController::limpaInformacoesOperador(bool limparOperadorLogado) {
    auto appConfig = config.appConfig();
    // Without a configuration row nothing changes, the logged operator included.
    if (!appConfig) return;
    appConfig->idOperador.reset();
    appConfig->senhaOperadorLogado.reset();
    // Cleared before the save, so the operator is logged out even if saving throws.
    if (limparOperadorLogado) setOperador();
    updateConfig(*appConfig);
}

void AppController::loadPermissoes() { permissoes_ = s_.permissoes ? s_.permissoes->getFirst() : std::nullopt; }

// A false result proves that permissoes_ is set. The checks below rely on this when they
// dereference it after !passaVerificacao(), so the order of their conditions must stay.
bool AppController::passaVerificacao() const { return !permissoes_ || operadorAdmin(); }

void AppController::verificaOperadorPodeCancelar() const {
    // For example, a logged "atendente" is refused when validarCancelamentos is on; an admin
    // passes whatever the flag says.
    if (!passaVerificacao() && permissoes_->validarCancelamentos) throw OperadorNaoPodeCancelarException();
}

void AppController::verificaOperadorPodeCadastrarItemComplemento() const {
    if (!passaVerificacao() && permissoes_->validarCadastroItemComplemento)
        throw OperadorNaoPodeCadastrarItemComplementoException();
}

void AppController::verificaOperadorPodeTransferirItensNoAtendimento() const {
    if (!passaVerificacao() && permissoes_->validarTransferenciaItensAtendimento)
        throw OperadorNaoPodeTransferirItensNoAtendimentoException();
}

void AppController::verificaReimpressaoTicket() const {
    if (!operador.value()) return;
    if (!passaVerificacao() && permissoes_->validarReimpressaoTicket) throw OperadorNaoPodeReimprimirTicket();
}

double AppController::descontoMaximoPorOperadorCaixa() {
    // Read afresh on each call, so a changed limit counts at once; the verifica... checks use the
    // record already loaded.
    loadPermissoes();
    if (permissoes_ && permissoes_->validarDesconto && !operadorAdmin()) return permissoes_->valorMaximoDesconto;
    // The answer when no limit applies: no permissions record, validarDesconto off, an admin, or
    // nobody logged in.
    return 100.0;
}

// ---- certificate, contingency, cloud state, reset --------------------------------

void AppController::atualizarInstanciaCertificadoDigital() {
    if (!nfeConfigDto()) carregarConfigNfe();
    const auto &nfe = nfeConfigDto();
    if (!nfe || !nfe->certificadoDigital) return;
    if (!p_.abrirCertificado) throw AppException(QStringLiteral("Leitor de certificado indisponível."));
    const CertificadoDigitalDto &c = *nfe->certificadoDigital;
    // An absent file or password is passed on as empty. If opening throws, the assignment does not
    // happen and the previous certificate stays in place.
    certificadoDigital_ = p_.abrirCertificado(c.certificadoDigitalArquivo.value_or(QByteArray()), c.senha.value_or(QString()));
}

void AppController::verificaValidadeCertificado() const {
    auto nfe = config.nfeConfig();
    // Settings that are missing, switched off, or without a certificate or expiry date leave
    // nothing to check, so the call returns quietly.
    if (!nfe || nfe->isNfcHabilitada == false || !nfe->certificadoDigital || !nfe->certificadoDigital->vencimento) return;
    const QDateTime vencimento = *nfe->certificadoDigital->vencimento;
    const QDateTime now = agora();
    if (vencimento < now) throw ExpiredCertificateException(QStringLiteral("Certificado digital está vencido."));
    // Whole days are compared: 29 days and 23 hours left counts as 29 and warns, exactly 30 days
    // passes. Both cases throw the same exception type, so only the message tells "expired" from
    // "expiring soon".
    if (diasInteiros(now, vencimento) < 30)
        throw ExpiredCertificateException(QStringLiteral("O certificado digital irá vencer em ") +
                                          ext::formattedOnlyDate(vencimento) + QStringLiteral("."));
}

int AppController::verificarContingencia() {
    auto nfe = config.nfeConfig();
    setNfeConfigDto(nfe);
    // Here the modoOffline switch decides whether contingency is on, while diasEmContingencia()
    // goes by the stored emission type. With the switch off the result is -1.
    return diasDesdeEntrada(nfe, modoOffline.value(), agora());
}

// Touches just s_ and p_, which no method reassigns after construction, and not the observable
// fields.
int AppController::diasEmContingencia() const { return diasEmContingenciaAgora(s_.nfeConfig, p_.agora); }

void AppController::setBaseCentralizada(const BaseCentralizadaDto &dto) { baseCentralizada.fromDto(dto); }

void AppController::atualizarInstanciaBaseCentralizada(std::optional<BaseCentralizadaDto> dto) {
    // A record given by the caller wins; otherwise the stored one is read, and having neither is
    // an error.
    if (!dto) dto = config.baseCentralizada();
    if (!dto) throw AppException(QStringLiteral("Configuração da sincronização com a nuvem não encontrada."));
    setBaseCentralizada(*dto);
}

void AppController::verificarServicoSincronizacao() {
    // Refreshes the store first, so whether to start is decided on the stored record and not on an
    // older copy in memory.
    atualizarInstanciaBaseCentralizada();
    if (baseCentralizada.ativada.value() && s_.baseCentralizada) s_.baseCentralizada->start_sync();
}

void AppController::pararSincronizacao() {
    // Throws when there is no cloud record, in which case stop_sync() is not reached;
    // renomearBancoLocal() allows for that.
    atualizarInstanciaBaseCentralizada();
    if (s_.baseCentralizada) s_.baseCentralizada->stop_sync();
}

void AppController::limparDadosCloud() {
    // Tested before the store is overwritten below, while it still tells whether this terminal was
    // synchronising.
    if (baseCentralizada.ativada.value()) {
        if (s_.baseCentralizada) s_.baseCentralizada->stop_sync();
        sincInfo.reset();
    }
    setBaseCentralizada(BaseCentralizadaFactory::newDto());
    if (p_.limparTokenCloud) p_.limparTokenCloud();
}

void AppController::renomearBancoLocal() {
    struct FimCarregando {
        AppController *c;
        // Clears the loading flag on each way out, exceptions included.
        ~FimCarregando() { c->setIsLoading(false); }
    };
    setIsLoading(true);
    try {
        // Declared inside the try, so on failure the flag is already cleared when a handler runs,
        // and on success before the navigation.
        FimCarregando fim{this};
        // A terminal whose cloud state is already gone still starts over.
        try {
            pararSincronizacao();
        } catch (const std::exception &e) {
            Logger::saveLogFile(e, captureStackTrace(1));
        }
        limparDadosCloud();
        // The connection has to be closed before the rename: an open file may refuse it, and a
        // live connection would go on using the old database.
        if (p_.closeDb) p_.closeDb();
        else SQFLiteHelper::closeDb();

        const QString path = p_.databasePath ? p_.databasePath() : SQFLiteHelper::getPath();
        const QString novo = arquivo_banco::caminhoCopiaDeletada(path, agora());
        // With no file on disk there is nothing to set aside, and the start-over simply continues.
        if (QFile::exists(path)) {
            std::error_code error;
            // The error-code form does not throw by itself; a failure is raised below with both
            // paths, so that it reaches the handler for file errors.
            std::filesystem::rename(path.toStdString(), novo.toStdString(), error);
            if (error)
                throw std::filesystem::filesystem_error("rename", path.toStdString(), novo.toStdString(), error);
        }

        atualizarInformacoes();  // the database layer creates a new, empty file here
        // Comes after the reload, which fills permissoes_ again, so the session ends with neither
        // operator nor permissions.
        removerSessaoUsuario();
    } catch (const std::filesystem::filesystem_error &) {
        // This handler must stay ahead of the next one: filesystem_error derives from
        // std::exception and would otherwise get the general message.
        throw AppException(QStringLiteral(
            "Houve um erro ao acessar o banco de dados, feche outras aplicações em execução e tente novamente."));
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace(1));
        throw AppException(QStringLiteral("Um erro inesperado ocorreu: ") + exceptionText(e));
    }
    // Reached only on success, since both handlers throw.
    if (p_.irParaInicio) p_.irParaInicio();
}

void AppController::carregarClienteWebsocket() {
    // On later calls the client already exists: only its company name is refreshed, and its serial
    // and connection id are kept.
    if (clienteHub_) {
        carregarDadosEmpresa();
        if (const auto &dados = dadosEmpresa.value()) clienteHub_->empresa = dados->nome.value_or(QString());
        return;
    }
    // Throws at once if the company load has not succeeded; it does not wait for it.
    dadosEmpresaCarregados_.aguardar(QStringLiteral("Dados da empresa ainda não carregados."));
    if (!s_.pagamentoIntegradoConfig) throw AppException(QStringLiteral("Configuração do pagamento integrado indisponível."));
    const auto &dados = dadosEmpresa.value();
    if (!dados || !dados->nome || dados->nome->trimmed().isEmpty() || !dados->cpfCnpj || dados->cpfCnpj->trimmed().isEmpty())
        throw DadosEmpresaIncompletoException::semDados();

    auto settings = s_.pagamentoIntegradoConfig->getFirst();
    // The first run creates the terminal's identity and saves it, so later runs find the same
    // random serial instead of drawing a new one.
    if (!settings) {
        const BaseCentralizadaDto estado = baseCentralizada.toDto();
        PagamentoIntegradoConfigDto novo;
        novo.fields.id = generateUuidV1();
        novo.nomeDispositivo = s_.pagamentoIntegradoConfig->getNomeDispositivo(estado);
        novo.serialDispositivo = QUuid::createUuid().toString(QUuid::WithoutBraces);
        settings = s_.pagamentoIntegradoConfig->saveOrUpdate(novo);
    }

    ClienteHubDto hub;
    hub.idCliente = remoto(dados)->idCliente;
    hub.nome = settings->nomeDispositivo.value_or(QString());
    hub.cpfCnpj = *dados->cpfCnpj;
    hub.empresa = *dados->nome;
    hub.serial = settings->serialDispositivo.value_or(QString());
    hub.pdv.versao = versaoApp_;
    // Assigned last: if a step above throws, clienteHub_ stays empty and the next call goes
    // through the full set-up again.
    clienteHub_ = hub;
}

std::optional<QString> AppController::atualizarConexaoIdCliente(const QString &conexaoId) {
    // Without a client there is nowhere to keep the id, so it is dropped and nullopt tells the
    // caller.
    if (!clienteHub_) return std::nullopt;
    clienteHub_->conexaoId = conexaoId;
    return conexaoId;
}

void AppController::setRotaAtual(const QString &rota) { rotaAtual = rota; }

void AppController::setDadosEmpresa(std::optional<DadosEmpresaDto> value) { dadosEmpresa = std::move(value); }

QString AppController::toString() const {
    // The fields in their declared order; records show whether they are set.
    auto present = [](bool set) { return set ? QStringLiteral("instance") : QStringLiteral("null"); };
    // Records appear just as "instance" or "null", which keeps their contents out of the text; for
    // the operator the login is shown.
    QStringList parts;
    parts << QStringLiteral("customizacaoApp: ") + customizacaoApp.value().appName
          << QStringLiteral("baseCentralizada: ativada ") + observable::valueText(baseCentralizada.ativada.value())
          << QStringLiteral("modoOffline: ") + observable::valueText(modoOffline.value())
          << QStringLiteral("modoHomologacao: ") + observable::valueText(modoHomologacao.value())
          << QStringLiteral("isLoading: ") + observable::valueText(isLoading.value())
          << QStringLiteral("dadosEmpresa: ") + present(dadosEmpresa.value().has_value())
          << QStringLiteral("rotaAtual: ") + observable::valueText(rotaAtual.value())
          << QStringLiteral("operador: ") + (operador.value() ? operador.value()->login : QStringLiteral("null"))
          << QStringLiteral("nfeConfigDto: ") + present(nfeConfigDto().has_value())
          << QStringLiteral("isPAFNFCe: ") + observable::valueText(isPAFNFCe())
          << QStringLiteral("configMesasComandas: ") + present(configMesasComandas().has_value());
    return parts.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
}

#pragma once

#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/modules/administrativo/base_centralizada/stores/base_centralizada_store.h"
#include "app/modules/administrativo/sincronizacao/stores/sincronizacao_store.h"
#include "app/modules/administrativo/config_dispositivo/services/i_config_dispositivo_service.h"
#include "app/modules/administrativo/config_mesas_comandas/services/i_config_mesas_comandas_service.h"
#include "app/modules/administrativo/operadores/services/i_operador_service.h"
#include "app/modules/administrativo/operadores/submodules/permissoes/services/i_permissoes_service.h"
#include "app/modules/integracoes/delivery/controllers/aviso_sonoro_controller.h"
#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/i_polling_catalogo_online_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/i_polling_ifood_service.h"
#include "app/modules/pagamento_integrado/dtos/cliente_hub_dto.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_config_service.h"
#include "app/modules/release_notes/release_note.h"
#include "app/shared/controller/configuration_manager.h"
#include "libs/ostrel/src/certificate.h"

#include <QDateTime>
#include <QProperty>
#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class Transaction;
class ISincronizacaoIFoodRepositoryLocal;

// A signal that completes at most once. A failure is kept (and answered to
// every later wait) until a later completion.
class SinalUnico {
public:
    bool isCompleted() const { return completed_; }
    void complete() {
        completed_ = true;
        error_ = nullptr;
    }
    void fail(std::exception_ptr error) {
        if (!completed_) error_ = std::move(error);
    }
    // Returns once completed; otherwise throws the failure, or `pendente`
    // while nothing has answered yet.
    void aguardar(const QString &pendente) const;

private:
    bool completed_ = false;
    std::exception_ptr error_;
};

// The global observable state of the application, one instance for the run
// (bound eagerly by the root module). Touched on the UI thread only; what
// worker threads need (company, operator, cloud state, device information) is
// read from a locked copy kept in step with the fields.
class AppController : public std::enable_shared_from_this<AppController> {
public:
    using Json = nlohmann::ordered_json;

    // The services the state reads, by interface. A missing one makes its
    // loads answer nothing.
    struct Servicos {
        std::shared_ptr<IAppConfigService> appConfig;
        std::shared_ptr<INfeConfigService> nfeConfig;
        std::shared_ptr<IDadosEmpresaService> dadosEmpresa;
        std::shared_ptr<IBaseCentralizadaService> baseCentralizada;
        std::shared_ptr<IConfiguracaoIFoodService> configuracaoIFood;
        std::shared_ptr<IConfiguracaoFiscalService> configuracaoFiscal;
        std::shared_ptr<IOperadorService> operador;
        std::shared_ptr<IPermissoesService> permissoes;
        std::shared_ptr<ISincronizacaoIFoodRepositoryLocal> sincronizacaoIFood;
        std::shared_ptr<IConfigMesasComandasService> configMesasComandas;
        std::shared_ptr<IPagamentoIntegradoConfigService> pagamentoIntegradoConfig;
        std::shared_ptr<IConfigDispositivoService> configDispositivo;
    };

    // What the state asks of the platform; each has a default (see
    // Plataforma::padrao), tests give their own.
    struct Plataforma {
        // The device-information map (keys "operationalSystem" ... "serialDispositivo").
        std::function<Json()> deviceInfo;
        // Asks the auto-update service for the latest version (answer unused).
        std::function<void()> checkUpdate;
        std::function<void(bool)> manterTelaSempreAtiva;
        std::function<ostrel::Certificate(const QByteArray &arquivo, const QString &senha)> abrirCertificado;
        // The usage summary; default: IAppConfigService::enviarLogApi.
        std::function<void(const std::optional<QString> &cpfCnpj, const Json &deviceInfo)> enviarLogApi;
        std::function<QDateTime()> agora;
        std::function<QString()> databasePath;  // default: SQFLiteHelper::getPath
        std::function<void()> closeDb;          // default: SQFLiteHelper::closeDb
        std::function<void()> irParaInicio;     // default: navigate to "/"
        std::function<QString()> contaDigitalUrl;  // base address, ends in "/"
        std::function<void()> limparTokenCloud;    // default: BaseCentralizadaApi.setBearerToken(none)
        // The built-in what's-new record; default: NovidadesDaVersao::novidades.
        std::function<const Json &()> novidadesDaVersao;

        static Plataforma padrao(const std::shared_ptr<IAppConfigService> &appConfig);
    };
    // The clock of Plataforma::padrao: the system's unless a test sets
    // another (empty: back to it).
    static void setRelogio(std::function<QDateTime()> relogio);

    // Without services: nothing to load (screens and tests that only need the fields).
    AppController();
    AppController(Servicos servicos, Plataforma plataforma);
    ~AppController();
    AppController(const AppController &) = delete;
    AppController &operator=(const AppController &) = delete;

    // ---- observable fields ------------------------------------------------
    QProperty<CustomizacaoApp> customizacaoApp{CustomizacaoApp::padrao()};
    BaseCentralizadaStore baseCentralizada;
    // Progress of the running sync pass.
    SincronizacaoStore sincInfo;
    QProperty<bool> modoOffline{false};
    QProperty<bool> modoHomologacao{false};
    QProperty<bool> isLoading{false};
    QProperty<std::optional<DadosEmpresaDto>> dadosEmpresa;
    QProperty<std::optional<QString>> rotaAtual;
    QProperty<std::optional<OperadorDto>> operador;
    // Computed.
    const std::optional<NfeConfigDto> &nfeConfigDto() const { return nfeConfigDto_.value(); }
    QBindable<std::optional<NfeConfigDto>> bindableNfeConfigDto() { return &nfeConfigDto_; }
    bool isPAFNFCe() const { return isPAFNFCe_.value(); }
    QBindable<bool> bindableIsPAFNFCe() { return &isPAFNFCe_; }
    const std::optional<ConfigMesasComandasDto> &configMesasComandas() const { return configMesasComandas_.value(); }

    // ---- plain state --------------------------------------------------------
    ConfigurationManager config;
    // The new-order sound of the run; no origin plays continuously at first.
    std::shared_ptr<AvisoSonoroController> avisoSonoroController = std::make_shared<AvisoSonoroController>();
    // The catalogue order poller of the run (the root's one binding).
    std::shared_ptr<IPollingCatalogoOnlineService> pollingCatalogoOnline;
    // The iFood order event poller of the run (the root's one binding).
    std::shared_ptr<IPollingIFoodService> pollingIFood;
    // Set by a dashboard card just before it opens its report, which then
    // queries at once and clears it.
    bool abrirRelatorioDireto = false;
    const QString &versaoApp() const { return versaoApp_; }
    // The what's-new note of the running version, when the built-in one is it.
    const std::optional<ReleaseNote> &novidadesVersao() const { return novidadesVersao_; }
    const std::optional<ostrel::Certificate> &certificadoDigital() const { return certificadoDigital_; }
    // Whole days in NFC-e offline contingency as the settings stand now (-1
    // when not in it): what every sale write decides on, from any thread.
    int diasEmContingencia() const;
    const std::optional<ClienteHubDto> &clienteHub() const { return clienteHub_; }
    const std::optional<PermissoesDto> &permissoes() const { return permissoes_; }
    bool logsEnviados() const { return logsEnviados_; }
    // The payment terminal: none on this platform.
    bool posAtivado() const { return false; }

    // ---- start-up -----------------------------------------------------------
    // Starts the seven start-up loads in order; a failing one is reported to
    // the error zone (the daily log) and the others go on.
    void load();
    void loadAppVersion();
    // Waits for the device information and asks for the payment terminal of
    // its serial; this platform has none, so there is never a terminal.
    void initPOS();
    // Answers the device-information map, or throws the load's failure.
    Json deviceInfo() const;
    // The installation got a new identity after the map was read (its
    // database came from another computer): the map carries it from now on,
    // so that a cloud registration in this run sends it.
    void setSerialAplicativo(const QString &serial);
    // Points the shared hooks (request headers, cloud-sync queries, service
    // context, theme, hardware serial) at this state.
    void instalarGanchos();

    void atualizarInformacoes();
    void setCustomizacao(const CustomizacaoApp &customizacao);
    void carregarConfigNfe();
    void setNfeConfigDto(std::optional<NfeConfigDto> settings);
    void carregarConfigMesasComandas();
    void setConfigMesasComandasDto(std::optional<ConfigMesasComandasDto> settings);
    std::optional<DadosEmpresaDto> carregarDadosEmpresa();
    void carregarNovidadesVersao();
    AppConfigDto updateConfig(AppConfigDto config);
    void setIsLoading(bool value);

    // The digital-account panel address; with registerApp, its registration
    // page for this company (DadosEmpresaIncompletoException without CPF/CNPJ).
    QString contaDigitalPainelUrl(bool registerApp = false) const;
    // Queues a register for the next menu push to iFood when iFood is linked.
    void gerarSincronizacaoIFood(const QString &nomeEntidade, const QString &idEntidade, Transaction *txn = nullptr);
    // Sends the usage summary once per run; a failure is logged and the next
    // call tries again.
    void enviarLogsApi();
    // No built-in printer exists on this platform: nothing to configure.
    void criarConfiguracaoInnerPrinter() {}

    // ---- logged operator and permission checks ------------------------------
    bool operadorAdmin() const;
    bool operadorAtendente() const;
    bool verificaOperadorLogado() const;
    void setOperador();  // clears the logged operator
    void limpaInformacoesOperador(bool limparOperadorLogado = false);
    void loadPermissoes();
    void verificaOperadorPodeCancelar() const;
    void verificaOperadorPodeCadastrarItemComplemento() const;
    void verificaOperadorPodeTransferirItensNoAtendimento() const;
    void verificaReimpressaoTicket() const;
    double descontoMaximoPorOperadorCaixa();

    // ---- certificate, contingency, cloud state, reset ------------------------
    void atualizarInstanciaCertificadoDigital();
    void verificaValidadeCertificado() const;
    int verificarContingencia();
    void atualizarInstanciaBaseCentralizada(std::optional<BaseCentralizadaDto> baseCentralizadaDto = std::nullopt);
    void verificarServicoSincronizacao();
    void pararSincronizacao();
    void limparDadosCloud();
    // Sets the local database aside (renamed "<name>_deletado_<time>") so the
    // application starts over with an empty one, then goes to "/".
    void renomearBancoLocal();
    void carregarClienteWebsocket();
    std::optional<QString> atualizarConexaoIdCliente(const QString &conexaoId);

    // Plain setters used by other subsystems.
    void setRotaAtual(const QString &rota);
    void setOperador(std::optional<OperadorDto> value);
    void setDadosEmpresa(std::optional<DadosEmpresaDto> value);
    void setModoOffline(bool value) { modoOffline = value; }
    void setModoHomologacao(bool value) { modoHomologacao = value; }
    // Every field of the store from the record (its status follows from it).
    void setBaseCentralizada(const BaseCentralizadaDto &dto);

    QString toString() const;

private:
    struct Espelho;  // the locked copy read by worker threads
    void deviceInfoLoad();
    void configureApp();
    void removerSessaoUsuario();
    void atualizarEspelho();
    QDateTime agora() const;
    bool passaVerificacao() const;

    Servicos s_;
    Plataforma p_;
    std::shared_ptr<Espelho> espelho_;
    QProperty<std::optional<NfeConfigDto>> nfeConfigDto_;
    QProperty<bool> isPAFNFCe_;
    QProperty<std::optional<ConfigMesasComandasDto>> configMesasComandas_;
    QPropertyNotifier espelhoOperador_, espelhoEmpresa_, espelhoAtivada_, espelhoIdDispositivo_;

    QString versaoApp_;
    std::optional<ReleaseNote> novidadesVersao_;
    std::optional<PermissoesDto> permissoes_;
    std::optional<ostrel::Certificate> certificadoDigital_;
    std::optional<ClienteHubDto> clienteHub_;
    SinalUnico deviceInfoCarregado_, dadosEmpresaCarregados_;
    Json deviceInfo_ = Json::object();
    std::exception_ptr deviceInfoErro_;
    bool logsEnviados_ = false;
};

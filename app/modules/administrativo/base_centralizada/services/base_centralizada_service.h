#pragma once

#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/base_centralizada/services/i_atualiza_senha_cloud_service.h"
#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/sincronizacao/services/i_sincronizacao_service.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/repositories/fechamento_caixa_repository_local.h"

#include <functional>
#include <memory>

class AppController;

// The device's number and id in the cloud base.
struct DispositivoCloud {
    int codigo = 0;
    QString id;
};

// Turns cloud sync on for this installation and keeps its identity in the
// cloud base: registers a new company with this device or links this device
// to a registered one, runs the initial load behind a restore point, and
// starts and stops the periodic sync. It keeps no state of its own: the
// `base_centralizada` row and the application state's store hold it.
//
// The network work runs on the caller's (worker) thread; what it changes in
// the application state is done on the UI thread.
class BaseCentralizadaService : public IBaseCentralizadaService,
                                public IAtualizaSenhaCloudService,
                                public std::enable_shared_from_this<BaseCentralizadaService> {
public:
    struct Dependencias {
        std::shared_ptr<BaseCentralizadaRepositoryLocal> repository;
        std::shared_ptr<IAppConfigService> appConfig;
        std::shared_ptr<IDadosEmpresaService> dadosEmpresa;
        std::shared_ptr<IDispositivoClienteService> dispositivos;
        std::shared_ptr<FechamentoCaixaRepositoryLocal> fechamentoCaixa;
        std::shared_ptr<ISincronizacaoService> sincronizacao;
        // Each has a default: the bound application state, the hardware
        // serial of the device-identity plug-in.
        std::function<std::shared_ptr<AppController>()> app;
        std::function<QString()> serialHardware;
    };
    explicit BaseCentralizadaService(Dependencias dependencias);

    std::optional<BaseCentralizadaDto> getFirst() const override;
    BaseCentralizadaDto saveOrUpdate(BaseCentralizadaDto record) override;
    void start_sync() override;
    void stop_sync() override;

    bool empresaCadastrada(const QString &cpfCnpj) override;
    IdsCloud buscarIdsCloud() override;
    bool verificarCargaInicialRealizada(const QString &idEmpresa) override;
    BaseCentralizadaDto cadastrarBaseCentralizada(const Json &deviceInfo) override;
    BaseCentralizadaDto buscarCadastroNoCloud(const Json &deviceInfo) override;
    void realizarSincronizacaoInicial(LoadingDialogController &controller, BaseCentralizadaDto record) override;

    void ativarEmpresa(const QString &idEmpresa);
    // Found by the hardware serial (and updated), by the application serial,
    // or registered.
    DispositivoCloud tratarCadastroDispositivoCloud(const Json &deviceInfo, const QString &idEmpresa);
    std::optional<DispositivoCloud> carregarDadosDevicePeloSerial(const QString &serial);
    DispositivoCloud cadastrarDispositivo(const QString &idEmpresa, const Json &deviceInfo);
    void atualizarDispositivo(const QString &idDispositivo, const Json &deviceInfo);

    void buscarCargaInicial(LoadingDialogController &controller, BaseCentralizadaDto &record);
    void enviarCargaInicial(LoadingDialogController &controller, BaseCentralizadaDto &record);
    bool podeEnviarCargaInicial(const QString &idDispositivo);
    qint64 buscarUltimoIdSincronizado();
    void postCargaInicialConcluir(const QString &idEmpresa);

    void cadastrarDispositivoCliente(const BaseCentralizadaDto &record, Transaction &txn);
    void criarFechamentoCaixaDispositivo(const BaseCentralizadaDto &record, Transaction &txn);
    void limparBaseDoDispositivo();
    void limparTabelaDeSincronizacao(Transaction &txn);

    // Moves the company's cloud password to its new CPF/CNPJ.
    void atualizaSenhaQueltoCloud() override;

    // Refuses while the sync list waits for services of some entities: an
    // initial load would leave them out of the cloud.
    void verificarServicosDisponiveis() const;
    // "Dispositivo 07" for code 7.
    static QString nomeDispositivo(int codigo);

    // Runs f on the UI thread, waiting for it (directly when already there).
    static void naUi(const std::function<void()> &f);

private:
    // The device map's value under a key ("" when absent).
    static QString info(const Json &deviceInfo, const char *key);
    void atualizarEstado(const BaseCentralizadaDto &record);
    // The restore point the initial load goes back to when cancelled.
    static void pontoDeRestauracaoDaCarga(const BaseCentralizadaDto &record);
    void iniciarTimer();
    void migrarSerial();
    BaseCentralizadaDto registroAtual() const;

    Dependencias d_;
};

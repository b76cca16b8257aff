#pragma once

#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/sincronizacao/repositories/sincronizacao_repository_local.h"
#include "app/modules/administrativo/sincronizacao/services/i_sincronizacao_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/sincronizacao/sincronizacao_sinc_service.h"

#include <functional>
#include <memory>

class AppController;
class SincServicesList;

// The sync engine. A pass runs on a worker: it pushes the change queue entry
// by entry (links of sales to notes last), then pulls the cloud's change log
// and applies each change, keeping a copy of the sync state that it saves to
// the `base_centralizada` row. What the screens show (the state's status,
// error, last change and time, and the progress store) is handed to the UI
// thread as it changes. The periodic timer is one for the process.
class SincronizacaoService : public ISincronizacaoService {
public:
    struct Dependencias {
        std::shared_ptr<BaseCentralizadaRepositoryLocal> baseCentralizada;
        std::shared_ptr<ISincronizacaoSincService> sincronizacaoSinc;
        std::shared_ptr<SincServicesList> servicos;
        std::shared_ptr<ISincronizacaoRepositoryLocal> fila;  // default: a new one
        // The application state, looked up when needed (default: the bound one).
        std::function<std::shared_ptr<AppController>()> app;
    };

    explicit SincronizacaoService(Dependencias dependencias);
    ~SincronizacaoService() override;

    static constexpr int kIntervaloMs = 20000;

    void start_sync() override;
    void stop_sync() override;
    void sync() override;
    // One pass on the calling (UI) thread, start to end; what it hands to the
    // screens arrives with the next turn of the event loop.
    void sincronizarAgora();
    // Whether a pass is running.
    bool ocupado() const;
    // Whether the process's periodic timer runs.
    static bool temporizadorAtivo();

    std::shared_ptr<ISincService> getSincServiceFromNomeEntidade(const QString &nomeEntidade) override;
    QStringList entidadesSemServico() const override;

    void buscarCargaInicial(LoadingDialogController &controller, BaseCentralizadaDto &record) override;
    void enviarCargaInicial(LoadingDialogController &controller, BaseCentralizadaDto &record) override;
    void limparTodasTabelasApi() override;

    void habilitarTriggers(SqlExecutor &db) override;
    void deleteTriggers(SqlExecutor &db) override;

    void limparTabelaSincronizacao(Transaction &txn) override;
    void criarSincronizacaoInicialVendas(Transaction &txn) override;
    void criarSincronizacaoInicialContasReceberAvulsas(Transaction &txn) override;
    void criarSincronizacaoInicialFotos(Transaction &txn) override;
    void criarSincronizacaoInicialVinculoVendasNotasFiscais(Transaction &txn) override;

    // The texts the cycle records (also what the screens show).
    static QString mensagemErroEnvio(const std::exception &e);
    static QString mensagemErroBusca(const std::exception &e);

    struct Nucleo;

private:
    std::shared_ptr<Nucleo> n_;
};

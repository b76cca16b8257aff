// One whole reload of the dashboard (what runs after every screen opened from
// it closes) on a database file with 100,000 products, 2,000 sales of today
// and 500 fiscal notes: the dashboard controller's load, the four cards, the
// alerts and the pending-settings notice, until the last of them ends.
// Target: under 200 ms.
#include "app/app_controller.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/configuracoes_pendentes_nfe/services/configuracoes_pendentes_nfe_service.h"
#include "app/modules/dashboard/dashboard_manager.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/sangria/repositories/sangria_repository_local.h"
#include "app/modules/relatorios/submodules/contas_receber/services/contas_receber_service.h"
#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/plugins/auto_update/auto_update_plugin.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"
#include "tests/controller/fakes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProdutos = 100000;

// Update plugin that reports no newer version and no minimum one, so a reload has no update to act
// on.
struct SemVersao : AutoUpdatePlugin {
    QString latestVersionAvailable() override { return QStringLiteral("0.0.0"); }
    std::optional<QString> minimumVersionNeeded() override { return std::nullopt; }
    bool needUpdate() override { return false; }
    bool hasToUpdate() override { return false; }
    QString update(std::function<void(const UpdateProgress &)>) override { return {}; }
    QString downloadFileName() override { return {}; }
    QString pathDownload() override { return {}; }
};

// Gives back an empty list of pending transactions, so there is nothing to send during a reload.
struct Nada : ITransacaoPendenteService {
    std::vector<TransacaoPendenteDto> buscarTransacoesParaEnviarAnalytics() const override { return {}; }
    void enviarTransacoesAnalytics() override {}
};

// Stands for a shop with no digital account: getFirst is empty and saving hands the record back
// without storing it.
struct SemConta : IContaDigitalConfigService {
    std::optional<ContaDigitalConfigDto> getFirst() const override { return std::nullopt; }
    QString registrarAplicativo(const QString &) override { return {}; }
    ContaDigitalSaldoDto getSaldo(const QString &) override { return {}; }
    ContaDigitalConfigDto saveOrUpdateConfig(ContaDigitalConfigDto r) override { return r; }
};

// Same idea for the fiscal settings, which the pending-settings notice asks for: there is no
// record at all.
struct SemFiscal : IConfiguracaoFiscalService {
    std::optional<ConfiguracaoFiscalDto> getFirst() const override { return std::nullopt; }
    ConfiguracaoFiscalDto saveOrUpdate(ConfiguracaoFiscalDto r) override { return r; }
};

// Holds the seeded database folder, the fakes and the controllers for one benchmark run. The
// members are destroyed in reverse order, after the destructor body, so what the manager points to
// is still alive while it is deleted.
struct Dashboard {
    QTemporaryDir dir;
    AppFixture fx;
    SemVersao versao;
    std::shared_ptr<AppController> app;
    DashboardManager *manager = nullptr;

    Dashboard() {
        // A database left open would still belong to the earlier folder. It is closed before the
        // base folder changes, so the next getDb opens a file inside dir.
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        auto db = SQFLiteHelper::getDb();
        // One transaction covers all the seeding, so more than 100,000 inserted rows cost a single
        // commit.
        db->transaction([&](Transaction &t) {
            // Bulk rows skip the uniqueness triggers, as rows from the cloud do.
            t.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1"));
            // The recursive query counts i from 1 to kProdutos and derives each product from it.
            // Product 110 costs 55, has 10 in stock against a minimum of 20, and carries NCM
            // 22030000; product 200 has stock 0, the same minimum and NCM 00000000. In all, 10,000
            // products have a minimum of 20, their stock spread evenly over 0, 10, 20, 30 and 40,
            // and 1,000 products have the zero NCM.
            t.execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, "
                          "id_prod_grupo, preco_venda, qtd_estoque, qtd_estoque_minimo, ncm, origem_mercadoria, codigo_produto) "
                          "SELECT 'p' || i, '2026-01-01T00:00:00.000', 'Produto ' || i, "
                          "(SELECT id_prod_unidade FROM prod_unidade LIMIT 1), (SELECT id_prod_subgrupo FROM prod_subgrupo LIMIT 1), "
                          "(SELECT id_prod_grupo FROM prod_grupo LIMIT 1), i * 0.5, i % 50, CASE WHEN i % 10 = 0 THEN 20 ELSE 0 END, "
                          "CASE WHEN i % 100 = 0 THEN '00000000' ELSE '22030000' END, 0, i FROM n"),
                      {kProdutos});
            // Registers 22030000 for SP, the same state the company record gets below. The two
            // must agree for this row to apply to the shop; 00000000 gets no row here.
            t.execute(QStringLiteral("INSERT INTO ncm_config (id_ncm_config, sigla_estado, codigo_ncm, excecao) "
                                     "VALUES ('n1', 'SP', '22030000', '')"));
            // The sales must carry the date of the run to count as sales of today. The SQL joins
            // this ISO date to a fixed time, as in 2025-03-01 followed by T10:00:00.000. With
            // 2,000 sales of 10 each, the day adds up to 20,000.
            const QString hoje = QDate::currentDate().toString(Qt::ISODate);
            t.execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                          "INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, codigo_venda, codigo_dispositivo, "
                          "id_dispositivo, valor_total_bruto_itens, valor_total_complementos_itens, valor_total_desconto_reais_itens, "
                          "valor_total_liquido_itens, desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, "
                          "valor_total_liquido, valor_total_liquido_recebimentos, valor_total, valor_pago, valor_troco) "
                          "SELECT 'v' || i, ? || 'T10:00:00.000', ? || 'T10:01:00.000', i, 1, 'd', 10, 0, 0, 10, 0, 0, 0, 10, 0, 10, "
                          "10, 0 FROM n"),
                      {hoje, hoje});
            // The situation is i % 10, so each value from 0 to 9 gets 50 of the 500 notes. The
            // device is disp-1, which must match the id given to the base record below if the
            // notes are to count as this terminal's own.
            t.execute(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                "INSERT INTO nota_fiscal (id_nota_fiscal, modelo, chave_acesso, serie, numero, data_hora_emissao, cnf, "
                "valor_total, situacao, is_offline, is_arquivada, id_dispositivo) SELECT 'nf' || i, '65', 'k' || i, 1, i, "
                "'2026-01-01T10:00:00.000', '1', 10, i % 10, 1, 0, 'disp-1' FROM n"));
            // Clears the flag set at the start of this transaction, so the bulk-row setting is not
            // left on for the reloads.
            t.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 0"));
        });
        auto appConfig = std::make_shared<AppConfigService>();
        // The settings record is created only when the new database has none, so a default row is
        // not overwritten.
        if (!appConfig->getFirst()) appConfig->saveOrUpdate(AppConfigDto{});
        NfeConfigDto nfe;
        nfe.isNfcHabilitada = true;
        // The fakes get their records before the app controller is built, so whatever it reads
        // while being constructed is already there.
        fx.nfe->record = nfe;
        fx.empresa->record = empresaEm(QStringLiteral("SP"));
        fx.base->record->idDispositivo = QStringLiteral("disp-1");
        AppController::Servicos s = fx.servicos();
        // The settings come from the real service on the seeded database, while the other services
        // keep coming from the fixture.
        s.appConfig = appConfig;
        app = std::make_shared<AppController>(std::move(s), fx.plataforma());

        // A single dashboard service over the real local repositories serves both the card with
        // today's sales and the alerts, so their queries run on the seeded tables.
        auto dashboard = std::make_shared<DashboardService>(VendaRepositoryLocal::criar(),
                                                            std::make_shared<ProdutoRepositoryLocal>(),
                                                            std::make_shared<NotaFiscalRepositoryLocal>());
        DashboardController::Servicos cs;
        cs.app = app;
        cs.nfeConfig = fx.nfe;
        cs.transacaoPendente = std::make_shared<Nada>();
        cs.contaDigital = std::make_shared<SemConta>();
        cs.pollingIFood = std::make_shared<PollingIFoodServiceVazio>();
        cs.senhaCloud = std::make_shared<AtualizaSenhaCloudServiceVazio>();
        // This is a plain pointer to a member of this struct, so nothing here extends its life:
        // versao has to outlive the controller that uses it.
        cs.autoUpdate = &versao;
        cs.navegar = [](const QString &) {};
        DashboardManager::Controllers c;
        c.controller = std::make_shared<DashboardController>(cs);
        // The card shares the account service given to the main controller, so both see the same
        // absence of an account.
        c.contaDigitalCard = std::make_shared<ContaDigitalCardController>(cs.contaDigital);
        c.totaisCaixaAtualCard = std::make_shared<TotaisCaixaAtualCardController>(
            std::make_shared<FechamentoCaixaService>(
                std::make_shared<FechamentoCaixaRepositoryLocal>(),
                FechamentoCaixaService::Fontes{std::make_shared<SuprimentoRepositoryLocal>(), std::make_shared<SangriaRepositoryLocal>()}),
            app);
        c.totalAReceberCard = std::make_shared<TotalAReceberCardController>(
            std::make_shared<ContasReceberService>(std::make_shared<ContasReceberRepositoryLocal>()));
        c.totalVendasHojeCard = std::make_shared<TotalVendasHojeCardController>(dashboard);
        c.alertas = std::make_shared<DashboardAlertasController>(dashboard, app);
        c.aviso = std::make_shared<AvisoConfigNFCePendenteController>(
            std::make_shared<ConfiguracoesPendentesNFeService>(fx.empresa, std::make_shared<SemFiscal>(), fx.nfe), app);
        manager = new DashboardManager(c, app);
    }
    // The manager is held by a raw pointer and is deleted here, before the app controller, the
    // update plugin and the fixture go away.
    ~Dashboard() { delete manager; }

    // Runs one reload to its end. The load reports through a callback, so the loop keeps
    // processing events until fim is set; without it the function would return with work still
    // pending, and the benchmark would time only the start of the load.
    void recarregar() {
        bool fim = false;
        // The lambda captures the local fim by reference, which holds because this function waits
        // for the callback before it returns normally. An error is rethrown instead of setting
        // fim, so a failed load does not pass as a finished one.
        manager->load([&](std::exception_ptr e) {
            if (e) std::rethrow_exception(e);
            fim = true;
        });
        while (!fim) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
};

void BM_RecarregarDashboard(benchmark::State &state) {
    Dashboard d;
    d.recarregar();  // warm: first statements prepared
    for (auto _ : state) d.recarregar();
    // Both counters are read after the last reload and show that the alerts really counted the
    // seeded rows. A value of -1 means that the controller holds no count.
    state.counters["estoque_minimo"] = d.manager->dashboardAlertasController().qtdEstoqueMinimo.value().value_or(-1);
    state.counters["ncm_invalido"] = d.manager->dashboardAlertasController().qtdProdutosNcmInvalido.value().value_or(-1);
}
// The number of passes is fixed at 10, so the library does not pick one itself; the seeding is
// outside the timed loop.
BENCHMARK(BM_RecarregarDashboard)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv) {
    os::prepareProcessEnvironment();  // as the program does
    // Set after the environment is prepared, so offscreen wins over any platform chosen there, and
    // before QApplication, which reads it on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The database is closed explicitly while the application object still exists.
    SQFLiteHelper::closeDb();
    return 0;
}

/*
 * Replaces what surrounds the dashboard with objects a test can steer and read, while the app
 * configuration goes through its real service to a database. Building the fixture prepares that
 * configuration and swaps the process-wide dialog table for lambdas that write to one record of
 * openings. Controllers are then built over the shared fakes, and the manager and its page on top
 * of those controllers. A test sets public fields before it acts and reads counters and lists
 * afterwards. Teardown runs the other way: manager, dialog table, controllers, global state,
 * database, directory.
 */
#pragma once

// The dashboard over counting fakes and a real database file: the global
// state of tests/controller/fakes.h with a real app configuration, the
// dashboard's controllers, a manager whose screen openings are recorded and a
// recorder in place of every dialog.
#include "app/app_controller.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/configuracoes_pendentes_nfe/services/configuracoes_pendentes_nfe_service.h"
#include "app/modules/dashboard/components/dashboard_widgets.h"
#include "app/modules/dashboard/dashboard_manager.h"
#include "app/modules/dashboard/dashboard_page.h"
#include "app/modules/dashboard/dialogs/certificado_digital_disponivel_controller.h"
#include "app/modules/dashboard/dialogs/dashboard_dialogos.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/sangria/repositories/sangria_repository_local.h"
#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"
#include "app/modules/release_notes/release_note.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/plugins/auto_update/auto_update_plugin.h"
#include "tests/controller/fakes.h"
#include "tests/primeiros_passos/ui_helpers.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/temp_dir.h"

#include <atomic>
#include <stdexcept>

// Fixed counts, for the tests where only the screens matter.
struct ServicoFixo : IDashboardService {
    // Read at the moment of the call, so a test that keeps the shared pointer can change a count
    // between two loads. The getters ignore their arguments: any period gets the same answer.
    int vendas = 0, estoque = 0, notas = 0, ncm = 0, numerosUsados = 0;
    double valor = 0;
    int getQtdVendas(const QDateTime &, const QDateTime &) const override { return vendas; }
    double getValorTotalVenda(const QDateTime &, const QDateTime &) const override { return valor; }
    int getQtdProdutosComEstoqueMenorMinimo() const override { return estoque; }
    int getQtdNotasContingenciaOffline(const QString &) const override { return notas; }
    int getQtdProdutosNcmInvalido() const override { return ncm; }
    int getQtdNumerosUsadosSefaz() const override { return numerosUsados; }
};
using ServicoVazio = ServicoFixo;

// Switches between answering `record`, inherited from the base fake, and throwing. The exception's
// text is what a test later compares with the message the load ends with.
struct NfeConfigComFalha : FakeNfeConfig {
    bool falhar = false;
    std::optional<NfeConfigDto> getFirst() const override {
        if (falhar) throw AppException(QStringLiteral("Falha ao ler as configurações da NF-e."));
        return record;
    }
};

struct FakeTransacoes : ITransacaoPendenteService {
    // Atomic so that a send made on another thread can be counted while the test's thread polls
    // the value.
    std::atomic<int> envios{0};
    std::vector<TransacaoPendenteDto> buscarTransacoesParaEnviarAnalytics() const override { return {}; }
    void enviarTransacoesAnalytics() override { ++envios; }
};

struct FakeContaDigital : IContaDigitalConfigService {
    std::optional<ContaDigitalConfigDto> record;
    // A balance is ready from the start. Resetting it makes getSaldo throw, and since the request
    // is counted before that check, a failed request shows in `pedidosSaldo` as well.
    std::optional<ContaDigitalSaldoDto> saldo = ContaDigitalSaldoDto{1234.5, 99.9};
    std::atomic<int> pedidosSaldo{0};
    std::optional<ContaDigitalConfigDto> getFirst() const override { return record; }
    QString registrarAplicativo(const QString &) override { return QStringLiteral("tok"); }
    ContaDigitalSaldoDto getSaldo(const QString &) override {
        ++pedidosSaldo;
        if (!saldo) throw AppException(QStringLiteral("Não foi possível obter os valores da Conta Digital."));
        return *saldo;
    }
    // The assignment yields the optional itself, so the dereference answers a copy of what was
    // just stored.
    ContaDigitalConfigDto saveOrUpdateConfig(ContaDigitalConfigDto r) override { return *(record = r); }
};

// Pollers without a start guard of their own: every start() the program makes
// counts, so a second start of a running poller shows. `pedidos` notes each.
struct FakePollingIFood : IPollingIFoodService {
    int inicios = 0;
    bool rodando = false;
    // Not owned and null by default, which turns the notes off. Giving both pollers the same list
    // shows the order of their starts relative to each other; the list has to live as long as
    // starts can happen.
    QStringList *pedidos = nullptr;
    void start() override {
        if (pedidos) *pedidos << QStringLiteral("ifood");
        rodando = true;
        ++inicios;
    }
    // Leaves `inicios` alone, so a start after a stop raises the count from 1 to 2 and a restart
    // can be told from a poller that kept running.
    void stop() override { rodando = false; }
    bool isRunning() const override { return rodando; }
};
struct FakePollingCatalogo : IPollingCatalogoOnlineService {
    int inicios = 0;
    bool rodando = false;
    QStringList *pedidos = nullptr;
    void start() override {
        if (pedidos) *pedidos << QStringLiteral("catalogo");
        rodando = true;
        ++inicios;
    }
    void stop() override { rodando = false; }
    bool isRunning() const override { return rodando; }
};

struct FakeAutoUpdate : AutoUpdatePlugin {
    // These two answers are set by hand and not worked out from the versions below: with 99.0.0 as
    // the latest version, needUpdate() still says false until a test sets `need`.
    std::atomic<bool> need{false}, has{false};
    QString latest = QStringLiteral("99.0.0");
    std::optional<QString> minimo = QStringLiteral("20.0.0");
    // Takes the place of the download: it receives the progress callback, and what it returns
    // becomes the result of update(). While unset, update() returns an empty text at once and
    // reports no progress.
    std::function<QString(std::function<void(const UpdateProgress &)>)> aoAtualizar;
    QString latestVersionAvailable() override { return latest; }
    std::optional<QString> minimumVersionNeeded() override { return minimo; }
    bool needUpdate() override { return need; }
    bool hasToUpdate() override { return has; }
    QString update(std::function<void(const UpdateProgress &)> onProgress) override {
        return aoAtualizar ? aoAtualizar(std::move(onProgress)) : QString();
    }
    QString downloadFileName() override { return QStringLiteral("zantrel.deb"); }
    QString pathDownload() override { return QStringLiteral("https://exemplo.test/zantrel.deb"); }
};

struct FakeContasReceber : IContasReceberService {
    std::vector<ContasReceberDto> contas;
    std::vector<ContasReceberDto> getContasReceber(const ContasReceberFiltro &) const override { return contas; }
    // Open instalments of these face values.
    void setValores(const std::vector<double> &valores) {
        // Replaces the earlier list, so {10, 20} followed by {5} leaves one instalment of 5, and
        // an empty vector leaves none. Fields other than the value keep their defaults.
        contas.clear();
        for (double v : valores) {
            ContasReceberDto d;
            d.contaPagarReceber.valor = v;
            contas.push_back(d);
        }
    }
};

// Answers no settings until a test fills `record` or something saves through saveOrUpdate, which
// writes to that same field.
struct FakeFiscal : IConfiguracaoFiscalService {
    std::optional<ConfiguracaoFiscalDto> record;
    std::optional<ConfiguracaoFiscalDto> getFirst() const override { return record; }
    ConfiguracaoFiscalDto saveOrUpdate(ConfiguracaoFiscalDto r) override { return *(record = r); }
};

struct FakeMesas : IConfigMesasComandasService {
    std::optional<ConfigMesasComandasDto> record;
    std::optional<ConfigMesasComandasDto> getFirst() const override { return record; }
};

struct FakeCertificadoApi : ICertificadoDigitalApiService {
    std::optional<CertificadoDigitalApiLatestContract> ultimo;
    std::optional<CertificadoDigitalApiContract> certificado;
    // Concerns latest() alone. The request is counted before the throw, so failed attempts are
    // counted too; get() neither counts nor fails.
    bool falhar = false;
    std::atomic<int> pedidos{0};
    std::optional<CertificadoDigitalApiLatestContract> latest(const DadosEmpresaDto &) override {
        ++pedidos;
        if (falhar) throw AppException(QStringLiteral("Sem comunicação com a internet."));
        return ultimo;
    }
    std::optional<CertificadoDigitalApiContract> get(const DadosEmpresaDto &, int) override { return certificado; }
};

// What the dashboard opened, in order.
struct Registro {
    QStringList erros, contingencias, certificadosVencidos, releaseNotes, urls, rotas, numerosUsados;
    // Openings that bring no text worth comparing are counted instead of listed.
    int versaoMinima = 0, certificadoDisponivel = 0, statusSincronizacao = 0;
    // Filled together with `rotas`, so the indexes match. Nothing calls these by itself: as far as
    // the manager knows, a screen stays open until the test runs its entry.
    std::vector<std::function<void()>> fecharRotas;  // closes the screen of rotas[i]
};

// A PNG of the widget under build/test-output/<program>/, for looking at.
inline QString caminhoTela(const QString &nome) {
    return pastaDeSaida() + QLatin1Char('/') + nome + QStringLiteral(".png");
}

inline QString salvarTela(QWidget *w, const QString &nome) {
    // grab() renders the widget into a pixmap, so no screenshot of the desktop is involved and
    // other windows cannot cover it.
    const QString path = caminhoTela(nome);
    w->grab().save(path);
    return path;
}

// Meant as a second base beside ::testing::Test, so the constructor has finished before SetUp runs
// and the destructor runs after TearDown. The dialog table and the database are shared by the
// process, so two of these must not be alive together. Lambdas hold `this`, so the object must
// stay where it was built.
class DashboardFixture {
public:
    DashboardFixture() {
        // Comes first because the next lines already read and write the stored configuration.
        dir_ = std::make_unique<ScopedBaseDir>();
        appConfig = std::make_shared<AppConfigService>();
        // Guarantees a row, which configApp() relies on when it dereferences getFirst() without a
        // check.
        if (!appConfig->getFirst()) appConfig->saveOrUpdate(AppConfigDto{});
        fx.empresa->record = empresaEm(QStringLiteral("SP"));
        // Synchronisation begins switched off; a test that expects it to start sets `ativada`
        // before the load.
        fx.base->record->ativada = false;
        fx.base->record->idDispositivo = QStringLiteral("disp-1");
        // The whole table is copied before the first entry changes, because the destructor puts it
        // back by one assignment. Taking the copy after a replacement would leave a lambda with a
        // dead `this` in the table.
        dialogosOriginais_ = DashboardDialogos::atual();
        auto &d = DashboardDialogos::atual();
        d.erro = [this](QWidget *, const QString &m) { reg.erros << m; };
        // The callback handed over is dropped, so whatever should follow the dialog does not
        // happen; the test sees just that it was opened.
        d.versaoMinima = [this](QWidget *, std::function<void()>) { ++reg.versaoMinima; };
        d.contingencia = [this](QWidget *, DashboardController &, const QString &m) { reg.contingencias << m; };
        d.certificadoVencido = [this](QWidget *, const QString &m) { reg.certificadosVencidos << m; };
        d.certificadoDisponivel = [this](QWidget *, std::shared_ptr<CertificadoDigitalDisponivelController>) {
            ++reg.certificadoDisponivel;
        };
        d.releaseNotes = [this](QWidget *, const ReleaseNote &n) { reg.releaseNotes << n.versao; };
        // The one replacement that returns a value: it answers false immediately and leaves no
        // trace in `reg`.
        d.atualizacaoDisponivel = [](QWidget *, const QString &) { return false; };
        d.statusSincronizacao = [this](QWidget *) { ++reg.statusSincronizacao; };
        d.abrirUrl = [this](const QString &u) { reg.urls << u; };
        d.numerosUsados = [this](QWidget *, const QString &m) { reg.numerosUsados << m; };
    }
    ~DashboardFixture() {
        // The manager goes first, as it was built over the controllers and the global state that
        // are released below.
        delete manager;
        manager = nullptr;
        DashboardDialogos::atual() = dialogosOriginais_;
        // Controllers and global state are released while the database is still open, and the
        // database is closed before its directory is given up.
        controllers = {};
        app.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }

    // The global state over the fakes (a new one per call: a restart).
    std::shared_ptr<AppController> criarApp() {
        // Begins with the common fakes and puts this fixture's own objects in four places. The
        // same `nfe` and `fiscal` also reach the controllers, so one change by a test is seen on
        // both sides.
        AppController::Servicos s = fx.servicos();
        s.appConfig = appConfig;
        s.nfeConfig = nfe;
        s.configMesasComandas = mesas;
        s.configuracaoFiscal = fiscal;
        auto p = fx.plataforma();
        // The explicit return type keeps this a reference to the member; without it the lambda
        // would return a copy. Edits to `novidades` after the app exists are therefore seen at the
        // next call.
        p.novidadesDaVersao = [this]() -> const AppController::Json & { return novidades; };
        auto a = std::make_shared<AppController>(std::move(s), std::move(p));
        a->atualizarInstanciaBaseCentralizada();
        return a;
    }

    // Returned by value so that a test can exchange one entry, such as the account service or the
    // update plug-in, and build a controller of its own. `app` must already be set, which
    // criarControllers takes care of.
    DashboardController::Servicos servicosController() {
        DashboardController::Servicos s;
        s.app = app;
        s.nfeConfig = nfe;
        s.transacaoPendente = transacoes;
        s.contaDigital = contaDigital;
        s.pollingIFood = ifood;
        s.pollingCatalogoOnline = catalogo;
        s.senhaCloud = std::make_shared<AtualizaSenhaCloudServiceVazio>();
        // A plain pointer to a member, not shared ownership: the controller may use it for as long
        // as the fixture lives.
        s.autoUpdate = &autoUpdate;
        s.navegar = [this](const QString &p) { navegacoes << p; };
        return s;
    }

    // Every controller, with the given dashboard service.
    void criarControllers(std::shared_ptr<IDashboardService> dashboard) {
        // An app that exists is kept, along with its logged-in operator, when the controllers are
        // built again. To act out a restart, assign a new criarApp() to `app` first.
        if (!app) app = criarApp();
        controllers.controller = std::make_shared<DashboardController>(servicosController());
        controllers.contaDigitalCard = std::make_shared<ContaDigitalCardController>(contaDigital);
        // The cash totals come from the real local repositories, so a test feeds this card through
        // the database and not through a fake.
        auto caixa = std::make_shared<FechamentoCaixaService>(
            std::make_shared<FechamentoCaixaRepositoryLocal>(),
            FechamentoCaixaService::Fontes{std::make_shared<SuprimentoRepositoryLocal>(), std::make_shared<SangriaRepositoryLocal>()});
        controllers.totaisCaixaAtualCard = std::make_shared<TotaisCaixaAtualCardController>(caixa, app);
        controllers.totalAReceberCard = std::make_shared<TotalAReceberCardController>(receber);
        // The clock is read from `agora` at each call. It stands at noon on 10 March 2027 until a
        // test assigns another moment, so the result does not depend on the day of the run.
        controllers.totalVendasHojeCard = std::make_shared<TotalVendasHojeCardController>(dashboard, [this] { return agora; });
        controllers.alertas = std::make_shared<DashboardAlertasController>(dashboard, app);
        auto pendentes = std::make_shared<ConfiguracoesPendentesNFeService>(fx.empresa, fiscal, nfe);
        controllers.aviso = std::make_shared<AvisoConfigNFCePendenteController>(pendentes, app);
    }

    // The manager with its page (not started).
    DashboardPage *criarPagina(std::shared_ptr<IDashboardService> dashboard) {
        // May run after criarControllers or a second time: the controllers are built anew and the
        // former manager is deleted. References to earlier controllers therefore no longer point
        // at the ones in use.
        criarControllers(std::move(dashboard));
        delete manager;
        manager = new DashboardManager(controllers, app);
        // No screen is opened. The path and the closing callback are kept, the argument is
        // dropped.
        manager->setPush([this](const QString &path, const QVariant &, std::function<void()> fechou) {
            reg.rotas << path;
            reg.fecharRotas.push_back(fechou);
        });
        certificado = std::make_shared<CertificadoDigitalDisponivelController>(app, nfe, certificadoApi);
        auto *page = new DashboardPage(certificado, certificadoApi);
        manager->setPage(page);
        return page;
    }

    // Runs a load and waits for its end; answers its failure text ("" for none).
    template <class F>
    static QString esperar(F &&iniciar) {
        bool fim = false;
        QString erro;
        // A null exception pointer means success and leaves the text empty. The flag is set in
        // both cases, so a failed load ends the wait as well.
        iniciar([&](std::exception_ptr e) {
            fim = true;
            if (e) erro = dashboardMensagemErro(e);
        });
        ui_teste::waitFor([&] { return fim; });
        // A load that did not finish within the wait gets a text of its own, so it can be mistaken
        // neither for success nor for a reported failure.
        return fim ? erro : QStringLiteral("(não terminou)");
    }

    // Needs a stored row; a test that has deleted it asks appConfig->getFirst() instead.
    AppConfigDto configApp() { return *appConfig->getFirst(); }
    // Reads the row afresh before changing it, so fields that a controller has saved in the
    // meantime are written back unchanged.
    void salvarConfigApp(const std::function<void(AppConfigDto &)> &muda) {
        auto c = configApp();
        muda(c);
        appConfig->saveOrUpdate(c);
    }

    AppFixture fx;
    std::shared_ptr<AppConfigService> appConfig;
    std::shared_ptr<NfeConfigComFalha> nfe = std::make_shared<NfeConfigComFalha>();
    std::shared_ptr<FakeTransacoes> transacoes = std::make_shared<FakeTransacoes>();
    std::shared_ptr<FakeContaDigital> contaDigital = std::make_shared<FakeContaDigital>();
    std::shared_ptr<FakePollingIFood> ifood = std::make_shared<FakePollingIFood>();
    std::shared_ptr<FakePollingCatalogo> catalogo = std::make_shared<FakePollingCatalogo>();
    std::shared_ptr<FakeContasReceber> receber = std::make_shared<FakeContasReceber>();
    std::shared_ptr<FakeFiscal> fiscal = std::make_shared<FakeFiscal>();
    std::shared_ptr<FakeMesas> mesas = std::make_shared<FakeMesas>();
    std::shared_ptr<FakeCertificadoApi> certificadoApi = std::make_shared<FakeCertificadoApi>();
    std::shared_ptr<CertificadoDigitalDisponivelController> certificado;
    FakeAutoUpdate autoUpdate;
    AppController::Json novidades = AppController::Json::object();
    QDateTime agora = QDateTime(QDate(2027, 3, 10), QTime(12, 0));
    QStringList navegacoes;
    Registro reg;
    std::shared_ptr<AppController> app;
    DashboardManager::Controllers controllers;
    // Null until criarPagina is called. Owned here: criarPagina deletes the previous one and the
    // destructor the last.
    DashboardManager *manager = nullptr;

private:
    // Held by pointer so that the directory can be given up at a chosen point in the destructor,
    // after the database is closed, instead of in member order.
    std::unique_ptr<ScopedBaseDir> dir_;
    DashboardDialogos dialogosOriginais_;
};

// The first-screen choice on a real database file: each start state leads to
// its screen; the installation identity follows the hardware serial.
#include "app/modules/backup/backup_page.h"
#include "tests/support/base_centralizada_service_nulo.h"
#include "app/app_controller.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/primeiros_passos/primeiros_passos_module.h"
#include "app/modules/primeiros_passos/primeiros_passos_page.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/endereco/endereco_controller.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "tests/support/logs_do_dia.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/primeiros_passos/ui_helpers.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "libs/sondril/src/coleta_dados.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/guardado.h"

#include <mutex>

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

using namespace ui_teste;

namespace {

// Starts the "/" route on a real database file in a folder of its own and checks which page the
// navigator ends on. The fixture mixes real services with lambdas that record their calls in its
// fields; a root module hands them to the first-steps module. A test writes rows or damages bytes,
// calls iniciar(), then compares the path, the counters and the labels on the page. Navigator, app
// and database connection outlive a single start, so a second start in one test lets go of the
// navigator first, then the app, and closes the connection before the file is touched.
class BaseCentralizadaLocal : public BaseCentralizadaServiceNulo {
public:
    // Reads only the key of a row not marked deleted; the DTO's other fields keep their defaults.
    // No such row gives nullopt.
    std::optional<BaseCentralizadaDto> getFirst() const override {
        const auto rows = SQFLiteHelper::getDb()->query(
            QStringLiteral("SELECT id_base_centralizada FROM base_centralizada WHERE data_hora_deletado IS NULL"));
        if (rows.isEmpty()) return std::nullopt;
        BaseCentralizadaDto dto;
        dto.fields.id = rows.first().value(QStringLiteral("id_base_centralizada")).toString();
        return dto;
    }
    // Both sync calls do nothing, so a start in these tests sets no background sync going through
    // this service.
    void start_sync() override {}
    void stop_sync() override {}
};

// Shows the route's own path on a label, so the target modules can be reached without the services
// their real pages need.
QWidget *rotulo(const modular::RouteArgs &a) {
    auto *l = new QLabel(a.path);
    l->setObjectName(QStringLiteral("stub"));
    return l;
}

// One set of label pages serves three prefixes. The child "/" gives a path ending in a slash
// ("/dashboard/"), the child "login" one without ("/operador/login"), which is why the expected
// routes differ in their endings.
struct Paginas : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.child("/", rotulo);
        r.child("login", rotulo);
    }
};

struct Raiz : modular::Module {
    PrimeirosPassosController::Servicos servicos;
    // The app's state reads the device information as the program's does.
    bool informacoesDoDispositivo = false;
    // Held by the root and captured by value in the factory below, so the service lives as long as
    // either of them.
    std::shared_ptr<IAppConfigService> appConfig = std::make_shared<AppConfigService>();
    Raiz(PrimeirosPassosController::Servicos s, bool informacoes) : servicos(std::move(s)), informacoesDoDispositivo(informacoes) {}
    // Without device information the AppController is default-made; with it, the factory gives it
    // the platform functions built on the real configuration service, which the identity test
    // compares with the file.
    void binds(modular::Binds &b) override {
        if (!informacoesDoDispositivo) {
            b.singleton<AppController>();
            return;
        }
        b.singleton<AppController>([config = appConfig](modular::Injector &) {
            return std::make_shared<AppController>(AppController::Servicos{}, AppController::Plataforma::padrao(config));
        });
    }
    // Only "/" leads to the real module, with the fixture's services; the other three are labels
    // that mark where the start went.
    void routes(modular::RouteTable &r) override {
        r.module("/apresentacao_aplicativo", std::make_shared<Paginas>());
        r.module("/dashboard", std::make_shared<Paginas>());
        r.module("/operador", std::make_shared<Paginas>());
        r.module("/", std::make_shared<PrimeirosPassosModule>(servicos));
    }
};

// The members' order matters on destruction too: nav_ is declared after app_ and host_, which it
// is built on, so it goes before them.
class EscolhaPrimeiraTela : public ::testing::Test {
protected:
    void SetUp() override { dir_ = std::make_unique<ScopedBaseDir>(); }
    // Runs from the user to the used: the navigator before the app whose root it was given, then
    // the connection, and the folder only when no connection holds the file in it.
    void TearDown() override {
        nav_.reset();
        app_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }

    // The lambdas capture the fixture, so what this returns must not outlive it. Each call makes
    // new service objects, but all of them work on the same file and the same counters.
    PrimeirosPassosController::Servicos servicos() {
        PrimeirosPassosController::Servicos s;
        s.dadosEmpresa = std::make_shared<DadosEmpresaService>();
        s.appConfig = std::make_shared<AppConfigService>();
        s.baseCentralizada = std::make_shared<BaseCentralizadaLocal>();
        s.operador = std::make_shared<OperadorService>();
        s.limparTemporarios = [](const auto &progress) { progress(QStringLiteral("Limpando arquivos temporários...")); };
        // Read at the moment of the call: a test that changes serial_ afterwards plays another
        // computer without building the services again.
        s.serialHardware = [this] { return serial_; };
        s.iniciarNcm = [this](const QString &uf) { ncm_ << uf; };
        // Adds up the requested waits instead of sleeping, so the two-second delay is checked
        // without being spent.
        s.esperar = [this](int ms) { esperado_ += ms; };
        s.sincronizacaoInicial = [this](LoadingDialogController &, const BaseCentralizadaDto &) {
            // Counted before the hook runs, so a resume that throws is counted as well.
            ++retomadas_;
            if (retomada_) retomada_();
        };
        return s;
    }

    // Static, so that a lambda without captures can call it as a resume hook. The city must be in
    // the table the program fills, as front() needs a non-empty list; its state, SP, is what the
    // tests later look for in ncm_.
    static void salvarEmpresa() {
        DadosEmpresaDto e;
        e.nome = QStringLiteral("Mercado Bom Preço");
        e.cpfCnpj = QStringLiteral("11222333000181");
        e.razaoSocial = QStringLiteral("Mercado Bom Preço Ltda");
        e.endereco.logradouro = QStringLiteral("Rua A");
        e.endereco.numero = QStringLiteral("1");
        e.endereco.bairro = QStringLiteral("Centro");
        e.endereco.cep = QStringLiteral("01001000");
        e.endereco.cidade = std::make_shared<CidadeDto>(CidadeTableService().getByFilters("São Paulo", "SP").front());
        DadosEmpresaService().saveOrUpdate(e);
    }
    // Stores an operator without an id, that is, as a new record.
    static void salvarOperador() {
        OperadorService().saveOrUpdate(OperadorDto(std::nullopt, "Ana", "ana", "1", EnumFuncaoOperador::admin));
    }

    // Starts "/" and answers where the start went.
    QString iniciar(bool informacoesDoDispositivo = false) {
        // Assigning here destroys any app of an earlier start, so the caller must have reset nav_
        // by then.
        app_ = std::make_unique<modular::ModularApp>(std::make_shared<Raiz>(servicos(), informacoesDoDispositivo));
        nav_ = std::make_unique<modular::Navigator>(&host_, app_->root(), modular::Modular::injector());
        host_.resize(1024, 700);
        host_.show();
        nav_->navigate(QStringLiteral("/"));
        // The result is not checked: if the start never leaves "/", that path is returned and the
        // caller's comparison fails with it.
        waitFor([&] { return nav_->currentPath() != "/"; });
        return nav_->currentPath();
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    QStackedWidget host_;
    std::unique_ptr<modular::ModularApp> app_;
    std::unique_ptr<modular::Navigator> nav_;
    QString serial_ = QStringLiteral("SERIAL-A");
    // The states for which the tax table set-up was asked, in order of the calls.
    QStringList ncm_;
    int esperado_ = 0;
    int retomadas_ = 0;
    // What the resumed load does; when empty, it ends at once as a success.
    std::function<void()> retomada_;
};

}  // namespace

TEST_F(EscolhaPrimeiraTela, CadaEstadoDoBancoLevaASuaTela) {
    struct Caso {
        const char *nome;
        bool empresa;
        bool operador;
        const char *rota;
    };
    // The case without a company has an operator on purpose: it shows that the missing company
    // decides before the operator is considered.
    const Caso casos[] = {
        {"sem empresa", false, true, "/apresentacao_aplicativo/"},
        {"empresa com operador", true, true, "/operador/login"},
        {"empresa sem operador", true, false, "/dashboard/"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The fixture is shared by all the cases, so each begins by undoing the last: navigator,
        // app, connection, and only then the file. The next access to the database finds no file
        // and makes a new one.
        nav_.reset();
        app_.reset();
        SQFLiteHelper::closeDb();
        QFile::remove(SQFLiteHelper::getPath());
        ncm_.clear();
        if (c.empresa) salvarEmpresa();
        if (c.operador) salvarOperador();
        EXPECT_EQ(iniciar(), c.rota);
        EXPECT_EQ(nav_->routes().size(), 1u) << "going back never returns to the start page";
        // The state comes from the city of salvarEmpresa(); without a company there is no state to
        // pass, and the list stays empty.
        EXPECT_EQ(ncm_, c.empresa ? QStringList{"SP"} : QStringList{}) << "the tax table set-up follows the company";
    }
}

TEST_F(EscolhaPrimeiraTela, CargaInicialInterrompidaRetomadaCanceladaOuFalhaSegueParaOInicio) {
    salvarEmpresa();
    // Set once for all three starts. The hooks below do not clear it and the file is not replaced
    // between cases, so each start finds an interrupted load again.
    SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE base_centralizada SET sincronizando = 1"));
    // An empty message stands for a start that shows no error dialog.
    const struct {
        const char *nome;
        std::function<void()> retomada;
        QString mensagem;
    } casos[] = {
        {"cancelada", [] { throw LoadingDialogCancelException(); },
         "O processo de sincronização foi cancelado.\nVocê poderá continuar utilizando o aplicativo, e se desejar "
         "ativar a sincronização novamente, pode ativá-la nas configurações. "},
        {"falha", [] { throw AppException("sem rede"); },
         "Houve um erro durante o processo de sincronização, você será redirecionado para a tela de sincronização."},
        {"concluída", [] {}, QString()},
    };
    // The day's log keeps growing through the cases, so the expected count is cumulative: 0 after
    // the cancelled one, 1 after the failure, still 1 after the completed one.
    int falhas = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        nav_.reset();
        app_.reset();
        retomada_ = c.retomada;
        retomadas_ = esperado_ = 0;
        // Armed before the start, because the dialog it has to close appears while iniciar() is
        // running.
        auto erro = fecharProximoErro();
        EXPECT_EQ(iniciar(), "/dashboard/");
        EXPECT_EQ(retomadas_, 1);
        EXPECT_EQ(esperado_, 2000) << "the cloud work starts two seconds after the dialog";
        EXPECT_EQ(*erro, c.mensagem);
        // A failure's cause goes to the log, which the dialog does not show.
        if (QString::fromUtf8(c.nome) == QStringLiteral("falha")) ++falhas;
        EXPECT_EQ(logs_do_dia::tudo().count(QStringLiteral("Falha ao retomar a carga inicial interrompida: sem rede")), falhas)
            << logs_do_dia::tudo().toStdString();
        if (c.mensagem.isEmpty()) {
            // Nobody closed a dialog: stop the watcher by showing one.
            QTimer::singleShot(0, [] { ErrorDialog::show(nullptr, "fim"); });
            waitFor([&] { return !erro->isEmpty(); });
        }
    }
}

TEST_F(EscolhaPrimeiraTela, UmaCargaInicialInterrompidaERetomadaAntesDeSeProcurarAEmpresa) {
    // The download had not brought the company yet when the program closed.
    SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE base_centralizada SET sincronizando = 1"));
    // The company is written only during the resumed load. With no company a start goes to the
    // presentation page, so reaching the dashboard proves that the look-up came after the load.
    retomada_ = [] { salvarEmpresa(); };
    EXPECT_EQ(iniciar(), "/dashboard/");
    EXPECT_EQ(retomadas_, 1);
    EXPECT_EQ(ncm_, QStringList{}) << "the company came after the load";
}

TEST_F(EscolhaPrimeiraTela, UmNovoSerialDeHardwareGeraNovaIdentidadeDaInstalacao) {
    // Uses the controller alone, with no navigator or page: load() is enough to write the
    // identity.
    PrimeirosPassosController c(servicos());
    ASSERT_TRUE(c.load());
    const AppConfigDto primeiro = *AppConfigService().getFirst();
    EXPECT_EQ(primeiro.serialHardware, "SERIAL-A");
    EXPECT_FALSE(primeiro.serialAplicativo.isEmpty());
    EXPECT_EQ(c.status.value(), "Carregando dados...");

    // The cloud registration followed it; the same computer keeps everything.
    AppConfigDto migrado = primeiro;
    // The flag is set by hand so that both outcomes can be seen: the same hardware must keep it,
    // another must clear it.
    migrado.migracaoSerialRealizada = true;
    AppConfigService().saveOrUpdate(migrado);
    ASSERT_TRUE(PrimeirosPassosController(servicos()).load());
    EXPECT_EQ(AppConfigService().getFirst()->serialAplicativo, primeiro.serialAplicativo);
    EXPECT_TRUE(AppConfigService().getFirst()->migracaoSerialRealizada);

    // From here on another computer: one load has to replace the hardware serial, draw a new
    // application serial and take back the migration flag together.
    serial_ = QStringLiteral("SERIAL-B");
    ASSERT_TRUE(PrimeirosPassosController(servicos()).load());
    const AppConfigDto movido = *AppConfigService().getFirst();
    EXPECT_EQ(movido.serialHardware, "SERIAL-B");
    EXPECT_NE(movido.serialAplicativo, primeiro.serialAplicativo);
    EXPECT_FALSE(movido.migracaoSerialRealizada);
}

// The app reads its device information before the first screen loads; a cloud
// registration later in the same run must send the new identity, not the
// other computer's.
TEST_F(EscolhaPrimeiraTela, AIdentidadeNovaChegaAsInformacoesDoDispositivoNaMesmaExecucao) {
    salvarEmpresa();
    // Leaves the identity of SERIAL-A in the file, which the app's state can then read before the
    // start page replaces it.
    ASSERT_TRUE(PrimeirosPassosController(servicos()).load());
    const QString antigo = AppConfigService().getFirst()->serialAplicativo;

    serial_ = QStringLiteral("SERIAL-B");
    EXPECT_EQ(iniciar(true), "/dashboard/");
    const QString novo = AppConfigService().getFirst()->serialAplicativo;
    // Stops here if the identity did not change, as the comparison below would then prove nothing.
    ASSERT_NE(novo, antigo);
    EXPECT_EQ(modular::Modular::get<AppController>()->deviceInfo()["serial"], novo.toStdString());
}

TEST_F(EscolhaPrimeiraTela, ArquivoDanificadoOuDeVersaoMaisNovaAbreAPaginaDeErro) {
    // The page reports the failure to the analytics service. The reports are
    // declared before the server, so that its threads stop before they go.
    std::vector<Json> relatos;
    // Guards the list of reports: the server's handler fills it on another thread while the test
    // reads it.
    std::mutex m;
    FakeHttpServer analise;
    analise.Post("/Main/Erro", [&](const httplib::Request &r, httplib::Response &res) {
        std::lock_guard<std::mutex> l(m);
        relatos.push_back(Json::parse(r.body));
        res.status = 200;
    });
    analise.start();
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", analise.base());
    os::InstallationSettings::setForTesting("ANALYTICS_API_KEY", QString(64, 'f'));
    sondril::TestFlag::overrideForTesting(false);
    // Undoes the overrides in a destructor because a failed ASSERT returns from the middle of the
    // test. Declared after the server, it also runs before the server is destroyed.
    struct Fim {
        ~Fim() {
            sondril::TestFlag::overrideForTesting(std::nullopt);
            os::InstallationSettings::setForTesting("ANALYTICS_API_URL", std::nullopt);
            os::InstallationSettings::setForTesting("ANALYTICS_API_KEY", std::nullopt);
        }
    } fim;
    salvarEmpresa();
    const QString path = SQFLiteHelper::getPath();
    // Closed first, so that no open connection works on the file while its bytes are replaced.
    SQFLiteHelper::closeDb();
    {
        // Every page after the first overwritten: the schema cannot be read.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        // SQLite's header lies in the first 4096 bytes. Keeping them leaves a file that is still
        // recognised as a database but is malformed; overwriting from 0 gives another error,
        // tested further below.
        f.seek(4096);
        f.write(QByteArray(int(size - 4096), '\x5a'));
    }
    ASSERT_EQ(iniciar(), PrimeirosPassosPage::kRotaErro);
    Guardado page = qobject_cast<ErroInicializacaoAppPage *>(nav_->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tituloLabel()->text(), "Banco de dados corrompido.");
    EXPECT_FALSE(page->detalheLabel()->text().isEmpty());
    // A damaged file offers the rebuild and the reset, but no backup of what cannot be read.
    EXPECT_NE(page->botao("restaurarBancoDados"), nullptr);
    EXPECT_NE(page->botao("redefinirDados"), nullptr);
    EXPECT_EQ(page->botao("fazerBackup"), nullptr);
    screenshot(&host_, "erro_inicializacao_db_corrompido");
    QTest::qWait(20);
    // The report travels in the background; the list is complete only once the pending sends have
    // ended.
    sondril::Api::waitForPendingForTesting();
    {
        std::lock_guard<std::mutex> l(m);
        ASSERT_EQ(relatos.size(), 1u);
        EXPECT_EQ(relatos[0]["evento"], "Erro Inicialização App");
        const std::string erro = relatos[0]["erro"];
        // The report may say more than the page: its text only has to begin with the one shown.
        EXPECT_TRUE(QString::fromStdString(erro).startsWith(page->detalheLabel()->text())) << erro;
        EXPECT_EQ(relatos[0]["detalhe"]["sincronizacao"], false);
    }

    nav_.reset();
    app_.reset();
    SQFLiteHelper::closeDb();
    QFile::remove(path);
    salvarEmpresa();
    // The file itself is whole; only its version is one above what this program knows. It is
    // raised after salvarEmpresa(), whose own access has to open the file, and the connection is
    // closed so that the start reads the version anew.
    SQFLiteHelper::getDb()->execute(QStringLiteral("PRAGMA user_version = %1").arg(SQFLiteHelper::kDatabaseVersion + 1));
    SQFLiteHelper::closeDb();
    ASSERT_EQ(iniciar(), PrimeirosPassosPage::kRotaErro);
    page = qobject_cast<ErroInicializacaoAppPage *>(nav_->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->tituloLabel()->text().contains(QStringLiteral("versão %1 do banco").arg(SQFLiteHelper::kDatabaseVersion + 1))) << page->tituloLabel()->text().toStdString();
    // The reverse of the damaged file: the data are intact, so a backup is offered and the rebuild
    // is not.
    EXPECT_NE(page->botao("fazerBackup"), nullptr);
    EXPECT_NE(page->botao("restaurarBackup"), nullptr);
    EXPECT_EQ(page->botao("restaurarBancoDados"), nullptr);
    screenshot(&host_, "erro_inicializacao_versao");
    // "Fazer Backup" opens the backup screen over the error page.
    QTest::mouseClick(page->botao("fazerBackup"), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return dynamic_cast<BackupPage *>(nav_->currentPage()) != nullptr; }));
    EXPECT_EQ(nav_->currentPath().toStdString(), "/erro_inicializacao_app/backup");
    sondril::Api::waitForPendingForTesting();  // the second report, before the server goes
}

TEST(ErroInicializacao, SoOsCodigosDeArquivoDanificadoSaoBancoCorrompido) {
    // SQLite keeps the primary code in the low byte. 267, 523 and 779 are 11 plus 1, 2 and 3 times
    // 256, so all are forms of 11 (corrupt), and 26 is "not a database". 2067 is 19 plus 8 times
    // 256, a constraint, and 10 is an I/O error: neither means a damaged file.
    const struct {
        int codigo;
        bool corrompido;
    } casos[] = {{11, true}, {267, true}, {523, true}, {779, true}, {26, true}, {2067, false}, {10, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // The text is the same for every code, "malformed" included, so only the code can decide
        // the outcome.
        const auto tratado = PrimeirosPassosController::tratarErro(
            std::make_exception_ptr(DatabaseException(c.codigo, "database disk image is malformed")));
        EXPECT_EQ(ErroInicializacaoAppPage::dbCorrompido(tratado), c.corrompido);
        EXPECT_EQ(ErroInicializacaoAppPage::titulo(tratado),
                  c.corrompido ? "Banco de dados corrompido." : "Erro no banco de dados");
        EXPECT_EQ(ErroInicializacaoAppPage::mensagem(tratado),
                  c.corrompido ? QStringLiteral("O banco de dados deste computador está danificado.")
                               : SQFLiteHelper::mensagemUsuario(DatabaseException(c.codigo, "database disk image is malformed")));
        // The detail is the user's message, a blank line and then SQLite's own words.
        EXPECT_EQ(ErroInicializacaoAppPage::detalhe(tratado),
                  ErroInicializacaoAppPage::mensagem(tratado) + "\n\nDetalhes: database disk image is malformed");
    }
    // An error that is not the database's has no second text: its message serves as both title and
    // detail.
    const auto outro = PrimeirosPassosController::tratarErro(std::make_exception_ptr(AppException("disco cheio")));
    EXPECT_EQ(ErroInicializacaoAppPage::titulo(outro), "disco cheio");
    EXPECT_EQ(ErroInicializacaoAppPage::detalhe(outro), "disco cheio");
}

// A file the program cannot open: the page says in Portuguese what kind of
// failure it is; SQLite's own text shows only under "Ver mais".
TEST_F(EscolhaPrimeiraTela, FalhaDoBancoNaPaginaEmPortuguesComOTextoDoSQLiteEmVerMais) {
    const struct {
        const char *nome;
        qint64 inicio;  // where the file is overwritten
        const char *titulo;
        const char *frase;
        const char *sqlite;
    } casos[] = {
        {"páginas perdidas", 4096, "Banco de dados corrompido.", "O banco de dados deste computador está danificado.", "malformed"},
        {"não é um banco", 0, "Banco de dados corrompido.", "O banco de dados deste computador está danificado.",
         "file is not a database"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        nav_.reset();
        app_.reset();
        SQFLiteHelper::closeDb();
        QFile::remove(SQFLiteHelper::getPath());
        salvarEmpresa();
        // salvarEmpresa() opened the new file, so it is closed again before its bytes are
        // overwritten.
        SQFLiteHelper::closeDb();
        {
            QFile f(SQFLiteHelper::getPath());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            const qint64 size = f.size();
            f.seek(c.inicio);
            // Writes exactly to the old end, so the length stays the same and only the content is
            // wrong.
            f.write(QByteArray(int(size - c.inicio), '\x5a'));
        }
        ASSERT_EQ(iniciar(), PrimeirosPassosPage::kRotaErro);
        const Guardado page = qobject_cast<ErroInicializacaoAppPage *>(nav_->currentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->tituloLabel()->text(), QString::fromUtf8(c.titulo));
        // Compared whole: before the click nothing of SQLite's text may show.
        EXPECT_EQ(page->detalheLabel()->text(), QString::fromUtf8(c.frase));
        const Guardado verMais = page->findChild<QPushButton *>(QStringLiteral("verMais"));
        ASSERT_NE(verMais, nullptr);
        QTest::mouseClick(verMais, Qt::LeftButton);
        EXPECT_TRUE(page->detalheLabel()->text().startsWith(QString::fromUtf8(c.frase)));
        EXPECT_TRUE(page->detalheLabel()->text().contains(QString::fromUtf8(c.sqlite))) << page->detalheLabel()->text().toStdString();
        EXPECT_EQ(verMais->text(), "Ver menos");
        QTest::qWait(50);  // the card laid out again
        // More than two line heights: the label has grown with its text instead of cutting it off.
        EXPECT_GT(page->detalheLabel()->height(), page->detalheLabel()->fontMetrics().lineSpacing() * 2);
        screenshot(&host_, QStringLiteral("erro_inicializacao_ver_mais_%1").arg(c.inicio));
        // The same button folds the details away and must bring back the short phrase exactly.
        QTest::mouseClick(verMais, Qt::LeftButton);
        EXPECT_EQ(page->detalheLabel()->text(), QString::fromUtf8(c.frase));
    }
}

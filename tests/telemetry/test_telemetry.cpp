/*
 * Runs usage events, error reports and pending transactions against a local HTTP server and checks
 * what arrives, what is held back and what reaches the log files. The fixture supplies the server,
 * the analytics settings and a company, and single tests override one of these to provoke a
 * failure. Events go out in the background, so tests wait for pending sends before they look at
 * requests or logs. Pending transactions instead give their outcome as a return value. The last
 * test reads device data from a temporary directory tree and uses no server.
 */
#include "app/shared/api/quelto_api.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/api/urls.h"
#include "app/shared/services/coleta_dados_util.h"
#include "app/shared/services/coleta_erros_util.h"
#include "app/shared/utils/logger.h"
#include "libs/sondril/src/coleta_dados.h"
#include "libs/sondril/src/linux_device.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace {

// Settings, test flag and RemoteContext are process-wide, so each test starts from the values set
// here. The server's answer follows `status`, which a test may change between calls.
class TelemetryTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.Post("/Main/(Inserir|Erro)", [this](const httplib::Request &, httplib::Response &res) {
            res.status = status;
        });
        fake.start();
        os::InstallationSettings::setForTesting("ANALYTICS_API_URL", fake.base());
        os::InstallationSettings::setForTesting("ANALYTICS_API_KEY", QString(64, 'f'));
        sondril::TestFlag::overrideForTesting(false);
        // The third field, 987, is what events carry as "idCliente" unless the caller gives
        // another customer.
        RemoteContext::instance().dadosEmpresa = [] { return DadosEmpresaRemoto{"Loja", "1", 987, ""}; };
    }
    void TearDown() override {
        // Pending sends must end first: they may still use the server, which is destroyed after
        // TearDown, and the flag and context reset below.
        sondril::Api::waitForPendingForTesting();
        sondril::TestFlag::overrideForTesting(std::nullopt);
        RemoteContext::instance() = RemoteContext();
    }

    ScopedBaseDir base;
    FakeHttpServer fake;
    // Atomic because the server's handler reads it while the test's own thread may write it.
    std::atomic<int> status{200};
};

// Returns the names in document order. ordered_json keeps insertion order, so comparing the list
// checks the order of the fields as well as their presence.
QStringList keys(const Json &j) {
    QStringList k;
    for (auto it = j.begin(); it != j.end(); ++it) k << QString::fromStdString(it.key());
    return k;
}

}  // namespace

TEST_F(TelemetryTest, UsageEventArrivesWithBodyAndHeaders) {
    ColetaDadosUtil::consultaDFe(3);
    sondril::Api::waitForPendingForTesting();
    auto requests = fake.waitFor(1);
    ASSERT_EQ(requests.size(), 1u);
    const auto &r = requests[0];
    EXPECT_EQ(r.path, "/Main/Inserir");
    EXPECT_EQ(r.header("accept"), "*");
    EXPECT_EQ(r.header("Chave"), std::string(64, 'f'));
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    Json body = Json::parse(r.body);
    EXPECT_EQ(keys(body), QStringList({"versaoProduto", "serialDispositivo", "modeloDispositivo", "sistemaOperacional",
                                       "versaoSistemaOperacional", "evento", "idCliente", "produto", "detalhe"}));
    EXPECT_EQ(body["versaoProduto"], os::appVersion().toStdString());
    EXPECT_EQ(body["evento"], "Consulta DFe");
    EXPECT_EQ(body["idCliente"], "987");
    EXPECT_EQ(body["produto"], "Quelto Vendas");
    // Nobody logged in: the operator keys are there, null.
    EXPECT_EQ(body["detalhe"].dump(), R"({"nome":"Zantrel","usuario":null,"funcaoUsuario":null,"quantidadeNotas":3})");
}

TEST_F(TelemetryTest, PrinterEventTakesTheGivenCustomerAndEntryFigures) {
    ColetaDadosUtil::ImpressoraEvento impressora;
    impressora.nome = "Elgin";
    // The explicit customer takes the place of the fixture's 987 in this event.
    ColetaDadosUtil::impressoraConfig(impressora, QStringLiteral("555"));
    ColetaDadosUtil::EntradaEvento entrada;
    entrada.quantidadeItens = 2;
    // The mean is 30.005 / 2 = 15.0025, which arrives as 15.0 after rounding.
    entrada.margens = {10.0, 20.005};
    entrada.idEntrada = "e1";
    ColetaDadosUtil::finalizacaoEntrada(entrada);
    sondril::Api::waitForPendingForTesting();
    auto requests = fake.waitFor(2);
    ASSERT_EQ(requests.size(), 2u);
    for (const auto &r : requests) {
        Json body = Json::parse(r.body);
        // The two events are told apart by name, since either may arrive first.
        if (body["evento"] == "Impressora") {
            EXPECT_EQ(body["idCliente"], "555");
            EXPECT_EQ(body["detalhe"]["impressora"]["nome"], "Elgin");
            EXPECT_TRUE(body["detalhe"].contains("gaveta"));
        } else {
            EXPECT_EQ(body["evento"], "Entrada");
            EXPECT_EQ(body["detalhe"]["mediaMargem"], 15.0);
            EXPECT_TRUE(body["detalhe"]["idNotaFiscal"].is_null());
        }
    }
}

TEST_F(TelemetryTest, ErrorReportArrivesWithErrorFields) {
    // With no company source the report is still sent, and its customer becomes "0".
    RemoteContext::instance().dadosEmpresa = {};
    RemoteContext::instance().operador = [] { return std::optional<OperadorRemoto>({"ana", "Administrador"}); };
    ColetaErrosUtil::enviaErroInicializacao("123", "a@b.c", "Falhou", true, QStringLiteral("#0 main"));
    sondril::Api::waitForPendingForTesting();
    auto requests = fake.waitFor(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/Main/Erro");
    Json body = Json::parse(requests[0].body);
    EXPECT_EQ(body["idCliente"], "0");
    EXPECT_EQ(body["evento"], "Erro Inicialização App");
    EXPECT_EQ(body["erro"], "Falhou");
    EXPECT_EQ(body["notificar"], false);
    EXPECT_EQ(body["stackTrace"], "#0 main");
    EXPECT_EQ(body["detalhe"].dump(),
              R"({"nome":"Zantrel","usuario":"ana","funcaoUsuario":"Administrador","cpfCnpj":"123","email":"a@b.c","sincronizacao":true})");
}

TEST_F(TelemetryTest, NothingLeavesUnderTheTestFlag) {
    qputenv("ZANTREL_TEST", "1");  // as in every test run
    // Drops the fixture's override so that the flag is taken from the environment again. The
    // assertion after it matters: with the flag off, an empty request list would prove nothing
    // about it.
    sondril::TestFlag::overrideForTesting(std::nullopt);
    ASSERT_TRUE(sondril::TestFlag::isSet());
    ColetaDadosUtil::realizouLogin();
    ColetaErrosUtil::manifestacaoDfe(999, "chave", 210200);
    sondril::Api::waitForPendingForTesting();
    EXPECT_FALSE(ColetaErrosUtil::enviarTransacoesPendentes({Json{{"id", 1}}}));  // not sent: keep them
    EXPECT_TRUE(fake.requests().empty());
}

TEST_F(TelemetryTest, PendingTransactionsAreConfirmedOnlyWhenAccepted) {
    // An empty list counts as confirmed without any request being made.
    EXPECT_TRUE(ColetaErrosUtil::enviarTransacoesPendentes({}));
    EXPECT_TRUE(fake.requests().empty());

    status = 500;
    // The result depends on the server's answer, so a 500 leaves the transactions unconfirmed. The
    // call returns only once the outcome is known, which is why no wait is needed here or before
    // reading the last request.
    EXPECT_FALSE(ColetaErrosUtil::enviarTransacoesPendentes({Json{{"nsu", "1"}}}));
    status = 200;
    EXPECT_TRUE(ColetaErrosUtil::enviarTransacoesPendentes({Json{{"nsu", "1"}}, Json{{"nsu", "2"}}}));
    Json body = Json::parse(fake.requests().back().body);
    EXPECT_EQ(body["detalhe"]["transacoes"].size(), 2u);

    // Nothing listens on this port, so the connection itself fails; that must give false just as
    // an error status does.
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
    EXPECT_FALSE(ColetaErrosUtil::enviarTransacoesPendentes({Json{{"nsu", "3"}}}));
}

TEST_F(TelemetryTest, FailedSendingOnlyReachesTheMessageFile) {
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
    ColetaDadosUtil::menuFiscalPAFNFCe("Registros do PAF");
    sondril::Api::waitForPendingForTesting();
    QDir logs(Logger::loadLogsPath());
    QStringList files = logs.entryList({"*message*"}, QDir::Files);
    // The failed send leaves one message file with content, and no file ending in "-log.txt".
    ASSERT_EQ(files.size(), 1);
    QFile f(logs.filePath(files[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().isEmpty());
    EXPECT_TRUE(logs.entryList({"*-log.txt"}, QDir::Files).isEmpty());
}

// The program tries its remote services by itself: at start, after each sale,
// when a token runs out. One the installation leaves unset is written to the
// day's log once, however often it is tried and whoever notes the failure.
TEST_F(TelemetryTest, AnUnsetServiceIsLoggedOnceHoweverOftenItIsTried) {
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", QString());
    FakeHttpServer contas;
    // Answering 403 to GET requests makes the stored token count as refused, which forces a
    // renewal that needs the missing secret.
    contas.Get(".*", [](const httplib::Request &, httplib::Response &res) { res.status = 403; });
    contas.start();
    os::InstallationSettings::setForTesting("QUELTO_API_URL", contas.base());
    os::InstallationSettings::setForTesting("QUELTO_API_SECRET", QString());
    RemoteContext::instance().tokenApi = [] { return std::optional<std::optional<QString>>(QStringLiteral("vencido")); };
    QueltoApi::resetTokenForTesting();
    ColetaDadosUtil::realizouLogin();
    for (int venda = 0; venda < 3; ++venda) {
        ColetaDadosUtil::consultaDFe(venda);
        sondril::Api::waitForPendingForTesting();
        // The token is refused, the secret to renew it is missing; the caller
        // notes the failure as the start-up checks do.
        try {
            // Forgetting the token on each pass makes the renewal fail three times instead of
            // once, so the count of 1 below really tests the repetition.
            QueltoApi::resetTokenForTesting();
            QueltoApi::get();
            ADD_FAILURE() << "no secret, no token";
        } catch (const std::exception &e) {
            // The exception must be recognisable as a missing setting that is already logged, so
            // that a caller who catches it does not write it again.
            EXPECT_TRUE(urls::naoConfiguradoRegistrado(std::current_exception())) << e.what();
        }
    }
    QString tudo;
    QDir logs(Logger::loadLogsPath());
    // Reads every log file together, so a second entry is found even if it went to another file.
    // The statistics address was needed four times, once for the login and three times in the
    // loop, yet appears once.
    for (const QString &nome : logs.entryList(QDir::Files)) {
        QFile f(logs.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        tudo += QString::fromUtf8(f.readAll());
    }
    EXPECT_EQ(tudo.count(QStringLiteral("Endereço do serviço de estatísticas não configurado")), 1) << tudo.toStdString();
    EXPECT_EQ(tudo.count(QStringLiteral("Segredo do serviço de contas não configurado")), 1) << tudo.toStdString();
    EXPECT_TRUE(fake.requests().empty());
}

TEST(LinuxDevice, SerialFallsBackAndNeverThrows) {
    QTemporaryDir root;
    // Creates the parent directories first, because QFile does not. The file is closed when `f`
    // goes out of scope, so its text is on disk before the next read.
    auto write = [&](const QString &rel, const QByteArray &text) {
        QDir().mkpath(QFileInfo(root.filePath(rel)).path());
        QFile f(root.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    sondril::LinuxDevice::setRootForTesting(root.path());
    EXPECT_EQ(sondril::LinuxDevice::serial(), "");  // nothing readable: empty, no failure
    EXPECT_EQ(sondril::LinuxDevice::memoryMegabytes(), 0);
    // Sources are added from the least to the most preferred, so each new one must win over those
    // already there. The trailing newline is not part of the serial.
    write("etc/machine-id", "abc123\n");
    EXPECT_EQ(sondril::LinuxDevice::serial(), "abc123");
    // A file holding only a newline counts as missing, so the search moves on to product_serial.
    write("sys/class/dmi/id/product_uuid", "\n");
    write("sys/class/dmi/id/product_serial", "SN-42\n");
    EXPECT_EQ(sondril::LinuxDevice::serial(), "SN-42");
    write("sys/class/dmi/id/product_uuid", "4C4C4544-0042\n");
    EXPECT_EQ(sondril::LinuxDevice::serial(), "4C4C4544-0042");
    write("proc/cpuinfo", "processor\t: 0\nmodel name\t: Intel(R) Core(TM) i5\n");
    write("proc/meminfo", "MemTotal:       16384000 kB\n");
    EXPECT_EQ(sondril::LinuxDevice::processor(), "Intel(R) Core(TM) i5");
    // The file gives kB: 16384000 / 1024 = 16000.
    EXPECT_EQ(sondril::LinuxDevice::memoryMegabytes(), 16000);
    // The root is static and outlives this test, while the temporary directory is deleted at its
    // end.
    sondril::LinuxDevice::setRootForTesting(QString());
}

// The start-up checks of the dashboard page against fakes, and the new
// certificate against a local fake of the account service.
#include "app/modules/dashboard/dialogs/dashboard_dialogs.h"
#include "app/shared/api/quelto_api.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/components/dialogs/app_updating_dialog.h"
#include "libs/kordan/src/exceptions/connection_exception.h"
#include "tests/api/fake_http_server.h"
#include "tests/dashboard/dashboard_fixture.h"
#include "tests/support/guardado.h"

#include "platform/os/installation_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <QKeyEvent>

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace {

// Joins gtest's life cycle to DashboardFixture, which supplies the page's surroundings: the fakes
// a test changes (nfe, autoUpdate, certificadoApi) and `reg`, where the dialogs and errors the
// page asks for are recorded instead of shown. A test sets the fakes, calls a check on the page
// and compares what `reg` holds.
class VerificacoesDashboard : public ::testing::Test, public DashboardFixture {
protected:
    void SetUp() override { page = criarPagina(std::make_shared<ServicoVazio>()); }
    // Without a `vencimento` the record has no certificate at all, yet it still carries uuid-1.
    // The tests about a new certificate rely on that uuid being the stored one.
    NfeConfigDto nfeCom(std::optional<QDateTime> vencimento, bool habilitada = true) {
        NfeConfigDto n;
        n.isNfcHabilitada = habilitada;
        if (vencimento) {
            CertificadoDigitalDto c;
            c.vencimento = vencimento;
            n.certificadoDigital = c;
        }
        n.uuidCertificadoDigital = QStringLiteral("uuid-1");
        return n;
    }
    // Set again by a test that builds a second page; otherwise it stays the one from SetUp.
    DashboardPage *page = nullptr;
};

}  // namespace

// The time in contingency is counted in whole days and the dialog needs at least two: 47 hours is
// still one day and opens nothing, 48 hours gives "2 dias". Offline mode must be on as well.
TEST_F(VerificacoesDashboard, ContingencyDialogFromTwoWholeDays) {
    struct Caso {
        qint64 horas;
        bool offline;
        // Empty means that no dialog may open, not that one opens with an empty text.
        QString esperado;
    };
    const Caso casos[] = {
        {24, true, {}},
        {47, true, {}},
        {48, true, QStringLiteral("A emissão da NFC-e está em contingência offline a 2 dias.")},
        {72, false, {}},  // offline mode off, even with a start time
    };
    for (const Caso &c : casos) {
        // `reg` accumulates, so a dialog from the previous case would otherwise be counted in this
        // one.
        reg.contingencias.clear();
        auto n = nfeCom(std::nullopt);
        // The start is set back from the fixture's clock, not the system's, which keeps the 47 and
        // 48 hour cases exact: 48 * 3600 = 172800 seconds.
        n.dataHoraEntradaEmContingencia = fx.agora.addSecs(-c.horas * 3600);
        nfe->record = n;
        app->setModoOffline(c.offline);
        page->verificarContingencia();
        EXPECT_EQ(reg.contingencias, c.esperado.isEmpty() ? QStringList() : QStringList{c.esperado}) << c.horas;
    }
}

// The confirm button acts on the state of the box: ticked, it leaves the contingency as it is;
// cleared, it returns the emission type to normal, drops the start time and turns offline mode
// off.
TEST_F(VerificacoesDashboard, ContingencyDialogConfirmedWithTheBoxClearedGoesBackToNormal) {
    auto n = nfeCom(std::nullopt);
    n.tipoEmissaoNfce = EnumTipoEmissaoNfce::contingencia;
    n.dataHoraEntradaEmContingencia = fx.agora.addDays(-3);
    nfe->record = n;
    app->setModoOffline(true);
    auto &c = *controllers.controller;
    // The dialog is given the controller, so the controller's record has to match the one in the
    // fake store before the dialog is built.
    c.nfeConfigDto = n;
    {
        // Confined to its own block so that this dialog is gone before the next one is built on
        // the same controller.
        AvisoDiasEmContingenciaDialog d(c, QStringLiteral("msg"));
        d.findChild<QPushButton *>(QStringLiteral("btn confirmar contingencia"))->click();  // box still ticked
        EXPECT_EQ(nfe->record->tipoEmissaoNfce, EnumTipoEmissaoNfce::contingencia);
        EXPECT_TRUE(app->modoOffline.value());
    }
    AvisoDiasEmContingenciaDialog d(c, QStringLiteral("msg"));
    auto *box = d.findChild<QCheckBox *>(QStringLiteral("checkbox contingencia"));
    ASSERT_TRUE(box);
    // Three days before the fixture's clock is 07/03/2027, so that clock stands at 10/03/2027; a
    // change to it also changes this text and the due date expected in CertificateValidity.
    EXPECT_TRUE(d.findChild<QLabel *>(QStringLiteral("contingencia desde"))->text().startsWith(QStringLiteral("Em contingência desde 07/03/2027")));
    box->setChecked(false);
    d.findChild<QPushButton *>(QStringLiteral("btn confirmar contingencia"))->click();
    // Read from the store, not from the controller, to prove that the change was saved.
    EXPECT_EQ(nfe->record->tipoEmissaoNfce, EnumTipoEmissaoNfce::normal);
    EXPECT_FALSE(nfe->record->dataHoraEntradaEmContingencia);
    EXPECT_FALSE(app->modoOffline.value());
    // "IGNORAR" ticks the box again for the next time.
    AvisoDiasEmContingenciaDialog outro(c, QStringLiteral("msg"));
    outro.findChild<QPushButton *>(QStringLiteral("btn ignorar contingencia"))->click();
    EXPECT_TRUE(c.isContingencia.value());
}

// The warning starts below 30 whole days, an expired certificate has its own text, and a disabled
// NFC-e silences both.
TEST_F(VerificacoesDashboard, CertificateValidity) {
    struct Caso {
        std::optional<QDateTime> vencimento;
        bool habilitada;
        QString esperado;
    };
    // From 10/03/2027, 29 days lead to 08/04 and the 23 hours more cross midnight, hence
    // 09/04/2027 in the text. That is still 29 whole days, so it warns; exactly 30 days does not.
    // One minute past the due time is already expired.
    const Caso casos[] = {
        {fx.agora.addDays(29).addSecs(23 * 3600), true, QStringLiteral("O certificado digital irá vencer em 09/04/2027.")},
        {fx.agora.addDays(30), true, {}},
        {fx.agora.addSecs(-60), true, QStringLiteral("Certificado digital está vencido.")},
        {fx.agora.addSecs(-60), false, {}},  // NFC-e disabled
    };
    for (const Caso &c : casos) {
        reg.certificadosVencidos.clear();
        nfe->record = nfeCom(c.vencimento, c.habilitada);
        page->verificarValidadeCertificado();
        EXPECT_EQ(reg.certificadosVencidos, c.esperado.isEmpty() ? QStringList() : QStringList{c.esperado});
    }
}

// The version last shown is kept in the app configuration, and that is what stops the second call
// from opening the notes again.
TEST_F(VerificacoesDashboard, ReleaseNotesOncePerVersion) {
    novidades = Json{{"versao", os::appVersion().toStdString()}, {"data", "1 de Janeiro de 2027"}, {"melhorias", Json::array()},
                     {"correcoes", Json::array()}};
    // An older version is stored first, so the current one counts as not shown yet. This comes
    // before criarApp() so that the new app starts with it in place.
    salvarConfigApp([](AppConfigDto &a) { a.ultimoHistoricoVersoesExibido = QStringLiteral("0.0.1"); });
    app = criarApp();
    app->carregarNovidadesVersao();
    ASSERT_TRUE(app->novidadesVersao());
    // The page from SetUp was built with the earlier app; a second one is needed for the notes
    // just loaded, and `page` must then be pointed at it.
    criarPagina(std::make_shared<ServicoVazio>());
    page = static_cast<DashboardPage *>(manager->page());
    page->verificarReleaseNotes();
    // The repeated call is the point of the test: `reg.releaseNotes` must still hold a single
    // entry.
    page->verificarReleaseNotes();
    EXPECT_EQ(reg.releaseNotes, QStringList{os::appVersion()});
    EXPECT_EQ(configApp().ultimoHistoricoVersoesExibido, std::optional<QString>(os::appVersion()));
}

// With `hasToUpdate` off nothing opens. With it on, the dialog opens once and the minimum version,
// 20.0.0 in the fixture, is written to the configuration.
TEST_F(VerificacoesDashboard, MinimumVersionStoresTheMinimumAndOpensTheDialog) {
    auto &c = *controllers.controller;
    c.hasToUpdate = false;
    page->verificaVersaoMinima();
    EXPECT_EQ(reg.versaoMinima, 0);
    c.hasToUpdate = true;
    page->verificaVersaoMinima();
    EXPECT_EQ(reg.versaoMinima, 1);
    EXPECT_EQ(configApp().versaoMinima, std::optional<QString>("20.0.0"));
}

// Tries the ways out of a QDialog: the Escape key, reject() and close(). The update button runs
// the callback and also leaves the dialog open, so the user stays held until the update itself
// takes over.
TEST_F(VerificacoesDashboard, TheMinimumVersionDialogCannotBeClosed) {
    int atualizacoes = 0;
    VersaoMinimaDialog d([&] { ++atualizacoes; });
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    d.reject();
    d.close();
    EXPECT_TRUE(d.isVisible());
    auto *botao = d.findChild<QPushButton *>(QStringLiteral("btn atualizar versao minima"));
    ASSERT_TRUE(botao);
    botao->click();
    EXPECT_EQ(atualizacoes, 1);
    EXPECT_TRUE(d.isVisible());
    // Looks the button up by its object name; a null result means that no cancel button exists.
    EXPECT_FALSE(d.findChild<QPushButton *>(QStringLiteral("cancelar")));
}

// Each check is given something to report: a certificate expired a minute ago, five days of
// contingency, a pending update, and uuid-2 in the cloud against the stored uuid-1. A check that
// is skipped or run twice then shows in the counts.
TEST_F(VerificacoesDashboard, StartSequenceRunsTheChecksOnceAfterTheLoad) {
    auto n = nfeCom(fx.agora.addSecs(-60));
    n.dataHoraEntradaEmContingencia = fx.agora.addDays(-5);
    nfe->record = n;
    app->setModoOffline(true);
    autoUpdate.has = true;
    certificadoApi->ultimo = CertificadoDigitalApiLatestContract{7, std::nullopt, QStringLiteral("uuid-2")};
    page->iniciar();
    // The second call must not start another sequence.
    page->iniciar();
    ASSERT_TRUE(ui_teste::waitFor([&] { return reg.certificadoDisponivel == 1 && !reg.certificadosVencidos.isEmpty() &&
                                               !reg.contingencias.isEmpty() && reg.versaoMinima == 1; }));
    // Waits past the checks' delay once more, since a duplicate run would only appear after it.
    // Without this the counts below could pass too early.
    QTest::qWait(DashboardPage::kAtrasoVerificacoes + 100);
    EXPECT_EQ(reg.contingencias.size(), 1);
    EXPECT_EQ(reg.certificadosVencidos, QStringList{QStringLiteral("Certificado digital está vencido.")});
    EXPECT_EQ(certificadoApi->pedidos, 1);
    // A screen opened from the dashboard closes: everything reloads, no check runs again.
    manager->toRoute(QStringLiteral("/produto/"));
    // Runs the close callback of the route opened last, as if the user had left the product
    // screen.
    reg.fecharRotas.back()();
    QTest::qWait(DashboardPage::kAtrasoVerificacoes + 100);
    EXPECT_EQ(reg.versaoMinima, 1);
    EXPECT_EQ(certificadoApi->pedidos, 1);
}

// The cloud certificate is announced only when its uuid differs from the stored one, and a failed
// request ends as an error message.
TEST_F(VerificacoesDashboard, NewCertificateCheckAndItsFailure) {
    nfe->record = nfeCom(std::nullopt);
    certificadoApi->ultimo = CertificadoDigitalApiLatestContract{7, std::nullopt, QStringLiteral("uuid-1")};
    page->verificarNovoCertificado();
    ASSERT_TRUE(ui_teste::waitFor([&] { return certificadoApi->pedidos == 1; }));
    // The request is counted before its answer has been handled, so a wrongly opened dialog needs
    // a moment to show up.
    QTest::qWait(50);
    EXPECT_EQ(reg.certificadoDisponivel, 0);  // same uuid
    certificadoApi->falhar = true;
    page->verificarNovoCertificado();
    ASSERT_TRUE(ui_teste::waitFor([&] { return !reg.erros.isEmpty(); }));
    // Exact equality also proves that the first, successful check reported no error.
    EXPECT_EQ(reg.erros, QStringList{QStringLiteral("Sem comunicação com a internet.")});
}

// ---- the certificate update against a local fake of the account service -----------

class CertificadoNoServico : public VerificacoesDashboard {
protected:
    // The base set-up comes first, because the controller below is built from its `app` and `nfe`.
    // The routes are added before the server starts, and its address is read only afterwards.
    void SetUp() override {
        VerificacoesDashboard::SetUp();
        // Answers with whatever `latest` holds when the request arrives, so a test can change the
        // string after SetUp. The cnpj sent is kept for checking.
        fake.Post("/public/api/v1/certificado_digital/latest", [this](const httplib::Request &req, httplib::Response &res) {
            cnpjs.push_back(Json::parse(req.body).value("cnpj", ""));
            res.set_content(latest, "application/json");
        });
        // The 7 in the path is the id that `latest` announces; the two must change together.
        fake.Post("/public/api/v1/certificado_digital/7", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(certificado, "application/json");
        });
        fake.start();
        os::InstallationSettings::setForTesting("QUELTO_API_URL", fake.base() + "public/api/");
        os::InstallationSettings::setForTesting("QUELTO_API_SECRET", QString(32, QLatin1Char('b')));
        auto &c = RemoteContext::instance();
        c.dadosEmpresa = [] { return DadosEmpresaRemoto{"Bar do Zé", "12345678000195", 1, ""}; };
        c.idDispositivo = [] { return QStringLiteral("disp-1"); };
        c.tokenApi = []() -> std::optional<std::optional<QString>> { return std::optional<QString>(QStringLiteral("tok")); };
        // The token is held statically, so one left by an earlier test must not be used against
        // this server.
        QueltoApi::resetTokenForTesting();
        auto api = std::make_shared<CertificadoDigitalApiService>();
        // The certificate reader: the service's file opens with its own password only.
        real = std::make_shared<CertificadoDigitalDisponivelController>(
            app, nfe, api, [](const QByteArray &arquivo, const QString &senha) -> ostrel::Certificate {
                // The wrong password in the last test of this group ends here, and the exception
                // has to reach the update before anything is stored.
                if (arquivo != "PFX-bytes" || senha != QStringLiteral("1234")) throw AppException(QStringLiteral("BAD_PASSWORD"));
                return ostrel::Certificate(arquivo, senha, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
            });
        nfe->record = nfeCom(std::nullopt);
        // Old values that differ from the service's answer, so a successful update is seen to
        // replace them.
        nfe->record->idCsc = 1;
        nfe->record->csc = QStringLiteral("csc-antigo");
    }
    // The remote context, the token and the settings outlive the test object; left set, they would
    // point later tests at a server that is gone.
    void TearDown() override {
        RemoteContext::instance() = RemoteContext();
        QueltoApi::resetTokenForTesting();
        os::InstallationSettings::setForTesting("QUELTO_API_URL", std::nullopt);
        os::InstallationSettings::setForTesting("QUELTO_API_SECRET", std::nullopt);
    }
    // Runs one whole update and turns its outcome into text: empty for success, the exception's
    // message for an AppException. Other exceptions pass through and fail the test. Each call
    // sends its requests again.
    QString falha() {
        try {
            real->atualizarCertificadoDigitalFromApi();
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }
    FakeHttpServer fake;
    std::vector<std::string> cnpjs;
    std::string latest = R"({"id":7,"data_hora":"2027-03-01T10:00:00","uuid":"uuid-2"})";
    // `id_csc` comes as text here and is stored as a number: "2" becomes 2.
    std::string certificado = R"({"nome":"BAR DO ZE LTDA","vencimento":"2028-03-01T10:00:00","senha":"1234","id_csc":"2",)"
                              R"("csc":"csc-novo","uuid":"uuid-2","certificado_digital":"UEZYLWJ5dGVz"})";
    std::shared_ptr<CertificadoDigitalDisponivelController> real;
};

// Follows the two requests, the latest id and then the certificate under that id, to the stored
// record. The CSC pair and the uuid must be replaced along with the file, its password and its due
// date.
TEST_F(CertificadoNoServico, UpdateStoresTheNewCertificate) {
    EXPECT_EQ(falha(), QString());
    EXPECT_EQ(cnpjs, (std::vector<std::string>{"12345678000195"}));
    const auto &n = *nfe->record;
    EXPECT_EQ(n.uuidCertificadoDigital, std::optional<QString>("uuid-2"));
    EXPECT_EQ(n.idCsc, std::optional<int>(2));
    EXPECT_EQ(n.csc, std::optional<QString>("csc-novo"));
    ASSERT_TRUE(n.certificadoDigital);
    EXPECT_EQ(n.certificadoDigital->senha, std::optional<QString>("1234"));
    EXPECT_EQ(n.certificadoDigital->sujeito, std::optional<QString>("BAR DO ZE LTDA"));
    EXPECT_EQ(n.certificadoDigital->certificadoDigitalArquivo, std::optional<QByteArray>("PFX-bytes"));
    EXPECT_EQ(n.certificadoDigital->vencimento->date(), QDate(2028, 3, 1));
}

// Goes through the refusals in turn. Since none of them stores anything, the record still has
// uuid-1 when the later cases compare against it.
TEST_F(CertificadoNoServico, NothingToUpdateFailsAndStoresNothing) {
    const auto antes = nfe->record;
    certificado = "{}";  // the service no longer answers the certificate
    EXPECT_EQ(falha(), QStringLiteral("Não foi possível obter o novo certificado digital."));
    EXPECT_EQ(nfe->record, antes);
    latest = R"({"id":7,"uuid":"uuid-1"})";  // the stored one is the newest
    EXPECT_EQ(falha(), QStringLiteral("Nenhum certificado digital novo disponível."));
    latest = "{}";
    EXPECT_EQ(falha(), QStringLiteral("Nenhum certificado digital novo disponível."));
    nfe->record->isNfcHabilitada = false;
    // Copied after the flag is changed, because the comparison with `antes` would now differ by
    // that flag alone.
    const auto desabilitada = nfe->record;
    EXPECT_FALSE(falha().isEmpty());
    EXPECT_EQ(nfe->record, desabilitada);
}

TEST_F(CertificadoNoServico, ACertificateThatDoesNotOpenWithItsPasswordKeepsTheOldOne) {
    const auto antes = nfe->record;
    certificado = R"({"nome":"BAR DO ZE LTDA","vencimento":"2028-03-01T10:00:00","senha":"errada","id_csc":"2",)"
                  R"("csc":"csc-novo","uuid":"uuid-2","certificado_digital":"UEZYLWJ5dGVz"})";
    // The falha() after << is evaluated only if the expectation fails, so a passing test runs one
    // update.
    EXPECT_TRUE(falha().startsWith(QStringLiteral("O certificado digital da nuvem não pôde ser aberto"))) << falha().toStdString();
    EXPECT_EQ(nfe->record, antes);
}

// ---- update control and download --------------------------------------------------

TEST_F(VerificacoesDashboard, UpdateControlFollowsTheFlagAndTheWindow) {
    // Wider than tall, which selects the button with text; the icon is for a window narrower than
    // tall.
    manager->resize(1000, 700);
    manager->show();
    page->iniciar();
    ASSERT_TRUE(ui_teste::waitFor([&] { return !controllers.controller->loading.value(); }));
    const Guardado texto = manager->findChild<QPushButton *>(QStringLiteral("btnAtualizacaoDisponivel"));
    const Guardado icone = manager->findChild<QToolButton *>(QStringLiteral("iconeAtualizacaoDisponivel"));
    ASSERT_TRUE(texto && icone);
    // isHidden() reports the control's own state, whereas isVisible() would also depend on its
    // parents.
    EXPECT_TRUE(texto->isHidden() && icone->isHidden());
    // The expectations follow without a wait, so the control has to react to this assignment at
    // once.
    controllers.controller->updateAvailable = true;
    EXPECT_FALSE(texto->isHidden());
    EXPECT_TRUE(icone->isHidden());
    manager->resize(480, 700);  // narrower than tall
    QTest::qWait(20);
    EXPECT_TRUE(texto->isHidden());
    EXPECT_FALSE(icone->isHidden());
}

// Two failures by two entries: update() replaces the connection error's text with its own, while
// redirecionaParaStore() shows the exception's message as it is.
TEST_F(VerificacoesDashboard, DownloadFailuresAreShownAndTheProgressDialogCloses) {
    QString versaoPerguntada;
    // Stands in for the question to the user: notes the version offered and answers yes.
    DashboardDialogos::atual().atualizacaoDisponivel = [&](QWidget *, const QString &v) {
        versaoPerguntada = v;
        return true;
    };
    autoUpdate.latest = QStringLiteral("17.2.0");
    std::atomic<int> progresso{0};
    autoUpdate.aoAtualizar = [&](std::function<void(const UpdateProgress &)> p) -> QString {
        p(UpdateProgress{0.5, 100, 50});
        // Reached only if reporting the progress returned normally, so the 1 expected below shows
        // that the failure came after a progress report.
        ++progresso;
        throw ConnectionException(QStringLiteral("Erro de conexão durante o download da atualização, tente novamente."));
    };
    page->update();
    ASSERT_TRUE(ui_teste::waitFor([&] { return !reg.erros.isEmpty(); }));
    EXPECT_EQ(versaoPerguntada, QStringLiteral("17.2.0"));
    EXPECT_EQ(progresso, 1);
    EXPECT_EQ(reg.erros, QStringList{QStringLiteral("Erro ao realizar o download da atualização, tente novamente.")});
    QTest::qWait(20);
    // The cast gives null for other windows, which makes the condition false without touching
    // them.
    for (QWidget *w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<AppUpdatingDialog *>(w) && w->isVisible());

    autoUpdate.aoAtualizar = [](std::function<void(const UpdateProgress &)>) -> QString {
        throw AppException(QStringLiteral("Response error: Not Found"));
    };
    // Without this the next wait would end at once on the earlier error.
    reg.erros.clear();
    page->redirecionaParaStore();
    ASSERT_TRUE(ui_teste::waitFor([&] { return !reg.erros.isEmpty(); }));
    EXPECT_EQ(reg.erros, QStringList{QStringLiteral("Response error: Not Found")});
}

// "Atualização disponível": the question naming the latest version, the
// history opened over it, and a failing download whose progress dialog
// closes only after its error was read; with a stand-in plug-in, then with
// the real one against a local HTTPS version service and a signed installer.
#include "app/modules/configuracoes/configuracoes_atualizacao.h"
#include "app/modules/configuracoes/configuracoes_controller.h"
#include "app/modules/release_notes/release_note.h"
#include "app/modules/release_notes/release_notes_controller.h"
#include "app/modules/release_notes/release_notes_page.h"
#include "app/shared/components/dialogs/app_updating_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/plugins/auto_update/auto_update_plugin_linux.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"
#include "tests/api/fake_https.h"
#include "tests/configuracoes/shots.h"
#include "tests/update/servico_versoes_fake.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Offers an optional update whose download fails halfway, so the error path runs with no network
// and no installer file.
class PluginFake : public AutoUpdatePlugin {
public:
    QString latestVersionAvailable() override { return QStringLiteral("16.5.0"); }
    std::optional<QString> minimumVersionNeeded() override { return std::nullopt; }
    bool needUpdate() override { return true; }
    bool hasToUpdate() override { return false; }
    QString update(std::function<void(const UpdateProgress &)> onProgress) override {
        ++downloads;
        // Progress is reported once before the failure, with figures that agree: 100 is half of
        // 200.
        onProgress({0.5, 200, 100});
        // The test expects this exact text in mostrarErro, so the message has to pass through
        // unchanged.
        throw AppException(QStringLiteral("Falha ao baixar o instalador."));
    }
    QString downloadFileName() override { return QStringLiteral("zantrel.run"); }
    QString pathDownload() override { return QStringLiteral("/tmp"); }
    // Atomic, so the test can read it whichever thread runs update().
    std::atomic<int> downloads{0};
};

// Looks through the top-level windows because the code under test hands out no pointer to its
// dialogs. A closed dialog that still awaits deletion is passed over by the visibility check. The
// caller doesn't own the result.
DefaultDialog *dialogoVisivel(const QString &nome) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<DefaultDialog *>(w); d && d->isVisible() && d->objectName() == nome) return d;
    return nullptr;
}

// Searches by type, as the progress dialog isn't one of those dialogoVisivel finds by name.
bool progressoAberto() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<AppUpdatingDialog *>(w) && w->isVisible()) return true;
    return false;
}

// Runs `acao` once the named dialog shows, from whatever event loop is running then.
void quandoAbrir(const QString &nome, std::function<void(DefaultDialog *)> acao) {
    // A modal dialog may hold its caller in a nested event loop, where the test's next line can't
    // run but a timer still fires. Call this before the step that opens the dialog.
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, nome, acao] {
        auto *d = dialogoVisivel(nome);
        if (!d) return;
        // Stopped before the action runs: the action may open another modal dialog, and the timer
        // would go on firing in that loop and press the same buttons again.
        t->stop();
        // Deleting the timer at once would destroy the lambda that is running. Qt holds the
        // deferred deletion back until control returns to this event loop, so `acao` outlives any
        // loop it starts.
        t->deleteLater();
        acao(d);
    });
    t->start();
}

void esperar(const std::function<bool()> &pronto) {
    // Gives up after 5 seconds and doesn't say so; the caller checks its own condition afterwards.
    // Events run meanwhile, so timers and queued results get through.
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// "Atualização disponível" pressed over `tela`; true once the download ended.
bool atualizarAteOFim(ConfiguracoesAtualizacao &a, QWidget *tela) {
    bool terminou = false;
    // Connected before onUpdate, so an end that comes while onUpdate is still running isn't
    // missed.
    QObject::connect(&a, &ConfiguracoesAtualizacao::terminado, [&terminou] { terminou = true; });
    a.onUpdate(tela);
    esperar([&terminou] { return terminou; });
    return terminou;
}

// The controller can't be built without a service, but the test that uses this one needs it only
// to open the version history.
class ServicoResumoVazio : public IConfiguracoesService {
public:
    ConfiguracoesResumoDto getResumo() const override { return {}; }
};

TEST(ConfiguracoesAtualizacao, CancelHistoryAndAFailingDownload) {
    PluginFake plugin;
    int historicos = 0;
    QWidget tela;
    tela.show();
    ConfiguracoesAtualizacao a(plugin, [&historicos](QWidget *) { ++historicos; });

    // Cancel: nothing further.
    QString texto;
    // Set up before perguntar, which returns only once the question was answered.
    quandoAbrir(QStringLiteral("dialog atualizacao disponivel"), [&texto](DefaultDialog *d) {
        // The separator keeps the texts of two labels from running together into a match that
        // neither contains.
        for (auto *l : d->findChildren<QLabel *>()) texto += l->text() + QLatin1Char('|');
        d->reject();
    });
    // No history is opened in this round, so the single count expected further down comes from the
    // second question.
    EXPECT_FALSE(ConfiguracoesAtualizacao::perguntar(&tela, plugin.latestVersionAvailable(), [&historicos](auto) { ++historicos; }));
    EXPECT_TRUE(texto.contains(QStringLiteral("Atualizar para a versão 16.5.0?"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Atualização disponível")));

    // The history over the question, which stays open; then "ATUALIZAR" starts
    // the download, whose failure is shown while the progress dialog is still up.
    bool abertoNoErro = false;
    QString erro;
    // Replaces the error dialog, which would wait for an "OK", and notes whether the progress
    // dialog is up at the moment the error is reported.
    a.mostrarErro = [&](QWidget *, const QString &m) {
        erro = m;
        abertoNoErro = progressoAberto();
    };
    bool aindaAberto = false;
    quandoAbrir(QStringLiteral("dialog atualizacao disponivel"), [&aindaAberto](DefaultDialog *d) {
        // click() returns only after the history callback has run, so the next line sees whether
        // the question survived it.
        d->findChild<QPushButton *>(QStringLiteral("btn historico"))->click();
        aindaAberto = d->isVisible();
        d->findChild<QPushButton *>(QStringLiteral("btn atualizar"))->click();
    });
    EXPECT_TRUE(atualizarAteOFim(a, &tela));
    EXPECT_EQ(historicos, 1);
    EXPECT_TRUE(aindaAberto);
    // One download over both rounds, so the cancelled question started none.
    EXPECT_EQ(plugin.downloads.load(), 1);
    EXPECT_EQ(erro, QStringLiteral("Falha ao baixar o instalador."));
    EXPECT_TRUE(abertoNoErro);
    // Lets whatever is still queued for the closing of the progress dialog run before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(progressoAberto());
}

// Holds a single version, which is why the history test expects exactly one ReleaseNoteWidget.
const char *kHistorico = R"([
  {"versao": "99.0.0", "data": "1 de Janeiro de 2027", "melhorias": [{"texto": "Melhoria da versão nova"}], "correcoes": []}
])";

// The real plug-in against a local HTTPS version service that offers 99.0.0
// and serves an installer signed with a key pair made here; the history
// comes from the same server.
class AtualizacaoServicoTest : public ::testing::Test {
protected:
    // The order matters: the routes are in place before the server starts, and the addresses are
    // set only afterwards, from the running server's base().
    void SetUp() override {
        https = std::make_unique<FakeHttps>();
        versoes.rotas(*https->server, "#!/bin/sh\nexit 0\n");
        https->server->Get("/historico/api/Item/historico/1", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(kHistorico, "application/json");
        });
        https->server->start();
        versoes.configurar(https->base());
        // The history's address ends in "historico/", so its requests arrive under the route
        // registered above.
        os::InstallationSettings::setForTesting(ReleaseNotesController::kUrlSetting, https->base() + "historico/");
        // Records the path in place of running the installer, so a test can read the file that
        // would have been started.
        plugin().setStarterForTesting([this](const QString &path) {
            iniciado = path;
            return true;
        });
        tela.resize(900, 700);
        tela.show();
    }
    void TearDown() override {
        // The server stops first, so no request is answered while the addresses are being taken
        // back; nullopt removes the override.
        https->server->stop();
        versoes.limpar();
        os::InstallationSettings::setForTesting(ReleaseNotesController::kUrlSetting, std::nullopt);
    }
    static AutoUpdatePluginLinux &plugin() { return ServicoVersoesFake::plugin(); }
    // The path must match exactly; each comparison adds 1 or 0.
    int pedidos(const std::string &path) {
        int n = 0;
        for (const auto &r : https->server->requests()) n += r.path == path;
        return n;
    }
    // Compared before and after a test and not expected to be empty, since an earlier test may
    // have left its own directory.
    QStringList sobras() { return QDir(os::Paths::tempDir()).entryList({"atualizacao-*"}, QDir::Dirs); }

    // Declared before the server and so destroyed after it, as the server answers with the routes
    // this object registered.
    ServicoVersoesFake versoes;
    std::unique_ptr<FakeHttps> https;
    // Empty for as long as no installer was started.
    QString iniciado;
    QWidget tela;
};

TEST_F(AtualizacaoServicoTest, CancelAsksNothingFurther) {
    ConfiguracoesAtualizacao a(plugin(), [](QWidget *) {});
    QString texto;
    bool respondido = false;
    quandoAbrir(QStringLiteral("dialog atualizacao disponivel"), [&](DefaultDialog *d) {
        for (auto *l : d->findChildren<QLabel *>()) texto += l->text() + QLatin1Char('|');
        d->grab().save(shot("atualizacao_disponivel.png"));
        d->findChild<QPushButton *>(QStringLiteral("btn cancelar"))->click();
        // Set last, so the wait below ends only after the texts were read and the button pressed.
        respondido = true;
    });
    a.onUpdate(&tela);
    esperar([&respondido] { return respondido; });
    ASSERT_TRUE(respondido);
    // Time for an unwanted download to start, so that the zero count of installer requests means
    // something.
    QTest::qWait(200);
    EXPECT_TRUE(texto.contains(QStringLiteral("Atualizar para a versão 99.0.0?"))) << texto.toStdString();
    EXPECT_EQ(pedidos("/public/api/v1/version/app"), 1);
    EXPECT_EQ(pedidos("/files/setup.sh"), 0);
    EXPECT_FALSE(progressoAberto());
    EXPECT_TRUE(iniciado.isEmpty());
}

// The history opens in a window above the question, which is still the
// modal one underneath when the history closes; "ATUALIZAR" then downloads,
// verifies and starts the signed installer, and the progress dialog closes.
TEST_F(AtualizacaoServicoTest, HistoryOverTheQuestionThenTheSignedInstallerStarts) {
    ConfiguracoesController controller(std::make_shared<ServicoResumoVazio>());
    // The question is passed on as the parent, which puts the history window above it; a window
    // beneath a modal question couldn't be used.
    ConfiguracoesAtualizacao a(plugin(), [&controller](QWidget *sobre) { controller.historicoVersoes({}, sobre); });
    // Turns null by itself when the window is deleted, which the check after the update relies on.
    QPointer<QDialog> janela;
    bool acimaDaPergunta = false, notas = false, perguntaNoFim = false;
    quandoAbrir(QStringLiteral("dialog atualizacao disponivel"), [&](Guardado<DefaultDialog> d) {
        // The click on "btn historico" doesn't return until the history window closes, so a second
        // timer has to be running by then to examine and close it.
        auto *t = new QTimer;
        t->setInterval(20);
        // `t` and `d` belong to the outer callback and are copied; the rest are the test's own
        // locals, taken by reference.
        QObject::connect(t, &QTimer::timeout, [&, t, d] {
            const Guardado w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Until the history window opens, the active modal is the question itself; the name
            // check makes the timer try again.
            if (!w || w->objectName() != QStringLiteral("janelaHistoricoVersoes")) return;
            t->stop();
            t->deleteLater();
            janela = w;
            acimaDaPergunta = w->parentWidget() == d && d->isVisible();
            const Guardado page = w->findChild<ReleaseNotesPage *>();
            // The notes come over HTTPS, so this waits up to 5 seconds inside the callback. The
            // null check comes first and the count last, once loading is over.
            notas = page && QTest::qWaitFor([page] { return !page->carregando(); }, 5000) &&
                    page->findChildren<ReleaseNoteWidget *>().size() == 1;
            w->grab().save(shot("atualizacao_historico.png"));
            // Ends the history window's loop, which lets the click below return.
            w->reject();
        });
        t->start();
        d->findChild<QPushButton *>(QStringLiteral("btn historico"))->click();
        // Read after the history closed: the question must be visible and once more the active
        // modal, or "ATUALIZAR" couldn't be pressed by a user.
        perguntaNoFim = d->isVisible() && QApplication::activeModalWidget() == d;
        d->findChild<QPushButton *>(QStringLiteral("btn atualizar"))->click();
    });
    ASSERT_TRUE(atualizarAteOFim(a, &tela));
    EXPECT_TRUE(janela.isNull()) << "the history window is gone once closed";
    EXPECT_TRUE(acimaDaPergunta);
    EXPECT_TRUE(notas);
    EXPECT_TRUE(perguntaNoFim);
    EXPECT_EQ(pedidos("/historico/api/Item/historico/1"), 1);
    // Without a path there is no file to read, so the test stops here.
    ASSERT_FALSE(iniciado.isEmpty());
    // The started file has the very bytes of the installer offered, so it passed through download
    // and verification unchanged.
    EXPECT_EQ(ServicoVersoesFake::ler(iniciado), versoes.instalador);
    QCoreApplication::processEvents();
    EXPECT_FALSE(progressoAberto());
}

// An installer changed on the way fails its signature: the error shows over
// the still open progress dialog, which closes only once "OK" was pressed.
TEST_F(AtualizacaoServicoTest, AFailingDownloadClosesTheProgressDialogAfterTheError) {
    // Changes one byte near the end and leaves the length alone, so a check of the size wouldn't
    // notice it.
    versoes.servido[versoes.servido.size() - 2] = 'X';
    const QStringList antes = sobras();
    ConfiguracoesAtualizacao a(plugin(), [](QWidget *) {});
    // Two watchers wait at once, each for its own dialog name; the one for the error keeps polling
    // through the question and the download.
    quandoAbrir(QStringLiteral("dialog atualizacao disponivel"),
                [](DefaultDialog *d) { d->findChild<QPushButton *>(QStringLiteral("btn atualizar"))->click(); });
    bool sobreOProgresso = false, progressoAntesDoOk = false;
    QString mensagem;
    quandoAbrir(QStringLiteral("dialog error"), [&](DefaultDialog *d) {
        sobreOProgresso = qobject_cast<AppUpdatingDialog *>(d->parentWidget()) != nullptr;
        // Read before "OK" is pressed, as the progress dialog is allowed to close from then on.
        progressoAntesDoOk = progressoAberto();
        if (auto *l = d->findChild<QLabel *>(QStringLiteral("error message"))) mensagem = l->text();
        d->grab().save(shot("atualizacao_erro.png"));
        d->findChild<QPushButton *>(QStringLiteral("BtnOkErrorDialog"))->click();
    });
    ASSERT_TRUE(atualizarAteOFim(a, &tela));
    EXPECT_TRUE(sobreOProgresso);
    EXPECT_TRUE(progressoAntesDoOk);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("assinatura válida"))) << mensagem.toStdString();
    QCoreApplication::processEvents();
    EXPECT_FALSE(progressoAberto());
    // The starter was never called, so the failed signature stopped the update before the
    // installer could start.
    EXPECT_TRUE(iniciado.isEmpty());
    EXPECT_EQ(sobras(), antes) << "the rejected installer is deleted";
}

}  // namespace

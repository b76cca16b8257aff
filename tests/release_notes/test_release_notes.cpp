// Release notes: the records, the history fetched from a local fake
// version-history service, the history page and the what's-new dialog.
#include "app/modules/release_notes/release_notes_page.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Two notes the tests address by index. The first nests entries three deep, has an improvement
// with children but no "texto", and carries an "outra" key that reading must tolerate; it has no
// corrections. The second has only corrections. Adding a note or a section here changes the counts
// expected further down.
const char *kHistorico = R"([
  {"versao": "16.3.0", "data": "26 de Maio de 2025",
   "melhorias": [{"texto": "Integração com a balança", "itens": [{"texto": "Nível dois", "itens": [{"texto": "Nível três"}]}]},
                 {"itens": [{"texto": "Filho de entrada sem texto"}]}],
   "outra": 1},
  {"versao": "16.2.0", "data": "2 de Abril de 2025",
   "correcoes": [{"texto": "Correção um"}, {"texto": "Correção dois"}]}
])";

// One note whose first improvement holds `niveis` entries, each inside the one before.
std::string itensAninhados(int niveis) {
    // Built by plain repetition, so the helper itself doesn't recurse at any depth. Each level
    // opens an object and its list, and each "]}" closes one pair; the final "]}]" closes the
    // improvements, the note and the history. For 1 level the result is [{"versao": "1", "data":
    // "x", "melhorias": [{"texto": "n", "itens": []}]}].
    std::string s = R"([{"versao": "1", "data": "x", "melhorias": [)";
    for (int i = 0; i < niveis; ++i) s += R"({"texto": "n", "itens": [)";
    for (int i = 0; i < niveis; ++i) s += "]}";
    return s + "]}]";
}

// Images go below the working directory, so where they land depends on where the test program is
// started; an image of the same name is replaced.
QString screenshot(QWidget *w, const QString &name) {
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    w->grab().save(path);
    return path;
}

TEST(ReleaseNote, ReadsNestedEntriesAndRefusesWhatIsNotANote) {
    const auto json = nlohmann::ordered_json::parse(kHistorico);
    const ReleaseNote a = ReleaseNote::fromJson(json[0]);
    EXPECT_EQ(a.versao, QStringLiteral("16.3.0"));
    ASSERT_EQ(a.melhorias.size(), 2u);
    // A section whose key is absent from the JSON reads as an empty list, not as an error.
    EXPECT_TRUE(a.correcoes.empty());
    EXPECT_EQ(a.melhorias[0].itens[0].itens[0].texto, QStringLiteral("Nível três"));
    // The text of an entry is optional: one that has only children is kept with no text instead of
    // being refused.
    EXPECT_FALSE(a.melhorias[1].texto);
    EXPECT_EQ(ReleaseNote::fromJson(json[1]).correcoes.size(), 2u);

    // In order: no version, a version that is a number, a section that is an object instead of a
    // list, an entry that is a bare string, and a note that is an array. All must surface as the
    // JSON library's base exception, which covers missing keys as well as wrong types.
    for (const char *ruim : {R"({"data": "x"})", R"({"versao": 16, "data": "x"})", R"({"versao": "1", "data": "x", "melhorias": {}})",
                             R"({"versao": "1", "data": "x", "correcoes": ["texto"]})", R"([1])"})
        EXPECT_THROW(ReleaseNote::fromJson(nlohmann::ordered_json::parse(ruim)), nlohmann::json::exception) << ruim;

    const ReleaseNote embutida = NovidadesDaVersao::releaseNote();
    EXPECT_EQ(embutida.versao, QStringLiteral("16.3.0"));
    ASSERT_EQ(embutida.melhorias.size(), 1u);
    // The built-in note packs its single improvement into one text of three lines; the last one is
    // the configuration hint.
    EXPECT_EQ(embutida.melhorias[0].texto->split('\n').size(), 3);
    EXPECT_TRUE(embutida.melhorias[0].texto->split('\n').last().startsWith(QStringLiteral("Obs.: Para configurar, acesse Configurações > ")));
}

// The service's answers that give a history and those that give none.
TEST(ReleaseNotesController, FetchAgainstAFakeVersionHistoryService) {
    FakeHttpServer server;
    // The handler below captures both variables by reference, so the loop can change the answer of
    // the one registered route before each fetch.
    int status = 200;
    std::string body = kHistorico;
    server.Get("/api/Item/historico/1", [&](const httplib::Request &, httplib::Response &res) {
        res.status = status;
        // An HTTP 204 answer carries no body, so none is set for it.
        if (status != 204) res.set_content(body, "application/json");
    });
    server.start();
    ReleaseNotesController controller(server.base());
    struct Caso {
        int status;
        std::string body;
        size_t notas;
    };
    // Each case gives the status, the body and the number of notes expected. A 500 counts as no
    // history even when its body is a valid one. One bad note empties the whole answer: the list
    // with a good note and one lacking its version gives 0, not 1. The two nested cases bracket
    // the depth limit: 200 levels are read, 50,000 are not.
    const std::vector<Caso> casos{
        {200, kHistorico, 2},
        {200, "[]", 0},
        {200, "null", 0},
        {204, "", 0},
        {500, kHistorico, 0},
        {200, "{\"versao\": ", 0},
        {200, R"([{"versao": "1", "data": "x"}, {"data": "sem versão"}])", 0},
        // Entries inside entries, 50,000 deep (about 1.2 MB): read recursively, it would overflow the stack.
        {200, itensAninhados(50000), 0},
        {200, itensAninhados(200), 1},
    };
    for (const auto &c : casos) {
        status = c.status;
        body = c.body;
        // The start of the body is enough to recognise the case in a failure; printing it whole
        // would dump more than a megabyte for the deepest one.
        EXPECT_EQ(controller.fetch().size(), c.notas) << c.status << " " << c.body.substr(0, 80);
    }
    const auto pedidos = server.requests();
    // This has to be an assertion that stops the test, because front() on an empty list is
    // undefined.
    ASSERT_FALSE(pedidos.empty());
    EXPECT_FALSE(pedidos.front().hasHeader("Authorization"));
    // With nothing listening on the port, the fetch still answers an empty list instead of
    // throwing.
    EXPECT_TRUE(ReleaseNotesController(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())).fetch().empty());
}

// Left edge, in root's coordinates, of the first "texto" label showing exactly this text. The
// answer -1 means no such label and stays distinct from 0, which is a real position when there is
// no header.
int recuo(QWidget *root, const QString &texto) {
    for (auto *l : root->findChildren<QLabel *>(QStringLiteral("texto")))
        if (l->text() == texto) return l->mapTo(root, QPoint(0, 0)).x();
    return -1;
}

TEST(ReleaseNoteWidget, HeaderSectionsAndIndentation) {
    const auto json = nlohmann::ordered_json::parse(kHistorico);
    ReleaseNoteWidget comCabecalho(ReleaseNote::fromJson(json[0]), true);
    comCabecalho.resize(500, 400);
    comCabecalho.show();
    // Positions are only meaningful once the layout has run, so the event loop gets a moment after
    // show().
    QTest::qWait(20);
    EXPECT_EQ(comCabecalho.findChildren<QLabel *>(QStringLiteral("versao")).size(), 1);
    QStringList secoes;
    for (auto *l : comCabecalho.findChildren<QLabel *>(QStringLiteral("secao"))) secoes << l->text();
    // The first note has no corrections, and an empty section must not leave a title behind.
    EXPECT_EQ(secoes, QStringList{QStringLiteral("Melhorias")});
    const int um = recuo(&comCabecalho, QStringLiteral("Integração com a balança"));
    EXPECT_EQ(um, ReleaseNoteWidget::kIndent);
    EXPECT_EQ(recuo(&comCabecalho, QStringLiteral("Nível dois")), um + ReleaseNoteWidget::kIndent);
    // Each level adds one kIndent, so the three nested entries sit at 1, 2 and 3 times kIndent
    // from the left edge.
    EXPECT_EQ(recuo(&comCabecalho, QStringLiteral("Nível três")), um + 2 * ReleaseNoteWidget::kIndent);
    // An entry without text still gets a label, an empty one, placed at the indentation of its own
    // level.
    EXPECT_EQ(recuo(&comCabecalho, QString()), um);

    ReleaseNoteWidget semCabecalho(ReleaseNote::fromJson(json[1]), false);
    semCabecalho.resize(500, 200);
    semCabecalho.show();
    QTest::qWait(20);
    EXPECT_TRUE(semCabecalho.findChildren<QLabel *>(QStringLiteral("versao")).isEmpty());
    EXPECT_TRUE(semCabecalho.findChildren<QLabel *>(QStringLiteral("secao")).isEmpty());
    // Without a header the first level loses its indentation too, so it starts at 0 where the
    // other widget has kIndent.
    EXPECT_EQ(recuo(&semCabecalho, QStringLiteral("Correção um")), 0);
}

TEST(ReleaseNotesPage, ShowsTheHistoryOrTheEmptyState) {
    FakeHttpServer server;
    int status = 200;
    server.Get("/api/Item/historico/1", [&](const httplib::Request &, httplib::Response &res) {
        res.status = status;
        res.set_content(kHistorico, "application/json");
    });
    server.start();
    {
        // The page lives in its own block so that it is destroyed before the status changes for
        // the second one.
        ReleaseNotesPage page(std::make_shared<ReleaseNotesController>(server.base()));
        page.resize(700, 600);
        page.show();
        // The page loads asynchronously; counting notes before loading ends would find none.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.carregando(); }, 5000));
        QTest::qWait(30);
        EXPECT_EQ(page.findChildren<ReleaseNoteWidget *>().size(), 2);
        screenshot(&page, QStringLiteral("release_notes_page"));
    }
    // The route goes on sending the valid history, so only the status can be what brings up the
    // empty state.
    status = 500;
    ReleaseNotesPage vazia(std::make_shared<ReleaseNotesController>(server.base()));
    vazia.resize(700, 600);
    vazia.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vazia.carregando(); }, 5000));
    auto empties = vazia.findChildren<NenhumRegistroWidget *>();
    ASSERT_EQ(empties.size(), 1);
    EXPECT_EQ(empties.first()->text(), QStringLiteral("Não foi possível carregar as novidades da versão."));
    screenshot(&vazia, QStringLiteral("release_notes_page_vazia"));
}

// "VER HISTÓRICO COMPLETO" opens the history above the dialog, which is
// still open when the history closes; "OK" closes it.
TEST(ReleaseNoteWidget, WhatsNewDialogOpensTheHistoryAndClosesOnOk) {
    FakeHttpServer server;
    server.Get("/api/Item/historico/1", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content(kHistorico, "application/json");
    });
    server.start();
    // The dialog is given no address, so the history it opens must find the fake server through
    // this setting, which has to be in place before the dialog is shown.
    os::InstallationSettings::setForTesting(ReleaseNotesController::kUrlSetting, server.base());
    QWidget host;
    host.resize(900, 700);
    host.show();
    // An ASSERT inside a timer callback leaves only that callback, not the test. These flags,
    // checked at the end, show that the steps really ran to their last part.
    bool historicoVisto = false, fechado = false;
    // The show() call at the end blocks in the dialog's event loop, so the steps are queued
    // beforehand and run inside it.
    QTimer::singleShot(100, [&] {
        const Guardado dialog = qobject_cast<DefaultDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->options().title.value_or(QString()), QStringLiteral("Novidades da versão 16.3.0"));
        // The version is already in the dialog's title, so the note within is shown without its
        // header.
        EXPECT_TRUE(dialog->findChildren<QLabel *>(QStringLiteral("versao")).isEmpty());
        screenshot(dialog, QStringLiteral("novidades_da_versao_dialog"));
        // Queued before the click below, so that it runs while the history window is open. The
        // dialog is captured by copy because it is a local of the enclosing callback.
        QTimer::singleShot(100, [&, dialog] {
            const Guardado janela = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // The active modal window must be a different one, which shows that the history opened
            // on top and did not replace the dialog.
            ASSERT_TRUE(janela && janela != dialog);
            const Guardado page = janela->findChild<ReleaseNotesPage *>();
            ASSERT_TRUE(page);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !page->carregando(); }, 5000));
            EXPECT_EQ(page->findChildren<ReleaseNoteWidget *>().size(), 2);
            EXPECT_TRUE(dialog->isVisible());
            historicoVisto = true;
            janela->reject();
            // The delay lets the history window finish closing, so that the dialog is the active
            // modal window again when it is checked.
            QTimer::singleShot(50, [&, dialog] {
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_EQ(QApplication::activeModalWidget(), dialog);
                auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btn ok dialog novidades da versao"));
                ASSERT_TRUE(ok);
                fechado = true;
                ok->click();
            });
        });
        auto *historico = dialog->findChild<QPushButton *>(QStringLiteral("btn ver historico completo"));
        ASSERT_TRUE(historico);
        historico->click();
    });
    ReleaseNoteWidget::show(&host, NovidadesDaVersao::releaseNote());
    EXPECT_TRUE(historicoVisto);
    EXPECT_TRUE(fechado);
    // Removes the override, so that later tests in the same program don't ask a server that is
    // gone.
    os::InstallationSettings::setForTesting(ReleaseNotesController::kUrlSetting, std::nullopt);
}

}  // namespace

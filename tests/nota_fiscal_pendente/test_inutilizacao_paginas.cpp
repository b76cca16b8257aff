// The number-voiding screens driven by clicks and keys, mounted as the
// settings mount them, against the local tax authority.
#include "app/modules/nota_fiscal_inutilizacao/nota_fiscal_inutilizacao_module.h"
#include "app/modules/nota_fiscal_inutilizacao/pages/busca/nota_fiscal_inutilizacao_busca_page.h"
#include "app/modules/nota_fiscal_inutilizacao/pages/cadastro/nota_fiscal_inutilizacao_cadastro_page.h"
#include "app/modules/nota_fiscal_inutilizacao/pages/nao_utilizadas/nota_fiscal_inutilizacao_numeracoes_nao_utilizadas_page.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/list/default_list.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/utils/shared_utils.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/components/dialog_driver.h"
#include "tests/fiscal/nota_fiscal_fixture.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/window_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using testing_ui::waitFor;

// The pictures are for looking at: no assertion compares them, so a changed layout shows up in the
// output folder and not as a failed case.
void foto(QWidget *w, const QString &nome) {
    w->grab().save(pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

// Chooses an entry the way a user does. In Qt, setCurrentIndex raises currentIndexChanged but not
// activated, which is kept for user action, so the second signal is sent by hand; without it a
// page that listens to activated would not notice the choice.
void escolherNoCombo(DropDownButtonWidget *d, int i) {
    d->combo()->setCurrentIndex(i);
    emit d->combo()->activated(i);
}

// Joins the text of the labels at any depth below the dialog, with a bar after each one. The
// callers look for a fragment with contains(), so the order of the labels does not matter.
QString textoDoDialogo(QWidget *m) {
    QString t;
    for (auto *l : m->findChildren<QLabel *>()) t += l->text() + QStringLiteral("|");
    return t;
}

// Puts the voiding module one level below its parent. Raiz mounts this module at /configuracoes,
// which is how the pushed paths come to start with /configuracoes/nota_fiscal_inutilizacao.
struct Configuracoes : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.module(QStringLiteral("/nota_fiscal_inutilizacao"), std::make_shared<NotaFiscalInutilizacaoModule>());
    }
};

// Mounts the real module in a small application around the fixture's own services. The window
// starts narrow, 420 by 800, where the finder keeps its filters in a drawer; the cases about the
// wide layout resize it before they push a page.
class Paginas : public NotaFiscalFixture {
public:
    void SetUp() override {
        NotaFiscalFixture::SetUp();
        // Created before the application, because Raiz reads this member when it binds the service
        // interfaces.
        configService = std::make_shared<NfeConfigService>(configRepo);
        struct Raiz : modular::Module {
            Paginas *t;
            explicit Raiz(Paginas *t) : t(t) {}
            void binds(modular::Binds &b) override {
                // The pages get the very object the cases hold, so a row saved by a click can be
                // read back through inutilizacao without going through the screen.
                b.instance<NotaFiscalInutilizacaoService, INotaFiscalInutilizacaoService>(t->inutilizacao);
                b.instance<NfeConfigService, INfeConfigService>(t->configService);
            }
            void routes(modular::RouteTable &r) override {
                // A blank start page. It lies under whatever a case pushes, so a page that closes
                // itself has somewhere to return to, and the path "/" then tells that it has
                // closed.
                r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
                r.module(QStringLiteral("/configuracoes"), std::make_shared<Configuracoes>());
            }
        };
        app = std::make_unique<modular::ModularApp>(std::make_shared<Raiz>(this));
        host = std::make_unique<QStackedWidget>();
        host->resize(420, 800);
        // Comes after the application, whose root it takes, and after the stack, of which it gets
        // a plain pointer.
        nav = std::make_unique<modular::Navigator>(host.get(), app->root(), modular::Modular::injector());
        nav->navigate(QStringLiteral("/"));
        host->show();
        // The case before may have clicked its last button a moment ago: the
        // guard against a repeated press is open again before this one clicks.
        ASSERT_TRUE(waitFor([] { return !performActionPending(); }));
    }
    // Takes things down against the order of SetUp: the navigator goes before the stack and the
    // application it was built on, and the base fixture's services go last, since the pages use
    // them until they are destroyed.
    void TearDown() override {
        nav.reset();
        host.reset();
        app.reset();
        NotaFiscalFixture::TearDown();
    }
    // Hides the base's nota(), which is why the call inside is qualified. The base one builds the
    // note; this one also marks it authorised and saves it, so that its number counts as used.
    void nota(int numero) {
        NotaFiscalDto n = NotaFiscalFixture::nota(numero);
        n.situacao = EnumSituacaoNotaFiscal::autorizada;
        notas->save(n);
    }

    // Declared in the order of creation, so plain destruction would also run from the navigator
    // back to the service.
    std::shared_ptr<NfeConfigService> configService;
    std::unique_ptr<modular::ModularApp> app;
    std::unique_ptr<QStackedWidget> host;
    std::unique_ptr<modular::Navigator> nav;
};

// The whole path of a voiding: empty list, form, finder, back to the form, save, list with the new
// range. The six notes leave the gaps 52, 54 and 55 between 50 and 58, and 54 is the one picked.
TEST_F(Paginas, PickAnUnusedNumberVoidItAndSeeItAtTheTop) {
    for (int n : {50, 51, 53, 56, 57, 58}) nota(n);
    nav->push(QStringLiteral("/configuracoes/nota_fiscal_inutilizacao/"));
    const Guardado lista = qobject_cast<NotaFiscalInutilizacaoBuscaPage *>(nav->currentPage());
    ASSERT_TRUE(lista);
    // The list fills after the push returns, so the case waits for the settled empty state before
    // it takes the picture and clicks on.
    ASSERT_TRUE(waitFor([&] { return lista->lista()->bodyState() == DefaultList::BodyState::empty; }));
    foto(host.get(), QStringLiteral("inutilizacao_lista_vazia"));

    lista->findChild<QPushButton *>(QStringLiteral("FAB"))->click();
    const Guardado form = qobject_cast<NotaFiscalInutilizacaoCadastroPage *>(nav->currentPage());
    ASSERT_TRUE(form);
    ASSERT_TRUE(waitFor([&] { return form->serie()->text() == QStringLiteral("1"); }));
    EXPECT_EQ(form->modelo()->value(), QVariant());

    // The finder, opened from the app bar, answers the number picked.
    bool escolhido = false;
    // Queued before the click on buscarButton, because that click returns only after the finder
    // has answered: the lambda runs in the event loop turning inside the click. An ASSERT in here
    // leaves just the lambda, so escolhido, still false, is what stops the case afterwards.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(waitFor([&] { return qobject_cast<NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage *>(nav->currentPage()); }));
        const Guardado finder = qobject_cast<NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage *>(nav->currentPage());
        ASSERT_TRUE(waitFor([&] { return finder->drawerAberto(); }));
        // "Filtrar" without a model is refused under the field.
        finder->filtros()->filtrarButton()->click();
        EXPECT_TRUE(finder->controller().numeracoes.value().empty());
        escolherNoCombo(finder->modelo(), 1);  // NFC-e
        // 50 is the lowest number issued for the chosen model, so the search starts there and the
        // numbers 1 to 49 are not offered.
        EXPECT_EQ(finder->considerarTexto()->text(), QString::fromUtf8("Considerar a partir da nota Nº 50 (1ª nota emitida)."));
        foto(host.get(), QStringLiteral("inutilizacao_busca_filtros"));
        finder->filtros()->filtrarButton()->click();
        // A search that succeeds closes the drawer, which makes the closing the sign that the
        // results can be read.
        ASSERT_TRUE(waitFor([&] { return !finder->drawerAberto(); }));
        // From 50 to 58 the notes use 50, 51, 53, 56, 57 and 58, which leaves 52, 54 and 55,
        // listed in rising order.
        ASSERT_EQ(finder->lista()->count(), 3);
        EXPECT_EQ(finder->lista()->item(0)->text(), QStringLiteral("52"));
        foto(host.get(), QStringLiteral("inutilizacao_busca_resultado"));
        escolhido = true;
        // Row 0 holds 52 and row 1 holds 54. The flag is set ahead of the signal, since the choice
        // ends the finder's part.
        emit finder->lista()->itemClicked(finder->lista()->item(1));  // 54
    });
    form->buscarButton()->click();
    ASSERT_TRUE(escolhido);
    ASSERT_EQ(nav->currentPage(), form);
    // One number picked becomes a range of one: it fills both ends of the form, along with the
    // model, whose value for NFC-e is 65.
    EXPECT_EQ(form->inicial()->text(), QStringLiteral("54"));
    EXPECT_EQ(form->final()->text(), QStringLiteral("54"));
    EXPECT_EQ(form->modelo()->value().toInt(), 65);

    // A short justification is refused by the form itself.
    QTest::keyClicks(form->justificativa()->edit(), QStringLiteral("curta"));
    // "curta" has 5 characters of the 15 required. The refusal is written under the field and
    // saveProcedure answers false, so no dialog has to be closed here.
    EXPECT_FALSE(form->scaffold()->saveProcedure());
    EXPECT_EQ(form->justificativa()->erro(), QString::fromUtf8("Deve conter no mínimo 15 caracteres."));
    // Qt gives keyboard focus to a widget only within the active window, so the window is
    // activated before the field asks for focus.
    QApplication::setActiveWindow(host.get());
    form->justificativa()->edit()->setFocus();
    // Typed after the text already there: 5 characters plus 20 make the 25 that the counter shows,
    // and the joined sentence is what the stored record is compared with below.
    QTest::keyClicks(form->justificativa()->edit(), QStringLiteral(" demais para o fisco"));
    EXPECT_EQ(form->justificativa()->contador()->text(), QString::fromUtf8("Nº de caracteres: 25"));
    foto(host.get(), QStringLiteral("inutilizacao_formulario_estreito"));
    host->resize(1000, 700);
    // Lets the event loop deliver the resize and lay the form out again before the picture is
    // taken.
    QTest::qWait(20);
    foto(host.get(), QStringLiteral("inutilizacao_formulario_largo"));

    ASSERT_TRUE(form->scaffold()->saveProcedure());
    // The same list page that opened the form comes back, not a new one, so its records must have
    // been refreshed by the save.
    ASSERT_TRUE(waitFor([&] { return nav->currentPage() == lista; }));
    ASSERT_EQ(lista->lista()->shownRecords().size(), 1);
    const auto *d = dynamic_cast<const NotaFiscalInutilizacaoDto *>(lista->lista()->shownRecords()[0].get());
    // The title names the model, the series and both ends of the range, even when they are equal
    // as they are here.
    EXPECT_EQ(NotaFiscalInutilizacaoBuscaPage::item(lista->lista()->shownRecords()[0]).title,
              QString::fromUtf8("NFC-e - série 1 - faixa Nº 54 até 54"));
    EXPECT_EQ(d->justificativa, QStringLiteral("curta demais para o fisco"));
    EXPECT_EQ(inutilizacao->getAll().size(), 1u);
    EXPECT_EQ(problemas(), "");
    foto(host.get(), QStringLiteral("inutilizacao_lista_nova"));
}

// A refusal by the authority must leave the user where the data was typed: the reason in a dialog,
// the form still open with its values, and no row stored.
TEST_F(Paginas, ARejectionKeepsTheUserOnTheFormWithTheReason) {
    // Queued before anything is sent and used for one request. Its cStat and xMotivo are the
    // source of the "563: " text the dialog is searched for.
    fake.responderUmaVez("NFeInutilizacao4",
                         R"(<retInutNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><infInut><tpAmb>2</tpAmb><verAplic>T</verAplic><cStat>563</cStat><xMotivo>Rejeição: Já existe pedido de inutilização com a mesma faixa de inutilização</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto></infInut></retInutNFe>)");
    nav->push(QStringLiteral("/configuracoes/nota_fiscal_inutilizacao/adicionar"));
    const Guardado form = qobject_cast<NotaFiscalInutilizacaoCadastroPage *>(nav->currentPage());
    ASSERT_TRUE(form);
    // The series comes from the settings during the page's load. Waiting for it means the load is
    // through before the other fields are filled in.
    ASSERT_TRUE(waitFor([&] { return form->serie()->text() == QStringLiteral("1"); }));
    escolherNoCombo(form->modelo(), 1);
    form->inicial()->setText(QStringLiteral("10"));
    form->final()->setText(QStringLiteral("12"));
    QTest::keyClicks(form->justificativa()->edit(), QStringLiteral("Falha no sistema ao emitir as notas"));
    QString erro;
    // Registered before the save, because the dialog opens while saveProcedure is still running
    // and holds it until it is closed. The text is copied out first, since the labels cannot be
    // relied on once the dialog is gone.
    testing_ui::whenModal([&](Guardado<QWidget> m) {
        erro = textoDoDialogo(m);
        foto(m, QStringLiteral("inutilizacao_rejeicao"));
        m->close();
    });
    EXPECT_FALSE(form->scaffold()->saveProcedure());
    EXPECT_TRUE(erro.contains(QStringLiteral("563: "))) << erro.toStdString();
    EXPECT_EQ(nav->currentPage(), form);
    // The store behind the form still has the first number typed, so the user can correct the
    // range and send it again.
    EXPECT_EQ(form->controller().notaInutilizada.value()->numeracaoInicial.value(), 10);
    EXPECT_TRUE(inutilizacao->getAll().empty());
}

// Covers two things at once: in a wide window the filters stand open beside the list, and a search
// where no note exists ends with a message and with the finder leaving.
TEST_F(Paginas, TheFinderWithNoNotesSaysSoAndLandscapeHasNoDrawer) {
    // Resized before the push, so the finder is built in the wide layout from the beginning.
    host->resize(1100, 700);
    nav->push(QStringLiteral("/configuracoes/nota_fiscal_inutilizacao/nota_fiscal_inutilizacao_numeracao_nao_utilizada"));
    const Guardado finder = qobject_cast<NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage *>(nav->currentPage());
    ASSERT_TRUE(finder);
    QTest::qWait(20);
    // With the filters in view there is no drawer to open, so the button that would open it is
    // hidden.
    EXPECT_FALSE(finder->filtroButton()->isVisible());
    EXPECT_TRUE(finder->filtros()->isVisible());
    escolherNoCombo(finder->modelo(), 0);  // NF-e: none issued
    EXPECT_EQ(finder->considerarTexto()->text(), QStringLiteral("Nenhuma nota emitida"));
    // Starting from the first issued note makes no sense without one, so the choice is disabled
    // and the text beside it says why.
    EXPECT_FALSE(finder->considerar()->isEnabled());
    foto(host.get(), QStringLiteral("inutilizacao_busca_paisagem"));
    QString erro;
    // Must be in place before the click below, which brings up the message and waits for it to be
    // closed.
    testing_ui::whenModal([&](QWidget *m) {
        erro = textoDoDialogo(m);
        m->close();
    });
    finder->filtros()->filtrarButton()->click();
    EXPECT_TRUE(erro.contains(QStringLiteral("Nenhuma nota emitida."))) << erro.toStdString();
    // Without a drawer to close, the finder is left without a choice.
    ASSERT_TRUE(waitFor([&] { return nav->currentPath() == QStringLiteral("/"); }));
}

// Numbers 1 and 20000 span more than one search covers. The search looks at 1 to 10000, finds 1
// used and lists the other 9999, from 2 to 10000.
TEST_F(Paginas, TheCapIsToldOnThePage) {
    nota(1);
    nota(20000);
    host->resize(1100, 700);
    nav->push(QStringLiteral("/configuracoes/nota_fiscal_inutilizacao/nota_fiscal_inutilizacao_numeracao_nao_utilizada"));
    const Guardado finder = qobject_cast<NotaFiscalInutilizacaoNumeracoesNaoUtilizadasPage *>(nav->currentPage());
    escolherNoCombo(finder->modelo(), 1);
    finder->filtros()->filtrarButton()->click();
    // Allows up to 10000 ms, since thousands of rows have to be worked out and put in the list.
    ASSERT_TRUE(waitFor([&] { return finder->lista()->count() == 9999; }, 10000));
    EXPECT_TRUE(finder->aviso()->isVisible());
    EXPECT_TRUE(finder->aviso()->text().startsWith(QString::fromUtf8("Busca limitada a 10.000 numerações por vez")));
    foto(host.get(), QStringLiteral("inutilizacao_busca_limite"));
}

}  // namespace

// The voiding saved by a click against an authority 2 s late: the request
// leaves from a worker, the window's loop keeps turning with the progress on
// screen at once, and the range is stored and listed once the answer comes.
TEST_F(Paginas, TheVoidingWaitsForTheAuthorityOffTheScreen) {
    nav->push(QStringLiteral("/configuracoes/nota_fiscal_inutilizacao/"));
    const Guardado lista = qobject_cast<NotaFiscalInutilizacaoBuscaPage *>(nav->currentPage());
    ASSERT_TRUE(lista);
    window_input::click(lista->findChild<QPushButton *>(QStringLiteral("FAB")));
    const Guardado form = qobject_cast<NotaFiscalInutilizacaoCadastroPage *>(nav->currentPage());
    ASSERT_TRUE(form);
    ASSERT_TRUE(waitFor([&] { return form->serie()->text() == QStringLiteral("1"); }));
    escolherNoCombo(form->modelo(), 1);
    // Selecting the whole content first makes the typed digits replace what the field holds;
    // otherwise 20 would be inserted next to it.
    for (FormTextField *f : {form->inicial(), form->final()}) {
        f->edit()->setFocus();
        f->edit()->selectAll();
        QTest::keyClicks(f->edit(), QStringLiteral("20"));
    }
    form->justificativa()->edit()->setFocus();
    QTest::keyClicks(form->justificativa()->edit(), QStringLiteral("Falha no sistema ao emitir as notas"));

    // Set only now, when the form is loaded and filled in, so the delay falls on the voiding
    // request. It goes back to 0 as soon as the list has returned.
    fake.demorar(2000);
    QElapsedTimer desde, ultima;
    // Three measures of the wait: when the progress dialog was first seen, the longest gap between
    // two ticks in ms, and the number of ticks.
    std::optional<qint64> progressoEm;
    qint64 maiorParada = 0;
    int voltas = 0;
    QTimer pulso;
    pulso.setInterval(10);
    // The ticks come from the window's own event loop. If the request held that loop for its 2000
    // ms, no tick would arrive in between and the next one would record a gap of about that
    // length.
    QObject::connect(&pulso, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        // Kept from the first sighting only; later ticks find progressoEm filled and leave it
        // alone.
        if (!progressoEm && qobject_cast<LoadingDialog *>(m) && m->isVisible()) progressoEm = desde.elapsed();
        maiorParada = std::max(maiorParada, ultima.restart());
        ++voltas;
    });
    // The clocks start just before the click, so progressoEm and the total count from the moment
    // the user presses the button.
    desde.start();
    ultima.start();
    pulso.start();
    window_input::click(form->scaffold()->saveButton());
    ASSERT_TRUE(waitFor([&] { return nav->currentPage() == lista.data(); }, espera(20000)));
    pulso.stop();
    fake.demorar(0);
    // Rules out that the list came back before the answer did, with a range stored on no more than
    // the user's word.
    EXPECT_GE(desde.elapsed(), 2000) << "the authority's answer was waited for";
    ASSERT_TRUE(progressoEm);
    EXPECT_LE(*progressoEm, espera(200));
    EXPECT_LE(maiorParada, espera(500));
    // A tick each 10 ms would give about 200 in 2 s. Asking for 50 leaves room for a slow machine
    // and still fails if the loop stands still.
    EXPECT_GE(voltas, 50) << "the window's loop turned while the authority held the request";
    ASSERT_EQ(inutilizacao->getAll().size(), 1u);
    EXPECT_EQ(inutilizacao->getAll()[0].numeracaoInicial, 20);
    EXPECT_EQ(problemas(), "");
}

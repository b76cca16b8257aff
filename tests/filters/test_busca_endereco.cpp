/*
 * Tests the read-only search fields, the pickers behind them, the fiscal code tables and the
 * address block that fills itself in from a postal code. Tests that open a search page first
 * create a Navigation, whose city page is a bare widget; the test plays the user by popping that
 * page with a record or with nothing. The address tests share a fixture in which typed digits go
 * from the block through its controller to a local HTTP server, and the answer comes back into the
 * store and the fields. Look-ups finish through the event loop, so those tests wait for the block
 * before they read results.
 */
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"
#include "app/shared/components/buscas_widgets/record_busca_widget.h"
#include "app/shared/components/endereco/endereco_controller.h"
#include "app/shared/components/endereco/endereco_widget.h"
#include "app/shared/components/form/contato_fields.h"
#include "app/shared/components/search/fiscal/fiscal_search_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "dialog_driver.h"
#include "fake_http_server.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "screenshot.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The display text the tests expect, "Campinas-SP", is made from the description and the state, so
// both have to be set.
CidadeDto campinas() {
    CidadeDto c;
    c.fields.id = QStringLiteral("00000000-0000-0000-0000-000003509502");
    c.codigoCidade = 3509502;
    c.descricao = QStringLiteral("Campinas");
    c.siglaEstado = QStringLiteral("SP");
    return c;
}

// The city search page of these tests: it closes with Campinas, or with
// nothing, when the test says so.
struct TestConfigModule : modular::Module {
    // This route is relative. TestRoot mounts the module under "/configuracoes", which gives the
    // "/configuracoes/cidade/buscar" that onSearchPage compares with.
    void routes(modular::RouteTable &r) override {
        r.child("cidade/buscar", [](const modular::RouteArgs &) {
            auto *page = new QWidget;
            page->setObjectName("buscar cidade");
            return page;
        });
    }
};
struct TestRoot : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.child("/", [](const modular::RouteArgs &) { return new QWidget; });
        r.module("/configuracoes", std::make_shared<TestConfigModule>());
    }
};

// Gives a test a working navigator. The order of the members matters: nav is built from host and
// app, so it has to be declared after them, and it is destroyed before them. The pickers are not
// handed this object, so a test has to create it before it calls select.
struct Navigation {
    QStackedWidget host;
    modular::ModularApp app{std::make_shared<TestRoot>()};
    modular::Navigator nav{&host, app.root(), modular::Modular::injector()};
    // Opens the root page first, so that a search page has something beneath it to return to when
    // it is popped.
    Navigation() { nav.navigate("/"); }
    bool onSearchPage() const { return nav.currentPath() == "/configuracoes/cidade/buscar"; }
};

// Focus, typed keys and isVisible depend on a window that is shown and active, so the tests call
// this before they drive a widget.
void activate(Guardado<QWidget> w) {
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

}  // namespace

TEST(BuscaWidget, ReadOnlyClearAndValidation) {
    int taps = 0, clears = 0;
    // The second value makes the field required, which puts the "* " before the label. The fourth
    // enables it; the picker further down passes false there.
    BuscaWidget w({"Cliente", true, "", true, [&] { ++taps; }, [&] { ++clears; }});
    activate(&w);
    EXPECT_EQ(w.labelText(), "* Cliente");
    EXPECT_FALSE(w.clearButton()->isVisible());
    QTest::keyClicks(w.edit(), "abc");  // typing changes nothing
    EXPECT_EQ(w.text(), "");
    // Empty and required, so validation fails; it is also what sets the error text read next.
    EXPECT_FALSE(w.validate());
    EXPECT_EQ(w.errorText(), "Campo obrigatório");
    QTest::mouseClick(w.edit(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    w.setText("Maria");
    EXPECT_TRUE(w.clearButton()->isVisible());
    QTest::mouseClick(w.clearButton(), Qt::LeftButton);
    EXPECT_EQ(clears, 1);

    // Required and empty like the first one, but disabled. It shares the taps counter, so the
    // count staying at 1 shows that its click was ignored.
    BuscaWidget off({"Operador", true, "", false, [&] { ++taps; }});
    EXPECT_TRUE(off.validate());  // a disabled picker is always valid
    QTest::mouseClick(off.edit(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(CidadeBusca, PickerReturnsTheRecordOfTheSearchPage) {
    Navigation n;
    EXPECT_EQ(CidadeBuscaController::path(), "/configuracoes/cidade/buscar");
    CidadeBuscaController picker;
    int done = 0;
    picker.select([&] { ++done; });
    ASSERT_TRUE(n.onSearchPage());
    // The page's result travels as a QVariant holding a CidadeDto, the record type the picker
    // stores.
    n.nav.popPage(n.nav.currentPage(), QVariant::fromValue(campinas()));
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(picker.cidade.value());
    EXPECT_EQ(picker.cidade.value()->display.value(), "Campinas-SP");
    EXPECT_EQ(picker.id.value(), campinas().fields.id);

    // closed without a choice: the previous city stays
    picker.select([&] { ++done; });
    // Popped without a value: the callback still runs, taking done to 2, so a caller cannot take
    // the callback alone as a sign of a new choice.
    n.nav.popPage(n.nav.currentPage());
    EXPECT_EQ(done, 2);
    EXPECT_EQ(picker.cidade.value()->display.value(), "Campinas-SP");

    EXPECT_EQ(busca_routes::taxaServico(), "/configuracoes/mesas_comandas_config/taxa_servico/buscar");
    EXPECT_EQ(busca_routes::fornecedor(), "/configuracoes/fornecedor/buscar");
}

TEST(FiscalSearch, FilteringTable) {
    auto codes = [](const QList<FiscalCodigoItem> &l) {
        QStringList out;
        for (const auto &i : l) out << i.codigo;
        return out;
    };
    using namespace fiscal_codigos;
    // The search looks at descriptions as well as codes: "3", "5" and "8" hold no 0 in their codes
    // and are still found. In the same way "6" finds code "1" below.
    EXPECT_EQ(codes(filtrar(origemMercadoria(), QString("0"))), QStringList({"0", "3", "5", "8"}));
    EXPECT_EQ(codes(filtrar(origemMercadoria(), QString("6"))), QStringList({"1", "6"}));
    EXPECT_EQ(codes(filtrar(csosnIcms(), QString("10"))), QStringList({"102", "103"}));
    EXPECT_EQ(codes(filtrar(csosnIcms(), QString("simples"))), QStringList({"102", "103", "400"}));
    // Mixed case on purpose: the match ignores it.
    EXPECT_EQ(codes(filtrar(csosnIcms(), QString("IcMs"))), QStringList({"103", "500"}));
    EXPECT_EQ(codes(filtrar(cstPisCofins(), QString("9"))), QStringList({"09", "99"}));
    // A null search text filters nothing, so the whole table of ten comes back.
    EXPECT_EQ(filtrar(cstPisCofins(), QString()).size(), 10);
    EXPECT_EQ(origemMercadoria().first().display(),
              "0 - Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8");

    Navigation n;
    std::optional<FiscalCodigoItem> chosen;
    int answers = 0;
    auto *page = SituacaoTributariaIcmsSearchWidget();
    FiscalCodigoSearchWidget::open(page, [&](const std::optional<FiscalCodigoItem> &i) {
        chosen = i;
        ++answers;
    });
    // The list is cut to the three codes found for "simples" above, 102, 103 and 400, so item(2)
    // is 400.
    page->setBusca(QString("simples"));
    ASSERT_EQ(page->list()->count(), 3);
    // Emits the list's own signal, which stands for the user's click without needing a position on
    // screen.
    page->list()->itemClicked(page->list()->item(2));
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->codigo, "400");

    FiscalCodigoSearchWidget::open(OrigemMercadoriaSearchWidget(), [&](const std::optional<FiscalCodigoItem> &i) {
        chosen = i;
        ++answers;
    });
    // Closing without a choice still answers, with an empty optional. As chosen held 400 until
    // then, the last check shows that it was really overwritten.
    n.nav.popPage(n.nav.currentPage());
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(chosen);
}

// The address block against a local postal-code server and the real city table.
struct EnderecoTest : ::testing::Test {
    // Declared first and so destroyed last: the folder outlives the members below, and TearDown
    // closes the database before it goes.
    ScopedBaseDir dir;
    FakeHttpServer fake;
    std::shared_ptr<EnderecoStore> store = std::make_shared<EnderecoStore>();
    // The block keeps a plain pointer to this controller, so the controller has to outlive the
    // form that owns the block.
    std::unique_ptr<EnderecoController> controller;
    std::unique_ptr<QWidget> form;
    Guardado<EnderecoWidget> block = nullptr;

    void SetUp() override {
        // Closes a database left open by an earlier test, so that getDb opens one for this test.
        SQFLiteHelper::closeDb();
        SQFLiteHelper::getDb();
        // Each postal code stands for one kind of answer, and the pattern takes digits only, so a
        // request sent with the hyphen would not match.
        fake.Get(R"(/ceps/(\d+))", [](const httplib::Request &req, httplib::Response &res) {
            const std::string cep = req.matches[1];
            if (cep == "01310100")
                res.set_content(R"({"logradouro":"Avenida Paulista","complemento":null,"bairro":"Bela Vista",)"
                                R"("cidade":"São Paulo","uf":"SP","codigoIbge":"3550308"})",
                                "application/json");
            else if (cep == "13010000")  // no IBGE code: found by name and state
                res.set_content(R"({"logradouro":"Rua Barão de Jaguara","complemento":"lado par",)"
                                R"("bairro":"Centro","cidade":"Campinas","uf":"SP"})",
                                "application/json");
            else if (cep == "88888888")  // a city the local table does not know
                res.set_content(R"({"logradouro":"Rua Nova","bairro":"Centro","cidade":"Atlantida","uf":"ZZ"})",
                                "application/json");
            else if (cep == "11111111")  // an empty answer
                res.set_content("{}", "application/json");
            else if (cep == "77777777") {
                res.status = 500;
                res.set_content(R"({"message":"Serviço indisponível"})", "application/json");
            } else {
                // Any other code, such as 22222222, gets an answer without a body, which the block
                // reports as a postal code not found.
                res.status = 204;
            }
        });
        fake.start();
        // Has to follow start, as the address of the running server is part of the setting.
        os::InstallationSettings::setForTesting("CONSULTA_CEP_API_URL", fake.base() + "ceps/");
        os::InstallationSettings::setForTesting("CONSULTA_CEP_API_KEY", QString(64, 'c'));
        EnderecoController::Required r;
        r.cidadeRequired = true;
        r.numeroRequired = true;
        // The test keeps its own share of the store, so it can compare what was saved with what
        // the fields show.
        controller = std::make_unique<EnderecoController>(std::make_shared<CidadeTableService>(), store, r);
        form = std::make_unique<QWidget>();
        form->resize(480, 420);
        // The form is the parent and deletes the block; block itself is only a way to reach it.
        block = new EnderecoWidget(controller.get(), true, true, form.get());
        block->resize(460, 400);
        activate(form.get());
    }
    // Deletes the form, and the block with it, while the controller and the open database are
    // still there.
    void TearDown() override {
        form.reset();
        SQFLiteHelper::closeDb();
    }
    // Selects the old text first, so that a second postal code replaces the one before it. The
    // eighth digit starts the look-up.
    void typeCep(const QString &digits) {
        block->cep()->edit()->setFocus();
        block->cep()->edit()->selectAll();
        QTest::keyClicks(block->cep()->edit(), digits);
    }
    // Gives false when the look-up is still running after 5 seconds, which the callers turn into a
    // failure.
    bool finished() {
        return testing_ui::waitFor([&] { return !block->procurando(); }, 5000);
    }
    // Types the CEP and answers the dialog that follows, if any; the watcher
    // lives only as long as this call, so it never touches another test's dialog.
    QString dialogTextWhileTyping(const QString &digits) {
        QString shown;
        // The dialog is modal and may hold up the code that opened it, so a timer has to read and
        // close it from within the event loop. It is started before typing for the same reason.
        QTimer watcher;
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // No dialog is up at this tick, so the timer just tries again 5 ms later. If none
            // comes, the returned text stays empty.
            if (!modal || !modal->isVisible()) return;
            for (auto *l : modal->findChildren<QLabel *>()) shown += l->text();
            // Escape closes the dialog, without which the wait for the look-up could not go on.
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        watcher.start();
        typeCep(digits);
        EXPECT_TRUE(finished());
        return shown;
    }
};

TEST_F(EnderecoTest, FoundAddressFillsStoreAndFields) {
    typeCep("0131010");  // eight characters: no look-up
    // Gives a request sent too early the time to reach the server, so that the empty list below
    // means something.
    QTest::qWait(20);
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_FALSE(block->procurando());
    // Goes into the field only, not into the store, which is what the check on the number after
    // the look-up relies on.
    block->numero()->setText("1000");
    QTest::keyClicks(block->cep()->edit(), "0");
    // Read straight after the key, with no wait between: the look-up has to mark itself as running
    // and lock the field at once.
    EXPECT_TRUE(block->procurando());
    EXPECT_FALSE(block->cep()->edit()->isEnabled());
    EXPECT_TRUE(block->progressShown());
    ASSERT_TRUE(finished());
    // The request carries bare digits, while the store keeps the same code with its hyphen,
    // "01310-100".
    EXPECT_EQ(fake.requests().back().target, "/ceps/01310100");
    EXPECT_EQ(store->cep.value(), "01310-100");
    EXPECT_EQ(store->logradouro.value(), "Avenida Paulista");
    // The answer's null complement is stored as no value, not as an empty text.
    EXPECT_EQ(store->complemento.value(), std::nullopt);
    EXPECT_EQ(store->bairro.value(), "Bela Vista");
    ASSERT_TRUE(store->cidade.value());
    EXPECT_EQ(store->cidade.value()->display.value(), "São Paulo-SP");
    EXPECT_EQ(block->logradouro()->text(), "Avenida Paulista");
    EXPECT_EQ(block->cidade()->text(), "São Paulo-SP");
    // the number was typed, not saved: the store's value comes back
    EXPECT_EQ(block->numero()->text(), "");
    EXPECT_TRUE(block->cep()->edit()->isEnabled());
    EXPECT_FALSE(block->progressShown());
    // The focus moves on to the street once the field is released, ready for the user to continue.
    EXPECT_TRUE(block->logradouro()->edit()->hasFocus());
    saveScreenshot(form.get(), QStringLiteral("endereco_block"));

    // by name and state when the answer has no IBGE code; the complement follows the answer
    typeCep("13010000");
    ASSERT_TRUE(finished());
    EXPECT_EQ(store->cidade.value()->display.value(), "Campinas-SP");
    EXPECT_EQ(store->complemento.value(), "lado par");

    // validation and saving go through the owner's form
    block->numero()->setText("");
    // The fixture made the number required, so the empty field fails the form; the postal code is
    // filled in and stays without an error.
    EXPECT_FALSE(form::validate(form.get()));
    EXPECT_EQ(block->numero()->errorText(), "Campo obrigatório");
    EXPECT_EQ(block->cep()->errorText(), "");
    block->numero()->setText("99");
    EXPECT_TRUE(form::validate(form.get()));
    // Typing reaches the store only here: the number 99 is in the field before, but the store gets
    // it on save.
    form::save(form.get());
    EXPECT_EQ(store->numero.value(), "99");

    // "Limpar" empties the store's city at once
    QTest::mouseClick(block->cidade()->clearButton(), Qt::LeftButton);
    EXPECT_EQ(store->cidade.value(), nullptr);
    EXPECT_EQ(block->cidade()->text(), "");
    EXPECT_FALSE(form::validate(form.get()));
    EXPECT_EQ(block->cidade()->errorText(), "Campo obrigatório");
}

TEST_F(EnderecoTest, CityNotFoundOrEmptyAnswerKeepsWhatWasTyped) {
    // Set beforehand so that the checks can tell a store left alone from one that was emptied or
    // given the new code.
    store->setCep(QString("01310-100"));
    block->logradouro()->setText("Rua digitada");
    // The first answer names a city the table lacks, the second has no fields. Both have to end
    // alike: the store unchanged and the typed street kept.
    for (const char *cep : {"88888888", "11111111"}) {
        typeCep(cep);
        ASSERT_TRUE(finished());
        EXPECT_EQ(store->cep.value(), "01310-100") << cep;
        EXPECT_EQ(store->cidade.value(), nullptr) << cep;
        // The field keeps the new code although the store does not: "88888888" reads "88888-888".
        EXPECT_EQ(block->cep()->text(), QString(cep).insert(5, '-')) << cep;
        EXPECT_EQ(block->logradouro()->text(), "Rua digitada") << cep;
        EXPECT_TRUE(block->cep()->edit()->isEnabled());
    }
}

TEST_F(EnderecoTest, FailuresOfTheService) {
    block->logradouro()->setText("Rua digitada");
    EXPECT_TRUE(dialogTextWhileTyping("22222222").contains("CEP não encontrado."));
    EXPECT_EQ(block->logradouro()->text(), "Rua digitada");
    EXPECT_TRUE(block->cep()->edit()->isEnabled());
    // The user can go on by hand after the failure: the field is open again and the focus is on
    // the street.
    EXPECT_EQ(form->focusWidget(), block->logradouro()->edit());
    EXPECT_FALSE(block->progressShown());

    EXPECT_TRUE(dialogTextWhileTyping("77777777").contains("código 500: erro interno do servidor"));
    // The typed street has not been saved, and a failed look-up does not write it to the store
    // either.
    EXPECT_EQ(store->logradouro.value(), std::nullopt);

    // no answer at all (server gone): no message, nothing changes
    fake.stop();
    // This code is one the server knew, so only the stopped server can explain the missing
    // address. The empty text shows that no dialog opened.
    EXPECT_EQ(dialogTextWhileTyping("01310100"), "");
    EXPECT_EQ(store->cidade.value(), nullptr);
    EXPECT_TRUE(block->cep()->edit()->isEnabled());
}

TEST(RecordBusca, ElementOpensSearchAndFollowsTheChoice) {
    Navigation n;
    // Declared before the element, whose functions hold a reference to it, so that it is destroyed
    // after the element.
    RecordBuscaController<CidadeDto> picker(CidadeBuscaController::path());
    // The element knows nothing of cities: the three functions open the search, clear the record
    // and give the text to show. The last reads the description without testing it, so a record
    // has to have one.
    RecordBuscaWidget element({"Cidade", [&](std::function<void()> done) { picker.selecionar(done); },
                               [&] { picker.set(std::nullopt); },
                               [&] { return picker.record.value() ? *picker.record.value()->descricao : QString(); }});
    activate(&element);
    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    ASSERT_TRUE(n.onSearchPage());
    n.nav.popPage(n.nav.currentPage(), QVariant::fromValue(campinas()));
    EXPECT_EQ(element.field()->text(), "Campinas");
    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    n.nav.popPage(n.nav.currentPage());  // closed without a choice
    EXPECT_EQ(element.field()->text(), "Campinas");
    QTest::mouseClick(element.field()->clearButton(), Qt::LeftButton);
    // The clear button goes through the second function, so the record itself is gone and not just
    // its text.
    EXPECT_FALSE(picker.record.value());
    EXPECT_EQ(element.field()->text(), "");

    // locked: the preset record, no taps, no clear button
    picker.set(campinas());
    // The record was set on the picker directly, not through the element, so the element has to be
    // told to read it again.
    element.refresh();
    element.setLocked(true);
    // A locked element ignores the click, so the navigator stays off the search page while the
    // preset record remains shown.
    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    EXPECT_FALSE(n.onSearchPage());
    EXPECT_FALSE(element.field()->clearButton()->isVisible());
    EXPECT_EQ(element.field()->text(), "Campinas");
}

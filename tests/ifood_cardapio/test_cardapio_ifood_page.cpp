// The iFood menu screen over a real database, driven through its window.
#include "app/modules/integracoes/delivery/submodules/ifood/cardapio/cardapio_ifood_page.h"
#include "app/modules/produto/components/lista_selecionavel.h"
#include "cardapio_fixture.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

// Collects the texts of labels first and then of buttons, skipping empty ones, so a dialog can be
// recognized by any text it shows and a failed check can print its contents.
QString textos(QWidget *w) {
    QStringList out;
    for (auto *l : w->findChildren<QLabel *>())
        if (!l->text().isEmpty()) out << l->text();
    for (auto *b : w->findChildren<QAbstractButton *>())
        if (!b->text().isEmpty()) out << b->text();
    return out.join(QStringLiteral(" | "));
}

// Answers the modal dialog holding `texto` with the button of that name,
// past any progress dialog shown before it.
void responder(const QString &texto, const QString &botao, bool *visto = nullptr) {
    // Returns at once and answers later from the event loop. It has to be called before the action
    // that opens the dialog, since a modal dialog can hold that action until it is closed.
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        const Guardado<QWidget> m = QApplication::activeModalWidget();
        const bool achou = m && m->isVisible() && textos(m).contains(texto);
        // Keeps polling until the text appears or 8 seconds pass. On timeout it gives up silently
        // and leaves `visto` untouched, so a test that needs the dialog must check that flag or
        // the dialog's effect.
        if (!achou && inicio->elapsed() < 8000) return;
        // Stopped before the click: the click may open another dialog with its own event loop, and
        // a further tick would then answer a second time.
        timer->stop();
        timer->deleteLater();
        if (!achou) return;
        if (visto) *visto = true;
        const Guardado b = m->findChild<QAbstractButton *>(botao);
        // A fatal assertion returns from this lambda only; the test itself goes on, with the
        // failure recorded.
        ASSERT_TRUE(b) << botao.toStdString() << " in " << textos(m).toStdString();
        window_input::click(b);
    });
    timer->start();
}

// Stands in for the synchronization service: it counts the pushes the screen asks for and does
// nothing else, so these tests cover the screen's decisions and not the push itself.
struct FilaNula : ISincronizacaoIFoodService {
    int pushes = 0;
    void sincronizar() override { ++pushes; }
    void limparBase() override {}
    int quantidadeItensParaSincronizar() const override { return 0; }
    void save(SincronizacaoIFoodDto &) override {}
    bool podeSalvarSincronizacao(const SincronizacaoIFoodDto &) const override { return true; }
    void limparIdsPizzaInutilizados() override {}
};

// Shows the page inside a real navigator with four known products, none yet sold on iFood, so
// tests can act through clicks and keys and then check the database.
class CardapioIFoodTela : public CardapioFixture {
public:
    void SetUp() override {
        CardapioFixture::SetUp();
        agua = produto(QStringLiteral("Água mineral"));
        ProdCodBarrasDto cb;
        cb.codigoBarra = QStringLiteral("7891000100103");
        agua.codigosBarras.push_back(cb);
        repo_.save(agua);
        repo_.save(suco = produto(QStringLiteral("Suco de laranja")));
        repo_.save(natural = produto(QStringLiteral("Laranja natural com suco")));
        repo_.save(pastel = produto(QStringLiteral("Pastel")));
        // Clears whatever the saves above queued, so that later counts show only what the test
        // changed.
        db_->execute(QStringLiteral("DELETE FROM sincronizacao_ifood"));

        struct Raiz : modular::Module {
            std::function<QWidget *()> pagina;
            void routes(modular::RouteTable &r) override {
                // An empty page lies beneath the menu page, so leaving the menu has somewhere to
                // return to and page() then gives null.
                r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
                // Copied to a local so that the route's lambda keeps the function itself and not a
                // pointer to the module.
                auto p = pagina;
                r.child(QStringLiteral("/cardapio_ifood"), [p](const modular::RouteArgs &) { return p(); });
            }
        };
        auto raiz = std::make_shared<Raiz>();
        raiz->pagina = [this] {
            // A new controller is made whenever the route is built, and the member keeps the
            // latest one for the tests.
            controller = std::make_shared<CardapioIFoodController>(produtoService, fila_, [] { return false; });
            return new CardapioIFoodPage(controller);
        };
        app_ = std::make_unique<modular::ModularApp>(raiz);
        host_ = std::make_unique<QStackedWidget>();
        host_->resize(480, 640);
        nav_ = std::make_unique<modular::Navigator>(host_.get(), app_->root(), modular::Modular::injector());
        nav_->navigate("/");
        host_->show();
        nav_->push("/cardapio_ifood");
        ASSERT_TRUE(testing_ui::waitFor([&] { return page() && page()->lista()->count() == 5; }));
    }
    void TearDown() override {
        // The navigator was built on the host and the module root, so it goes first, and the
        // database fixture is closed only after the screen is gone.
        nav_.reset();
        host_.reset();
        app_.reset();
        CardapioFixture::TearDown();
    }
    // Null when the current page is of another type, which is how the tests detect that the screen
    // was left.
    CardapioIFoodPage *page() { return dynamic_cast<CardapioIFoodPage *>(nav_->currentPage()); }
    void buscar(const QString &texto) {
        const Guardado campo = page()->findChild<QLineEdit *>(QStringLiteral("search field"));
        // Clicked only while the field is hidden, so a second search in the same test reuses the
        // open field.
        if (!campo->isVisible()) window_input::click(page()->findChild<QAbstractButton *>(QStringLiteral("Btn buscar")));
        ASSERT_TRUE(testing_ui::waitFor([&] { return campo->isVisible(); }));
        campo->setFocus();
        // Selects and deletes the earlier text, so each search replaces the last one instead of
        // adding to it.
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
        // Gives the list time to follow the typed text before the caller reads it.
        QTest::qWait(400);
    }
    QStringList linhas() {
        QStringList out;
        for (int r = 1; r < page()->lista()->count(); ++r) out << page()->lista()->texto(r).section(QStringLiteral("   "), 0, 0);
        return out;
    }
    void marcarLinha(int row) {
        ListaSelecionavel *l = page()->lista();
        const QRect r = l->retangulo(row);
        // Clicks 14 pixels in from the row's left edge at mid-height, to hit the tick mark; the
        // rectangle is used in viewport coordinates, so the viewport gets the click.
        window_input::click(l->viewport(), QPoint(r.left() + 14, r.center().y()));
    }
    void screenshot(const QString &nome) {
        QTest::qWait(50);
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
        QDir().mkpath(dir);
        host_->grab().save(dir + nome + QStringLiteral(".png"));
    }

    ProdutoDto agua, suco, natural, pastel;
    std::shared_ptr<FilaNula> fila_ = std::make_shared<FilaNula>();
    std::shared_ptr<CardapioIFoodController> controller;
    std::unique_ptr<modular::ModularApp> app_;
    std::unique_ptr<QStackedWidget> host_;
    std::unique_ptr<modular::Navigator> nav_;
};

TEST_F(CardapioIFoodTela, BarcodeAndWordFiltersThenSelectAllUnderTheFilterIsSavedAndQueued) {
    // The products were saved in another order (Água, Suco, Laranja, Pastel), so this also shows
    // that the list is sorted by name.
    EXPECT_EQ(linhas(), (QStringList{"Água mineral", "Laranja natural com suco", "Pastel", "Suco de laranja"}));
    screenshot(QStringLiteral("cardapio_ifood_lista"));

    buscar(QStringLiteral("7891000100103"));
    EXPECT_EQ(linhas(), QStringList{"Água mineral"});
    // Typed without accent or capital, it still finds "Água mineral".
    buscar(QStringLiteral("agua"));
    EXPECT_EQ(linhas(), QStringList{"Água mineral"});
    // The words match in any order and case: "SUCO laranja" finds "Laranja natural com suco",
    // where they stand the other way round.
    buscar(QStringLiteral("SUCO laranja"));
    EXPECT_EQ(linhas(), (QStringList{"Laranja natural com suco", "Suco de laranja"}));

    marcarLinha(0);  // "Selecionar todos" of the two shown
    EXPECT_EQ(page()->lista()->estado(0), Qt::Checked);
    screenshot(QStringLiteral("cardapio_ifood_filtro"));
    // Leaving the search shows every product again; only the filtered ones were ticked.
    window_input::click(page()->findChild<QAbstractButton *>(QStringLiteral("Btn limpar")));
    ASSERT_TRUE(testing_ui::waitFor([&] { return linhas().size() == 4; }));
    // Two of the four products are ticked, so the "all" row no longer counts as checked once the
    // filter is gone.
    EXPECT_EQ(page()->lista()->estado(0), Qt::Unchecked);
    EXPECT_EQ(page()->lista()->estado(2), Qt::Checked);   // Laranja natural com suco
    EXPECT_EQ(page()->lista()->estado(1), Qt::Unchecked);  // Água mineral

    bool perguntou = false;
    // Armed before the save click, because the question appears as a result of that click.
    responder(QStringLiteral("Atualizar o cardápio no iFood?"), QStringLiteral("btn cancelar"), &perguntou);
    window_input::click(page()->findChild<QAbstractButton *>(QStringLiteral("Btn salvar")));
    // Declining the push still saves and closes the page, so its disappearance marks the end of
    // the save.
    ASSERT_TRUE(testing_ui::waitFor([&] { return page() == nullptr; }, 8000));
    EXPECT_TRUE(perguntou);
    EXPECT_EQ(fila_->pushes, 0);  // "NÃO ATUALIZAR"
    EXPECT_TRUE(recarregar(suco).vendidoNoIFood);
    EXPECT_TRUE(recarregar(natural).vendidoNoIFood);
    EXPECT_FALSE(recarregar(agua).vendidoNoIFood);
    EXPECT_FALSE(recarregar(pastel).vendidoNoIFood);
    // Cloud sync off: the product triggers queued what changed.
    EXPECT_EQ(filaAtual().size(), 2u);
}

// Escape with unsaved changes goes through a question first: cancelling keeps the page open, while
// saving leads on to the push.
TEST_F(CardapioIFoodTela, LeavingWithChangesAsksAndPushingAsksToo) {
    marcarLinha(3);  // Pastel
    responder(QStringLiteral("Suas alterações não foram salvas."), QStringLiteral("btn cancelar sheet"));
    QTest::keyClick(page(), Qt::Key_Escape);
    // Leaves time for the answer to take effect, so that a page closing by mistake would be
    // noticed by the next check.
    QTest::qWait(300);
    ASSERT_TRUE(page());

    bool sincronizado = false;
    // Three answers are armed together and each waits for its own text, so their order here is
    // free. On screen the unsaved-changes question comes first, then the update question, then the
    // success message.
    responder(QStringLiteral("Atualizar o cardápio no iFood?"), QStringLiteral("btn confirmar"));
    responder(QStringLiteral("Cardápio sincronizado!"), QStringLiteral("btn ok success"), &sincronizado);
    responder(QStringLiteral("Suas alterações não foram salvas."), QStringLiteral("btn salvar sheet"));
    QTest::keyClick(page(), Qt::Key_Escape);
    // Longer than the 8 seconds an answer may wait, so a dialog that never appears has timed out
    // before this check gives up.
    ASSERT_TRUE(testing_ui::waitFor([&] { return page() == nullptr; }, 10000));
    EXPECT_EQ(fila_->pushes, 1);
    EXPECT_TRUE(sincronizado);
    EXPECT_TRUE(recarregar(pastel).vendidoNoIFood);
}

}  // namespace

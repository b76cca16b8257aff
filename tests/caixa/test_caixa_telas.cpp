/*
 * Drives the till-closing page through its own widgets: buttons and labels are looked up by name,
 * clicked or read, and the service and the fakes are checked afterwards. CaixaTela adds the page's
 * collaborators to the base fixture, and pagina() wires them to the same service the tests write
 * to, so a till opened or a sale added by a test is what the page reads on its next load. The
 * dialogs block inside the click or call that opens them, so whatever answers them (Fechamento,
 * whenModal) has to be armed first. Once that call returns, the results can be read without
 * waiting.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/pages/fechamento_caixa_page.h"
#include "app/modules/pdv/submodules/fechamento_caixa/widgets/total_por_forma_pagamento_list_tile.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/caixa/caixa_fakes.h"
#include "tests/caixa/caixa_fixture.h"
#include "tests/components/dialog_driver.h"
#include "tests/filters/screenshot.h"
#include "tests/support/guardado.h"

#include <QChildEvent>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Lets the page lay out what it rebuilt before it is grabbed.
static QString foto(Guardado<QWidget> w, const QString &nome) {
    QTest::qWait(30);
    return saveScreenshot(w, nome);
}

using testing_ui::waitFor;
using testing_ui::whenModal;

namespace {

// Searches the whole subtree and finds hidden buttons too, which is what lets the tests assert
// that a button exists but is not visible.
QPushButton *botao(QWidget *w, const QString &nome) { return w->findChild<QPushButton *>(nome); }

// Goes by caption, ignoring case, and skips hidden buttons; null when nothing matches.
QPushButton *botaoComTexto(QWidget *w, const QString &texto) {
    for (auto *b : w->findChildren<QPushButton *>())
        if (b->text().compare(texto, Qt::CaseInsensitive) == 0 && b->isVisible()) return b;
    return nullptr;
}

// A missing label gives a marker such as "<sem Total>" instead of null, so a failed comparison
// names the label, and a test can prove a label exists by checking that its text does not start
// with "<sem".
QString textoDe(QWidget *w, const QString &nome) {
    auto *l = w->findChild<QLabel *>(nome);
    return l ? l->text() : QStringLiteral("<sem ") + nome + QStringLiteral(">");
}

// Keeps the order of the widget tree; the tests index the result by payment form, so that order
// matters.
std::vector<TotalPorFormaPagamentoListTile *> tiles(QWidget *w) {
    const auto lista = w->findChildren<TotalPorFormaPagamentoListTile *>();
    return {lista.begin(), lista.end()};
}

// Answers the closing confirmation, then waits for the steps to end and
// leaves the step dialog, keeping what it showed.
struct Fechamento {
    // One entry per step, in step order, copied while the step dialog is still open.
    QStringList mensagens;
    // Stays 0 if the step dialog never appeared.
    int passos = 0;
    // Only arms the answers, so it is called before fecharCaixaPressed(). The callbacks keep
    // `this`, so the object has to live until the closing has returned.
    void responder(Guardado<QWidget> page) {
        whenModal([this, page](QWidget *confirmacao) {
            const Guardado ok = botaoComTexto(confirmacao, QStringLiteral("CONFIRMAR FECHAMENTO"));
            ASSERT_TRUE(ok);
            // Armed before ok->click() below, because that click leads to the step dialog and
            // would not return in time to arm it afterwards.
            whenModal(
                [this, page](QWidget *m) {
                    const Guardado dialog = qobject_cast<StepperLoadingDialog *>(m);
                    ASSERT_TRUE(dialog);
                    // The close button may not exist yet, hence the null test first. An enabled
                    // button is not enough by itself: the current step must also have stopped
                    // loading, or its message could be read too early.
                    waitFor([&] { return dialog->closeButton() && dialog->closeButton()->isEnabled() &&
                                         !dialog->controller()->stepCurrent.value()->statusLoading(); });
                    passos = dialog->controller()->steps.value().size();
                    for (int i = 0; i < passos; ++i) mensagens << dialog->messageShown(i);
                    // The step count in the name keeps the pictures apart:
                    // caixa_fechamento_passos_1 without printing, caixa_fechamento_passos_2 with
                    // it.
                    foto(dialog, QStringLiteral("caixa_fechamento_passos_%1").arg(passos));
                    dialog->closeButton()->click();
                    Q_UNUSED(page);
                },
                confirmacao);
            ok->click();
        });
    }
};

}  // namespace

class CaixaTela : public CaixaFixture {
public:
    void SetUp() override {
        CaixaFixture::SetUp();
        comprovante = std::make_shared<FakeComprovante>();
        config = std::make_shared<FakeConfigComprovantes>();
        impressora = std::make_shared<FakeImpressoraConfig>();
        empresa = std::make_shared<FakeDadosEmpresa>();
        abertura = std::make_shared<FakeAbertura>();
        // Takes the place of the user filling in the opening dialog: when the page asks for an
        // opening, a till with 100 is opened on the shared service, for the page to find when it
        // reloads.
        abertura->aoAbrir = [this] { service->abrirCaixa(kEste, 100, QDateTime::currentDateTime()); };
    }

    // Each call builds its own controller over the same service and fakes, so two pages can live
    // side by side in one test. The page is shown before iniciar(), since isVisible() is false for
    // the children of a hidden window.
    std::unique_ptr<FechamentoCaixaPage> pagina(bool readOnly = false) {
        auto controller = std::make_shared<FechamentoCaixaController>(
            FechamentoCaixaController::Dependencias{service, empresa, comprovante, impressora, config, abertura});
        auto p = std::make_unique<FechamentoCaixaPage>(controller, kEste, std::nullopt, readOnly);
        p->resize(480, 760);
        p->show();
        p->iniciar();
        return p;
    }

    // Records the prints in `chamadas` and the tills they were given in `caixas`; setting
    // falhaImpressao makes printing fail.
    std::shared_ptr<FakeComprovante> comprovante;
    // Together with `impressora` decides whether closing has a printing step; the closing test
    // turns both on to get it.
    std::shared_ptr<FakeConfigComprovantes> config;
    std::shared_ptr<FakeImpressoraConfig> impressora;
    std::shared_ptr<FakeDadosEmpresa> empresa;
    std::shared_ptr<FakeAbertura> abertura;
};

// Without any till the page still draws the full list of payment forms at zero, with nothing to
// tap, step to, print or share.
TEST_F(CaixaTela, PlaceholderOfADeviceWithoutTills) {
    auto p = pagina();
    EXPECT_EQ(textoDe(p.get(), QStringLiteral("Abertura:")), QStringLiteral("-"));
    const auto t = tiles(p.get());
    ASSERT_EQ(t.size(), 8u);
    // The tiles must follow the order of formasPagamento(), not merely contain the same forms.
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i]->formaPagamento(), FechamentoCaixaService::formasPagamento()[i]);
        EXPECT_EQ(textoDe(t[i], QStringLiteral("valor")), ext::money(0));
        EXPECT_FALSE(t[i]->podeTocar());
    }
    EXPECT_EQ(textoDe(p.get(), QStringLiteral("Total")), ext::money(0));
    const Guardado acao = botao(p.get(), QStringLiteral("Btn Acao Caixa"));
    EXPECT_EQ(acao->text(), QStringLiteral("Abrir caixa"));
    EXPECT_TRUE(acao->isEnabled());
    EXPECT_FALSE(botao(p.get(), QStringLiteral("Btn Anterior"))->isEnabled());
    EXPECT_FALSE(botao(p.get(), QStringLiteral("Btn Proximo"))->isEnabled());
    EXPECT_FALSE(botao(p.get(), QStringLiteral("Imprimir"))->isVisible());
    EXPECT_FALSE(botao(p.get(), QStringLiteral("Compartilhar"))->isVisible());
    foto(p.get(), QStringLiteral("caixa_sem_caixas"));

    // Opening through the dialog shows the new open till.
    acao->click();
    EXPECT_EQ(abertura->vezes, 1);
    // Read from the button fetched before the click, so the page has to relabel that button rather
    // than replace it.
    EXPECT_EQ(acao->text(), QStringLiteral("Fechar caixa"));
    // The opening amount counts in the first tile: 100 with no sales yet.
    EXPECT_EQ(textoDe(tiles(p.get()).front(), QStringLiteral("valor")), ext::money(100));

    // A read-only page has neither button.
    auto somenteLeitura = pagina(true);
    EXPECT_FALSE(botao(somenteLeitura.get(), QStringLiteral("Btn Acao Caixa"))->isVisible());
}

TEST_F(CaixaTela, StepsBackAndForthReloadingTheLatestTill) {
    // A closed till, from two hours to one hour ago, lies behind the open one; with just these
    // two, one step back reaches the first.
    caixa(QDateTime::currentDateTime().addSecs(-7200), QDateTime::currentDateTime().addSecs(-3600));
    service->abrirCaixa(kEste, 50, QDateTime::currentDateTime().addSecs(-600));
    // Both sales are five minutes old, so they fall in the till opened ten minutes ago and not in
    // the closed one.
    vendas->add(EnumFormaPagamento::cartaoCredito, 90, QDateTime::currentDateTime().addSecs(-300), kEste,
                EnumFormaPagamentoCartaoCredito::parcelado, 3);
    vendas->add(EnumFormaPagamento::cartaoCredito, 25, QDateTime::currentDateTime().addSecs(-300), kEste,
                EnumFormaPagamentoCartaoCredito::indefinido);
    auto p = pagina();
    const Guardado anterior = botao(p.get(), QStringLiteral("Btn Anterior"));
    const Guardado proximo = botao(p.get(), QStringLiteral("Btn Proximo"));
    EXPECT_TRUE(anterior->isEnabled());
    EXPECT_FALSE(proximo->isEnabled());
    // 50 of opening plus 90 and 25 on credit cards: 165.
    EXPECT_EQ(textoDe(p.get(), QStringLiteral("Total")), ext::money(165));
    // The credit row: À vista, Parcelado and the marked Indefinido.
    auto *credito = tiles(p.get())[1];
    // 90 in instalments plus 25 undefined: 115. The opening amount is not part of this row.
    EXPECT_EQ(textoDe(credito, QStringLiteral("valor")), ext::money(115));
    EXPECT_EQ(credito->findChildren<QLabel *>(QStringLiteral("info")).size(), 1);
    foto(p.get(), QStringLiteral("caixa_aberto"));

    anterior->click();
    EXPECT_FALSE(anterior->isEnabled());
    EXPECT_TRUE(proximo->isEnabled());
    EXPECT_EQ(botao(p.get(), QStringLiteral("Btn Acao Caixa"))->text(), QStringLiteral("Abrir caixa"));
    // The label follows the closed till being shown, but opening is only offered from the latest
    // one, so the button is disabled here.
    EXPECT_FALSE(botao(p.get(), QStringLiteral("Btn Acao Caixa"))->isEnabled());
    EXPECT_TRUE(botao(p.get(), QStringLiteral("Imprimir"))->isVisible());
    EXPECT_EQ(textoDe(p.get(), QStringLiteral("Total")), ext::money(0));
    foto(p.get(), QStringLiteral("caixa_anterior"));

    // A sale made meanwhile appears when coming back to the latest till.
    vendas->add(EnumFormaPagamento::pix, 10, QDateTime::currentDateTime().addSecs(-60), kEste);
    proximo->click();
    EXPECT_FALSE(proximo->isEnabled());
    // The earlier 165 plus the 10 paid by pix. A page that reused what it had loaded before would
    // still show 165.
    EXPECT_EQ(textoDe(p.get(), QStringLiteral("Total")), ext::money(175));
    EXPECT_EQ(botao(p.get(), QStringLiteral("Btn Acao Caixa"))->text(), QStringLiteral("Fechar caixa"));
}

// The tiles put into the page, by payment form.
class TilesFeitos : public QObject {
public:
    // A filter on the application sees the events of widgets that do not exist yet, so the page
    // can be created after the watching starts.
    TilesFeitos() { qApp->installEventFilter(this); }
    ~TilesFeitos() override { qApp->removeEventFilter(this); }
    // Repeats are kept: a tile inserted twice for the same form gives two entries, which is how a
    // double drawing shows up.
    QStringList formas;

protected:
    // ChildAdded is recognised only for a finished tile that is given its parent later, as a
    // layout does. While a tile's base constructor is still running the cast gives null. Returning
    // false lets the event go on to its receiver.
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::ChildAdded)
            if (auto *t = qobject_cast<TotalPorFormaPagamentoListTile *>(static_cast<QChildEvent *>(e)->child()))
                formas << enumDescricao(t->formaPagamento());
        return false;
    }
};

TEST_F(CaixaTela, EachTillShownIsDrawnOnce) {
    caixa(QDateTime::currentDateTime().addSecs(-7200), QDateTime::currentDateTime().addSecs(-3600));
    service->abrirCaixa(kEste, 50, QDateTime::currentDateTime().addSecs(-600));
    const int formas = int(FechamentoCaixaService::formasPagamento().size());
    // Has to exist before the page, or the tiles of the first load would be missed.
    TilesFeitos feitos;
    auto p = pagina();
    EXPECT_EQ(feitos.formas.size(), formas) << feitos.formas.join(", ").toStdString();
    for (const char *botaoNome : {"Btn Anterior", "Btn Proximo"}) {
        // Counts each click alone. With 8 forms a single drawing gives 8 entries, and a till
        // loaded twice would give 16.
        feitos.formas.clear();
        botao(p.get(), QString::fromLatin1(botaoNome))->click();
        EXPECT_EQ(feitos.formas.size(), formas) << botaoNome << ": " << feitos.formas.join(", ").toStdString();
    }
}

TEST_F(CaixaTela, ClosingWithAndWithoutThePrintingStep) {
    service->abrirCaixa(kEste, 30, QDateTime::currentDateTime().addSecs(-600));
    auto p = pagina();
    Fechamento sem;
    sem.responder(p.get());
    p->fecharCaixaPressed();
    // The printer has not been enabled yet, so closing is the only step and nothing is printed.
    EXPECT_EQ(sem.passos, 1);
    EXPECT_TRUE(comprovante->chamadas.isEmpty());
    EXPECT_FALSE(service->temCaixaAberto(kEste));
    EXPECT_EQ(botao(p.get(), QStringLiteral("Btn Acao Caixa"))->text(), QStringLiteral("Abrir caixa"));
    EXPECT_TRUE(botao(p.get(), QStringLiteral("Imprimir"))->isVisible());
    EXPECT_FALSE(textoDe(p.get(), QStringLiteral("Fechamento:")).startsWith(QStringLiteral("<sem")));

    service->abrirCaixa(kEste, 40, QDateTime::currentDateTime());
    impressora->habilitar();
    config->config.habilitadoFechamentoCaixa = true;
    // The second till was opened and the settings changed without the page knowing; it still shows
    // the closed till until it loads again.
    p->controller().load();
    Fechamento com;
    com.responder(p.get());
    p->fecharCaixaPressed();
    EXPECT_EQ(com.passos, 2);
    ASSERT_EQ(comprovante->chamadas, QStringList{QStringLiteral("fechamento")});
    // The printed till already carries its closing date, so printing comes after the closing. Its
    // total is the 40 of the new opening, with nothing left over from the earlier 30.
    EXPECT_TRUE(comprovante->caixas.front().dataFechamento);
    EXPECT_DOUBLE_EQ(comprovante->caixas.front().valorTotal(), 40);
}

TEST_F(CaixaTela, PostDatedOperationRefusesTheClosing) {
    service->abrirCaixa(kEste, 30, QDateTime::currentDateTime().addSecs(-600));
    // A sale dated tomorrow is enough to refuse the closing.
    vendas->add(EnumFormaPagamento::dinheiro, 5, QDateTime::currentDateTime().addDays(1), kEste);
    auto p = pagina();
    Fechamento f;
    f.responder(p.get());
    p->fecharCaixaPressed();
    ASSERT_EQ(f.mensagens.size(), 1);
    EXPECT_TRUE(f.mensagens.front().contains(QStringLiteral("Existem negociações com data futura."))) << f.mensagens.front().toStdString();
    EXPECT_TRUE(service->temCaixaAberto(kEste));
    // The refusal must also end the loading state, otherwise the page would stay busy.
    EXPECT_FALSE(p->controller().isLoading.value());
}

TEST_F(CaixaTela, PrintingAClosedTillOffersARetry) {
    // The only till is a closed one, so the page opens on it with the print button available.
    caixa(QDateTime::currentDateTime().addSecs(-7200), QDateTime::currentDateTime().addSecs(-3600));
    auto p = pagina();
    comprovante->falhaImpressao = QStringLiteral("Falha de comunicação com a impressora.");
    bool ofereceu = false;
    std::function<void(QWidget *)> responder = [&](Guardado<QWidget> erro) {
        const Guardado reimprimir = erro->findChild<QPushButton *>(QStringLiteral("Btn reimprimir"));
        ofereceu = reimprimir != nullptr;
        // Without a retry button the dialog is still dismissed, so the blocked click returns and
        // the test fails on `ofereceu` instead of hanging.
        if (!reimprimir) return static_cast<void>(static_cast<QDialog *>(erro.data())->reject());
        foto(erro, QStringLiteral("caixa_impressao_erro"));
        // The printer recovers before the retry is clicked, so the second attempt succeeds; the
        // confirm button then closes the error dialog.
        comprovante->falhaImpressao.reset();
        reimprimir->click();
        erro->findChild<QPushButton *>(QStringLiteral("Btn confirmar"))->click();
    };
    whenModal(responder);
    botao(p.get(), QStringLiteral("Imprimir"))->click();
    EXPECT_TRUE(ofereceu);
    // Two attempts but one entry: only the print that worked is expected in the list.
    ASSERT_EQ(comprovante->chamadas, QStringList{QStringLiteral("fechamento")});
    EXPECT_TRUE(comprovante->caixas.front().dataFechamento);
}

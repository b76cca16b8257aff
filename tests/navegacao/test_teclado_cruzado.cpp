// Keys typed ahead at the counter in the program's window, crossed with what
// else a cashier does meanwhile: corrections, dialogs answered and cancelled,
// clicks between the keys, a notice that comes up by itself, a key held down,
// the window losing the keyboard. Typed fast or slowly, the same is stored.
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/administrativo/base_centralizada/components/base_centralizada_dialogs.h"
#include "tests/navegacao/teclado_na_janela.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

namespace {

using TecladoCruzado = TecladoNaJanela;

// Sales typed with corrections and dialogs that are answered or cancelled on
// the way, as one stream: at every speed each key acts on what the keys before
// left, and the stream stores what it stores typed slowly.
TEST_F(TecladoCruzado, CorrectionsAndCancelledDialogsTypedAheadStoreAsTypedSlowly) {
    vendasEmCadaRitmo({
        // A quantity for a scanned barcode.
        {"3 asterisk 7 8 9 1 0 0 0 1 0 0 1 0 3 Return F9 F9", "kind 1 | refri x3 | discount 0.00 | 0:37.50 | total 37.50"},
        // The discount's dialog opened and left by Esc: nothing off.
        {"r e f r Down Return F9 F6 Escape F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
        // A letter taken back in the search.
        {"c e s x BackSpace t Down Return F9 F9", "kind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00"},
        // The cash form removed and added again through its value dialog.
        {"r e f r Down Return F9 Delete d Return F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
        // A discount, then the cash form replaced by Pix for what is left.
        {"r e f r Down Return F9 F6 r 5 0 Return Delete p F9", "kind 1 | refri x1 | discount 0.50 | 3:12.00 | total 12.00"},
        // Two products, a debit card.
        {"r e f r Down Return c e s t Down Return F9 c d F9", "kind 1 | refri x1,cesta x1 | discount 0.00 | 4:62.50 | total 62.50"},
        // The payment page left by Esc as it opens, a product more, then paid.
        {"r e f r Down Return F9 Escape c e s t Down Return F9 F9", "kind 1 | refri x1,cesta x1 | discount 0.00 | 0:62.50 | total 62.50"},
    });
}

// A notice that comes up by itself (the cloud's, on its own timer) while the
// sale typed before it is still being finished: it takes none of the next
// sale's keys, typed before it showed (each refused with the error sound);
// it stays until its button is clicked, and the sale typed after is stored.
TEST_F(TecladoCruzado, ANoticeThatComesUpByItselfTakesNoKeyTypedBeforeIt) {
    const QPointer<PdvPage> pdv = balcaoPronto();
    ASSERT_TRUE(pdv);
    const Marca m = marca();
    const int bipes = bipes_;
    auto aviso = std::make_shared<QPointer<QDialog>>();
    // The moment the first sale is being finished, the notice opens, as the
    // sync's timer opens it: from the event loop, with no key to it.
    pela_janela::quando([] { return pela_janela::aberta("stepper loading dialog"); }, [aviso](QWidget *) {
        *aviso = VendasComNumeroRepetidoDialog::show(QStringLiteral("Vendas com número repetido nesta máquina."), [] {});
    });
    digitar(QStringLiteral("r e f r Down Return F9 F9 c e s t Down Return F9 F9"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *aviso && vendasDepois(m).size() == 1; }, espera(30000))) << estado(pdv);
    EXPECT_TRUE(pela_janela::emRepouso()) << estado(pdv);
    EXPECT_EQ(QApplication::activeModalWidget(), aviso->data()) << estado(pdv);
    EXPECT_EQ(bipes_ - bipes, 8) << "the next sale's keys, typed before the notice";
    EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50");
    ASSERT_TRUE(*aviso && (*aviso)->isVisible()) << "the notice answered by a key typed before it";
    auto *ok = (*aviso)->findChild<QWidget *>(QStringLiteral("btn ok vendas com numero repetido"));
    // Clicked where the window manager has put it, once it stays there.
    QPoint onde;
    ASSERT_TRUE(ok && QTest::qWaitFor([&] {
        const QPoint antes = onde;
        onde = ok->mapToGlobal(ok->rect().center());
        if (onde != antes || !pela_janela::alcancavel(ok, ok->rect().center())) {
            QTest::qWait(200);
            return false;
        }
        return true;
    }, espera(5000)));
    x11::click(onde.x(), onde.y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(*aviso && (*aviso)->isVisible()) && !QApplication::activeModalWidget(); }, espera(10000)))
        << estado(pdv) << " | active " << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    janela_->activateWindow();
    ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
    digitar(QStringLiteral("c e s t Down Return F9 F9"), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() == 2 && emRepouso(pdv); }, espera(30000)));
    EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\nkind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00");
}

// Clicks on FINALIZAR among keys typed ahead: a click made while keys wait
// comes after them (the forms typed before it are the sale's); a double click
// finishes once, and the next sale typed meanwhile waits for it, then acts.
TEST_F(TecladoCruzado, ClicksOnFinalizarAmongKeysTypedAheadActInOrder) {
    const struct {
        const char *caso;
        const char *antes;   // typed once the payment page is ready
        int cliques;         // on FINALIZAR, right after
        const char *depois;  // typed at once after the clicks
        QStringList gravadas;
    } casos[] = {
        {"two forms typed, then a click", "2 0 0 p", 1, "", {QStringLiteral("kind 1 | refri x1 | discount 0.00 | 0:2.00,3:10.50 | total 12.50")}},
        {"a double click, the next sale behind it", "", 2, "c e s t Down Return F9 F9",
         {QStringLiteral("kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"), QStringLiteral("kind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00")}},
    };
    emCadaCaso(casos, [](const auto &caso) { return std::string(caso.caso); }, [&](const auto &caso, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(QStringLiteral("r e f r Down Return F9"), 100);
        const auto onde = finalizarPronto();
        ASSERT_TRUE(onde) << estado(pdv);
        x11::xdotool({QStringLiteral("mousemove"), QString::number(onde->x()), QString::number(onde->y())});
        // All of it in the X server's buffer before the program reads any.
        QStringList xdo;
        if (*caso.antes) xdo << QStringLiteral("key") << QString::fromLatin1(caso.antes).split(u' ');
        xdo << QStringLiteral("click") << QStringLiteral("--repeat") << QString::number(caso.cliques) << QStringLiteral("1");
        if (*caso.depois) xdo << QStringLiteral("key") << QString::fromLatin1(caso.depois).split(u' ');
        x11::xdotool(xdo);
        EXPECT_TRUE(vendasAssentadas(pdv, m, caso.gravadas.size())) << estado(pdv);
        EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), caso.gravadas.join(u'\n').toStdString());
        EXPECT_TRUE(emRepouso(pdv)) << estado(pdv);
        EXPECT_EQ(bipes_, bipes) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    });
}

// The discount dialog opened by F6 and cancelled by Esc, then FINALIZAR
// clicked, at each speed: the click made while the dialog is still up comes
// once the Esc has closed it and finishes the sale, as made slowly.
TEST_F(TecladoCruzado, AClickBehindTheEscThatClosesADialogActsOnceItIsGone) {
    emCadaRitmo({600, 0, 5, 15, 60}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(QStringLiteral("r e f r Down Return F9"), 100);
        const auto finalizar = finalizarPronto();
        ASSERT_TRUE(finalizar) << estado(pdv);
        xdotoolSemParar(roteiro({"F6 Escape", *finalizar}, ms));
        EXPECT_EQ(deixado(pdv, m, bipes), "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ");
    });
}

// The card tile clicked and the card's kind and F9 typed right behind it: the
// program reads them in one go with the click, whose dialog opens within the
// platform's handing on of them; they go to the dialog once it is up, and the
// sale is stored as a credit card, as made slowly.
TEST_F(TecladoCruzado, KeysTypedRightBehindAClickThatOpensADialogGoToIt) {
    emCadaRitmo({600, 0, 5, 15, 60}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(QStringLiteral("r e f r Down Return F9"), 100);
        ASSERT_TRUE(finalizarPronto()) << estado(pdv);
        auto *cartao = pagina()->findChild<QPushButton *>(QStringLiteral("Btn Cartao Pagamento"));
        ASSERT_TRUE(cartao && QTest::qWaitFor([&] { return pela_janela::alcancavel(cartao, cartao->rect().center()); }, espera(5000)));
        const QPoint onde = cartao->mapToGlobal(cartao->rect().center());
        xdotoolSemParar(roteiro({"Delete", onde, "c F9"}, ms));
        EXPECT_EQ(deixado(pdv, m, bipes), "kind 1 | refri x1 | discount 0.00 | 1:12.50 | total 12.50\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ");
    });
}

}  // namespace

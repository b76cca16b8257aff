// Keys and clicks the program reads in one go (typed as fast as the keyboard
// goes, or a few ms apart) where one of them opens a dialog or the side menu:
// the ones behind it reach what it opened, as typed slowly.
#include "tests/navegacao/teclado_na_janela.h"

#include <QApplication>
#include <QPushButton>

namespace {

using TecladoLidasDeUmaVez = TecladoNaJanela;

constexpr char kEmRepouso[] = "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ";

// On a payment page at rest, a key that opens a dialog and the keys that
// answer it right behind, then the sale finished (and the next one typed).
TEST_F(TecladoLidasDeUmaVez, KeysBehindOneThatOpensADialogOnThePaymentPageGoToIt) {
    const struct {
        const char *teclas;
        const char *gravado;
    } casos[] = {
        {"F6 r 5 0 Return F9", "kind 1 | refri x1 | discount 0.50 | 0:12.00 | total 12.00"},
        {"Delete d Return F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
        {"F6 Escape Delete p F9", "kind 1 | refri x1 | discount 0.00 | 3:12.50 | total 12.50"},
        {"F6 r 5 0 Return Delete c d F9", "kind 1 | refri x1 | discount 0.50 | 4:12.00 | total 12.00"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.teclas);
        emCadaRitmo({600, 0, 2, 5}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
            digitar(QStringLiteral("r e f r Down Return F9"), 100);
            ASSERT_TRUE(finalizarPronto()) << estado(pdv);
            xdotoolSemParar(roteiro({caso.teclas}, ms));
            EXPECT_EQ(deixado(pdv, m, bipes), std::string(caso.gravado) + kEmRepouso);
        });
    }
}

// The card's dialog opened by its key on a payment page at rest, answered by
// the key right behind, the sale finished and the next one typed at once.
TEST_F(TecladoLidasDeUmaVez, TheCardsKindTypedRightBehindTheKeyThatOpensItsDialogIsIts) {
    emCadaRitmo({600, 0, 5}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(QStringLiteral("r e f r Down Return F9"), 100);
        ASSERT_TRUE(finalizarPronto()) << estado(pdv);
        xdotoolSemParar(roteiro({"Delete c c F9 c e s t Down Return F9 F9"}, ms));
        EXPECT_EQ(deixado(pdv, m, bipes), std::string("kind 1 | refri x1 | discount 0.00 | 1:12.50 | total 12.50\n"
                                                      "kind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00") + kEmRepouso);
    });
}

// The card tile double-clicked as fast as the mouse goes, the card's kind and
// F9 typed right behind: one dialog, answered by the key, the sale stored as
// a credit card, as one click and the keys made slowly store it.
TEST_F(TecladoLidasDeUmaVez, ADoubleClickOnTheCardTileOpensOneDialogForTheKeysBehind) {
    emCadaRitmo({0, 2, 5}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(QStringLiteral("r e f r Down Return F9"), 100);
        ASSERT_TRUE(finalizarPronto()) << estado(pdv);
        auto *cartao = pagina()->findChild<QPushButton *>(QStringLiteral("Btn Cartao Pagamento"));
        ASSERT_TRUE(cartao && QTest::qWaitFor([&] { return pela_janela::alcancavel(cartao, cartao->rect().center()); }, espera(5000)));
        const QPoint onde = cartao->mapToGlobal(cartao->rect().center());
        xdotoolSemParar(roteiro({"Delete"}, ms) << QStringLiteral("mousemove") << QString::number(onde.x()) << QString::number(onde.y())
                                                << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay")
                                                << QString::number(ms) << QStringLiteral("1") << roteiro({"c F9"}, ms));
        EXPECT_EQ(deixado(pdv, m, bipes), std::string("kind 1 | refri x1 | discount 0.00 | 1:12.50 | total 12.50") + kEmRepouso);
    });
}

// The counter's menu button clicked and keys typed at once behind: Esc closes
// the menu and the sale typed after it is stored; or the menu clicked again to
// close it, and the sale behind; or a supply entered through its entry and
// dialog and a sale behind, all in one go.
TEST_F(TecladoLidasDeUmaVez, KeysRightBehindAClickOnTheCountersMenuActOnWhatItLeft) {
    const auto suprimentos = [this] {
        QStringList out;
        for (const auto &r : db_->query(QStringLiteral("SELECT valor FROM suprimento WHERE data_hora_deletado IS NULL ORDER BY rowid")))
            out << QString::number(r.value(QStringLiteral("valor")).toDouble(), 'f', 2);
        return out;
    };
    const struct {
        const char *caso;
        bool deNovo;          // the menu clicked a second time
        bool naEntrada;       // its supply entry clicked
        const char *depois;   // typed at once behind
        const char *gravado;  // the sales, then the supplies since
    } casos[] = {
        {"Esc closes it", false, false, "Escape r e f r Down Return F9 F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\n"},
        {"clicked again", true, false, "r e f r Down Return F9 F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\n"},
        {"a supply", false, true, "5 0 0 0 Return Tab Tab Return Return c e s t Down Return F9 F9", "kind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00\n50.00"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        emCadaRitmo({600, 0, 5}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
            const auto pontos = pontosDoMenu(pdv, QStringLiteral("Suprimento"));
            ASSERT_TRUE(pontos);
            ASSERT_TRUE(emRepouso(pdv)) << estado(pdv);
            const qsizetype antes = suprimentos().size();
            QStringList xdo = roteiro({pontos->menu}, ms);
            if (caso.deNovo) xdo << roteiro({pontos->menu}, ms);
            if (caso.naEntrada) xdo << roteiro({pontos->entrada}, ms);
            xdotoolSemParar(xdo << roteiro({caso.depois}, ms));
            EXPECT_EQ(deixado(pdv, m, bipes, [&] { return suprimentos().mid(antes).join(u','); }), std::string(caso.gravado) + kEmRepouso);
        });
    }
}

// The leave question Esc raises on a counter with a line, cancelled by the Esc
// right behind, and the sale finished by F9 F9 typed at once after it.
TEST_F(TecladoLidasDeUmaVez, TheLeaveQuestionCancelledByTheKeyBehindItKeepsTheSale) {
    emCadaRitmo({600, 0, 2, 5}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(QStringLiteral("r e f r Down Return"), 100);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return pdv && pdv->controller().venda.value()->itensNaoCancelados().size() == 1 && teclas_adiantadas::esperando() == 0 &&
                   !QApplication::activeModalWidget();
        }, espera(20000))) << estado(pdv);
        xdotoolSemParar(roteiro({"Escape Escape F9 F9"}, ms));
        EXPECT_EQ(deixado(pdv, m, bipes), std::string("kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50") + kEmRepouso);
    });
}

// F6 held down while its dialog opens (its repeats reach the dialog), the
// discount typed while it is still held, then finished: one dialog, the
// discount given once, as with F6 pressed once.
TEST_F(TecladoLidasDeUmaVez, F6HeldDownWhileItsDialogOpensGivesTheDiscountOnce) {
    emCadaRitmo({600, 0, 5}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(QStringLiteral("r e f r Down Return F9"), 100);
        ASSERT_TRUE(finalizarPronto()) << estado(pdv);
        xdotoolSemParar(QStringList{QStringLiteral("keydown"), QStringLiteral("F6"), QStringLiteral("sleep"), QStringLiteral("0.8")}
                        << roteiro({"r 5 0"}, ms) << QStringLiteral("keyup") << QStringLiteral("F6") << roteiro({"Return F9"}, ms));
        EXPECT_EQ(deixado(pdv, m, bipes), std::string("kind 1 | refri x1 | discount 0.50 | 0:12.00 | total 12.00") + kEmRepouso);
    });
}

// The cash form removed by its button's click and a card chosen by the keys
// right behind (its dialog opened and answered), then finished.
TEST_F(TecladoLidasDeUmaVez, KeysRightBehindTheClickThatRemovesAFormActOnThePageItLeft) {
    emCadaRitmo({600, 0, 2, 5}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(QStringLiteral("r e f r Down Return F9"), 100);
        ASSERT_TRUE(finalizarPronto()) << estado(pdv);
        QWidget *remover = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            remover = pagina()->findChild<QWidget *>(QStringLiteral("Btn Remover"));
            return remover && pela_janela::alcancavel(remover, remover->rect().center());
        }, espera(5000)));
        xdotoolSemParar(roteiro({remover->mapToGlobal(remover->rect().center()), "c c F9"}, ms));
        EXPECT_EQ(deixado(pdv, m, bipes), std::string("kind 1 | refri x1 | discount 0.00 | 1:12.50 | total 12.50") + kEmRepouso);
    });
}

// The discount typed into the dialog F6 opens and confirmed by a click on its
// CONFIRMAR, where the dialog stands (found by opening it once before), then
// F9: made in one go, the click is the dialog's, as made slowly.
TEST_F(TecladoLidasDeUmaVez, AClickOnTheDialogTheKeyBeforeItOpensIsTheDialogs) {
    emCadaRitmo({600, 0, 5}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(QStringLiteral("r e f r Down Return F9"), 100);
        ASSERT_TRUE(finalizarPronto()) << estado(pdv);
        // Where its CONFIRMAR stands, once the dialog stays put; left by Esc.
        auto onde = std::make_shared<std::optional<QPoint>>();
        pela_janela::quando([] {
            QWidget *d = QApplication::activeModalWidget();
            QWidget *b = d && d->objectName() == QLatin1String("desconto dialog") && d->isActiveWindow() ? d->findChild<QWidget *>(QStringLiteral("Btn Confirmar")) : nullptr;
            return b && pela_janela::alcancavel(b, b->rect().center()) ? b : nullptr;
        }, [onde](QWidget *b) {
            QTimer::singleShot(espera(500), b, [onde, b] {
                *onde = b->mapToGlobal(b->rect().center());
                digitarDepois(QStringLiteral("Escape"), 0);
            });
        });
        digitar(QStringLiteral("F6"), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return onde->has_value(); }, espera(20000))) << estado(pdv);
        ASSERT_TRUE(finalizarPronto()) << estado(pdv);
        xdotoolSemParar(roteiro({"F6 r 5 0", **onde, "F9"}, ms));
        EXPECT_EQ(deixado(pdv, m, bipes), std::string("kind 1 | refri x1 | discount 0.50 | 0:12.00 | total 12.00") + kEmRepouso);
    });
}

}  // namespace

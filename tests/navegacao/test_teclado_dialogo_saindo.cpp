// Keys typed as a dialog the keys answered goes, the window manager slow to
// hand the keyboard on (held still, as a loaded machine holds it).
#include "tests/navegacao/teclado_na_janela.h"

#include "app/shared/components/dialogs/confirm_dialog.h"

#include <memory>

namespace {

using TecladoDialogoSaindo = TecladoNaJanela;

// A dialog answered by a key typed ahead (the card's type, the cash value
// confirmed) and the short progress before the finishing steps go while the
// window manager is held still, and the next keys are typed right then: they
// reach the counter and its payment page as keys typed once the window
// manager moved the keyboard on do, and the sales are stored as typed, with
// no sound. The mouse rests on the bare screen beside the program's window,
// so that no window of the program is under it once the dialog goes.
TEST_F(TecladoDialogoSaindo, KeysTypedAsADialogGoesReachTheWindowBeneath) {
    const struct {
        const char *antes, *dialogo, *aoSair, *gravadas;
    } casos[] = {
        {"r e f r Down Return F9 Delete c c", "tipo cartao dialog", "F9 c e s t Down Return F9 p F9",
         "kind 1 | refri x1 | discount 0.00 | 1:12.50 | total 12.50\nkind 1 | cesta x1 | discount 0.00 | 3:50.00 | total 50.00"},
        {"r e f r Down Return F9 d Return", "informar valor forma pagamento dialog", "F9 r e f r Down Return F9 F9",
         "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\nkind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
        {"c e s t Down Return F9 p F9", "loading dialog", "r e f r Down Return F9 Delete c c F9",
         "kind 1 | cesta x1 | discount 0.00 | 3:50.00 | total 50.00\nkind 1 | refri x1 | discount 0.00 | 1:12.50 | total 12.50"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.antes);
        emCadaRitmo({15, 60, 100}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
            const QRect tela = janela()->screen()->geometry();
            x11::xdotool({QStringLiteral("mousemove"), QString::number(tela.right() - 5), QString::number(tela.center().y())});
            ASSERT_FALSE(QApplication::widgetAt(QPoint(tela.right() - 5, tela.center().y())));
            GerenciadorLento lento(250);
            ASSERT_TRUE(lento.achado());
            const QString depois = QString::fromLatin1(caso.aoSair);
            auto teclou = std::make_shared<bool>(false);
            AoMostrar aoSair(QString::fromLatin1(caso.dialogo), [depois, teclou] {
                *teclou = true;
                x11::key(depois);
            }, QEvent::Hide);
            digitar(QString::fromLatin1(caso.antes), ms);
            EXPECT_EQ(deixado(pdv, m, bipes), std::string(caso.gravadas) + "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ");
            aoSair.parar();
            EXPECT_TRUE(*teclou);
        });
    }
}

// A notice opened over a question goes by Esc while the window manager is
// held still, and Esc is typed again right then: the question it was opened
// over takes that key (it closes, with no answer), not the program's window
// beneath both, nor nothing.
TEST_F(TecladoDialogoSaindo, TheDialogANoticeWasOpenedOverTakesTheKeysTypedAsTheNoticeGoes) {
    ASSERT_TRUE(balcaoPronto());
    const QRect tela = janela()->screen()->geometry();
    x11::xdotool({QStringLiteral("mousemove"), QString::number(tela.right() - 5), QString::number(tela.center().y())});
    GerenciadorLento lento(250);
    ASSERT_TRUE(lento.achado());
    const QString nome = QStringLiteral("aviso sobre a pergunta");
    auto teclou = std::make_shared<bool>(false);
    AoMostrar aoSair(nome, [teclou] {
        *teclou = true;
        x11::key(QStringLiteral("Escape"));
    }, QEvent::Hide);
    // The notice opened once the question holds the keyboard, and Esc typed
    // once the notice does; a question still up long after is closed here.
    QPointer<QWidget> pergunta;
    bool aviso = false, sobrou = false;
    QTimer passo;
    QObject::connect(&passo, &QTimer::timeout, [&] {
        QWidget *ativa = QApplication::activeWindow();
        if (!pergunta && qobject_cast<ConfirmDialog *>(ativa)) {
            pergunta = ativa;
            QTimer::singleShot(0, [&] { ConfirmDialog::ok(pergunta, QStringLiteral("Há uma nova versão disponível.")); });
        } else if (pergunta && !aviso && qobject_cast<ConfirmDialog *>(ativa) && ativa != pergunta) {
            aviso = true;
            ativa->setObjectName(nome);
            x11::key(QStringLiteral("Escape"));
        }
    });
    passo.start(20);
    QTimer resto;
    resto.setSingleShot(true);
    QObject::connect(&resto, &QTimer::timeout, [&] {
        sobrou = true;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) d->reject();
    });
    resto.start(espera(15000));
    const bool sim = ConfirmDialog::confirm(janela(), QStringLiteral("Excluir"), QStringLiteral("Deseja excluir o produto?"), QStringLiteral("EXCLUIR"));
    passo.stop();
    aoSair.parar();
    EXPECT_TRUE(aviso) << "the notice came up over the question";
    EXPECT_TRUE(*teclou);
    EXPECT_FALSE(sim);
    EXPECT_FALSE(sobrou) << "the Esc typed as the notice went did not reach the question";
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, espera(5000)));
    EXPECT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId()) << "the program's window holds the keyboard at the end";
}

}  // namespace

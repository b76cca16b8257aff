// The window's close key (Alt+F4) at the counter, typed as a cashier may hit
// it: among keys typed ahead, over a dialog at rest, over the sale's finishing
// steps, with Alt let go before F4. It closes only what the window manager
// closes by its request; the key itself acts on no screen.
#include "tests/navegacao/teclado_na_janela.h"

#include <QMessageBox>

#include <memory>

namespace {

class TecladoTeclaDeFechar : public TecladoNaJanela {
protected:
    // A window of the program that does not hold the keyboard: a key sent to
    // it by xdotool skips the window manager's grab, and the platform hands it
    // to the window holding the keyboard, as when the window manager lets the
    // close key through under load.
    QString outraJanela() {
        if (!outra_) outra_ = std::make_unique<QWidget>();
        return QString::number(outra_->winId());
    }
    // xdotool's command for the close key sent that way.
    QStringList fecharPeloPrograma() { return {QStringLiteral("key"), QStringLiteral("--window"), outraJanela(), QStringLiteral("alt+F4")}; }
    static constexpr const char *kRefriECesta =
        "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\nkind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00";

    void TearDown() override {
        outra_.reset();
        TecladoNaJanela::TearDown();
    }

    // xdotool's commands for keys typed at `ms` a key: "X" is the close key
    // reaching the program, "alt-solta" Alt pressed and let go alone.
    QStringList comandos(const QString &teclas, int ms) {
        const QString pausa = QString::number(ms / 1000.0, 'f', 3);
        QStringList out, seguidas;
        const auto fechar = [&] {
            if (seguidas.isEmpty()) return;
            out << QStringLiteral("key") << QStringLiteral("--delay") << QString::number(ms) << seguidas << QStringLiteral("sleep") << pausa;
            seguidas.clear();
        };
        for (const QString &t : teclas.split(u' ', Qt::SkipEmptyParts)) {
            if (t == QLatin1String("X")) {
                fechar();
                out << fecharPeloPrograma() << QStringLiteral("sleep") << pausa;
            } else if (t == QLatin1String("alt-solta")) {
                fechar();
                out << QStringLiteral("keydown") << QStringLiteral("Alt_L") << QStringLiteral("keyup") << QStringLiteral("Alt_L")
                    << QStringLiteral("sleep") << pausa;
            } else {
                seguidas << t;
            }
        }
        fechar();
        return out;
    }

    // Whether the "Sair" question came up since the watch began.
    std::shared_ptr<bool> vigiarSair() {
        auto visto = std::make_shared<bool>(false);
        auto *t = new QTimer(janela_.get());
        QObject::connect(t, &QTimer::timeout, [visto] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *m = qobject_cast<QMessageBox *>(w); m && m->isVisible() && m->windowTitle() == QLatin1String("Sair")) {
                    *visto = true;
                    m->reject();
                }
        });
        t->start(10);
        return visto;
    }

    std::unique_ptr<QWidget> outra_;
};

// The close key reaching the program among keys typed ahead (before the
// payment page, on it where F4 alone is its fees, over the discount dialog
// opening, while a sale is being saved): at every speed the keys around it
// store what they store typed slowly, it opens nothing, asks nothing, and is
// refused at most once. Alt let go before F4 is F4 alone: the fees' menu,
// closed by Esc.
TEST_F(TecladoTeclaDeFechar, TheCloseKeyAmongKeysTypedAheadActsOnNothing) {
    const struct {
        const char *teclas;
        const char *gravadas;
    } casos[] = {
        {"r e f r Down Return X F9 F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
        {"r e f r Down Return F9 X F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
        {"r e f r Down Return F9 F6 X r 5 0 Return F9", "kind 1 | refri x1 | discount 0.50 | 0:12.00 | total 12.00"},
        {"r e f r Down Return F9 Delete c X c F9", "kind 1 | refri x1 | discount 0.00 | 1:12.50 | total 12.50"},
        {"r e f r Down Return F9 F9 X c e s t Down Return F9 F9", kRefriECesta},
        {"r e f r Down Return F9 alt-solta F4 Escape F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
    };
    const auto sair = vigiarSair();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.teclas);
        const int esperadas = int(QString::fromLatin1(caso.gravadas).count(u'\n')) + 1;
        emCadaRitmo({600, 15, 60, 100}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
            ASSERT_TRUE(emRepouso(pdv)) << estado(pdv);
            xdotoolSemParar(comandos(QString::fromLatin1(caso.teclas), ms));
            EXPECT_TRUE(vendasAssentadas(pdv, m, esperadas)) << estado(pdv);
            EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), caso.gravadas);
            EXPECT_TRUE(emRepouso(pdv)) << estado(pdv);
            EXPECT_LE(bipes_ - bipes, 1) << "refused more than the close key";
            EXPECT_FALSE(*sair) << "the close key asked to leave the program";
            EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
        });
    }
}

// The window manager's close key pressed on a dialog at rest (the discount,
// the card's type, the counter's question whether to drop the sale): the
// window manager closes that dialog, as its CANCELAR would, and nothing else
// acts: the sale stays where it was, no sound, no question to leave; the keys
// typed after it finish the sale as if the dialog had been cancelled.
TEST_F(TecladoTeclaDeFechar, TheWindowManagersCloseKeyOnADialogAtRestClosesOnlyIt) {
    const struct {
        const char *abrir;
        const char *depois;
        const char *gravada;
    } casos[] = {
        {"r e f r Down Return F9 F6", "F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
        {"r e f r Down Return F9 Delete c", "p F9", "kind 1 | refri x1 | discount 0.00 | 3:12.50 | total 12.50"},
        {"r e f r Down Return Escape", "F9 F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
    };
    const auto sair = vigiarSair();
    emCadaCaso(casos, [](const auto &caso) { return std::string(caso.abrir); }, [&](const auto &caso, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        // Once the dialog is up with the keyboard, from within its loop.
        auto dialogo = std::make_shared<QPointer<QWidget>>();
        auto embaixo = std::make_shared<QPointer<QWidget>>();
        auto visto = std::make_shared<bool>(false);
        pela_janela::quando([] {
            QWidget *d = QApplication::activeModalWidget();
            return d && d->isActiveWindow() && teclas_adiantadas::esperando() == 0 && x11::focusedWindow() == d->winId() ? d : nullptr;
        }, [this, dialogo, embaixo, visto](QWidget *d) {
            *visto = true;
            *dialogo = d;
            *embaixo = pagina();
            QTimer::singleShot(300, d, [] { x11::key(QStringLiteral("alt+F4")); });
        });
        digitar(QString::fromLatin1(caso.abrir), 60);
        ASSERT_TRUE(QTest::qWaitFor([&] { return *visto; }, espera(20000))) << "no dialog: " << estado(pdv);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !*dialogo || !(*dialogo)->isVisible(); }, espera(5000))) << "the dialog stayed";
        EXPECT_TRUE(pela_janela::emRepouso()) << estado(pdv);
        EXPECT_EQ(pagina(), embaixo->data()) << estado(pdv);
        EXPECT_FALSE(QApplication::activeModalWidget()) << estado(pdv);
        EXPECT_FALSE(*sair) << "the close key asked to leave the program";
        EXPECT_EQ(bipes_, bipes);
        EXPECT_TRUE(vendasDepois(m).isEmpty());
        digitar(QString::fromLatin1(caso.depois), 60);
        EXPECT_TRUE(vendasAssentadas(pdv, m, 1)) << estado(pdv);
        EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), caso.gravada);
        EXPECT_EQ(bipes_, bipes);
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    });
}

// Keys typed over the sale's finishing steps: once they are up with the
// keyboard (by the window manager or reaching the program) the close key then
// Esc, the program reading them only once the steps went; or the moment the
// steps are shown, before the window manager has given them the keyboard
// (typed from their showing, ahead of their window's mapping) Shift alone or
// the close key, with the next sale typed in the same stream. The sale is
// stored once, a modifier alone acts on nothing, Esc and the close key
// reaching the program are refused, the counter stays in front with no
// question to leave, and the next sale is stored. The sounds are compared
// last: a failure closes every dialog after it, the next steps included.
TEST_F(TecladoTeclaDeFechar, KeysTypedOverTheSalesFinishingStepsLeaveTheCounterAndTheNextSale) {
    enum Quando { ComOTeclado, AoSeremMostrados };
    const QStringList fecharPeloGerenciador{QStringLiteral("key"), QStringLiteral("alt+F4")};
    const QStringList esc{QStringLiteral("key"), QStringLiteral("Escape")};
    const struct {
        const char *caso;
        Quando quando;
        QStringList xdotool;
        const char *depois;  // the next sale, typed once the first is stored
        int sons;
    } casos[] = {
        {"the window manager's close key and Esc, the steps holding the keyboard", ComOTeclado, fecharPeloGerenciador + esc,
         "c e s t Down Return F9 F9", 1},
        {"the close key reaching the program and Esc, the steps holding the keyboard", ComOTeclado, fecharPeloPrograma() + esc,
         "c e s t Down Return F9 F9", 2},
        {"Shift alone as the steps are shown", AoSeremMostrados, {QStringLiteral("key"), QStringLiteral("Shift_L")}, "", 0},
        {"the close key reaching the program as the steps are shown", AoSeremMostrados, fecharPeloPrograma(), "", 1},
        {"the window manager's close key as the steps are shown", AoSeremMostrados, fecharPeloGerenciador, "", 0},
    };
    const auto sair = vigiarSair();
    QStringList sons, esperados;
    emCadaCaso(casos, [](const auto &caso) { return std::string(caso.caso); }, [&](const auto &caso, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        auto teclou = std::make_shared<bool>(false);
        const auto teclar = [teclou, xdo = caso.xdotool] {
            *teclou = true;
            x11::xdotool(xdo);
        };
        std::optional<AoMostrar> aoMostrar;
        if (caso.quando == AoSeremMostrados) {
            aoMostrar.emplace(QStringLiteral("stepper loading dialog"), teclar);
        } else {
            // The program's loop stands while they are typed.
            pela_janela::quando([] {
                QWidget *d = pela_janela::aberta("stepper loading dialog");
                return d && d->isActiveWindow() && x11::focusedWindow() == d->winId() ? d : nullptr;
            }, [teclar](QWidget *) { teclar(); });
        }
        const bool mesmoFluxo = !*caso.depois;
        digitar(mesmoFluxo ? QStringLiteral("r e f r Down Return F9 F9 c e s t Down Return F9 F9") : QStringLiteral("r e f r Down Return F9 F9"), 60);
        ASSERT_TRUE(QTest::qWaitFor([&] { return *teclou; }, espera(20000))) << estado(pdv);
        EXPECT_TRUE(vendasAssentadas(pdv, m, mesmoFluxo ? 2 : 1)) << estado(pdv);
        if (aoMostrar) aoMostrar->parar();
        EXPECT_EQ(pagina(), pdv.data()) << "a key left the counter: " << estado(pdv);
        EXPECT_FALSE(QApplication::activeModalWidget()) << estado(pdv);
        EXPECT_FALSE(*sair) << "the close key asked to leave the program";
        if (!mesmoFluxo) {
            digitar(QString::fromLatin1(caso.depois), 60);
            EXPECT_TRUE(vendasAssentadas(pdv, m, 2)) << estado(pdv);
        }
        EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), kRefriECesta);
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
        sons << QStringLiteral("%1: %2").arg(QString::fromLatin1(caso.caso)).arg(bipes_ - bipes);
        esperados << QStringLiteral("%1: %2").arg(QString::fromLatin1(caso.caso)).arg(caso.sons);
    });
    EXPECT_EQ(sons.join(QStringLiteral(" / ")).toStdString(), esperados.join(QStringLiteral(" / ")).toStdString());
}

// The next sale typed at once behind the F9 that finishes one, a quantity
// first ("3*", the asterisk a shifted key): its keys reach the program while
// the finishing steps are up and before they hold the keyboard. The Shift
// alone acts on nothing and is refused by nobody: both sales are stored as
// typed slowly, with no sound.
TEST_F(TecladoTeclaDeFechar, AShiftedKeyTypedAsTheFinishingStepsComeUpIsKept) {
    vendasEmCadaRitmo({
        {"r e f r Down Return F9 F9", "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
        {"3 asterisk c e s t Down Return F9 F9", "kind 1 | cesta x3 | discount 0.00 | 0:150.00 | total 150.00"},
    });
}

}  // namespace

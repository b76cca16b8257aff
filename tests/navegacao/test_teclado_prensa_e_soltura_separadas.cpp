// A key's or a mouse button's press and release made on either side of a
// dialog's coming or going (the window manager held still as it comes, so the
// keyboard stays beneath it a while): each pair acts as it does made slowly.
#include "tests/navegacao/sem_repetir.h"
#include "tests/navegacao/teclado_na_janela.h"

#include <QProcess>

#include <memory>

namespace {

constexpr char kRefri[] = "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50";
constexpr char kRefriComDesconto[] = "kind 1 | refri x1 | discount 0.50 | 0:12.00 | total 12.00";
constexpr char kTresCestas[] = "kind 1 | cesta x3 | discount 0.00 | 0:150.00 | total 150.00";
constexpr char kEmRepouso[] = "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ";

class TecladoPrensaESolturaSeparadas : public TecladoNaJanela {
protected:
    // xdotool's steps ("keydown F6", "key r", "mousedown 1", "mousemove TELHA"
    // for the tile of the basket, "mousemove LONGE" for a spot well below
    // it), each `ms` after the one before.
    static QStringList passos(const QStringList &lista, int ms, QPoint telha) {
        QStringList xdo;
        for (const QString &p : lista) {
            xdo << QStringLiteral("sleep") << QString::number(ms / 1000.0, 'f', 3);
            for (const QString &parte : p.split(u' '))
                if (parte == QLatin1String("TELHA")) xdo << QString::number(telha.x()) << QString::number(telha.y());
                else if (parte == QLatin1String("LONGE")) xdo << QString::number(telha.x()) << QString::number(telha.y() + 300);
                else xdo << parte;
        }
        return xdo;
    }

    struct Caso {
        const char *caso;
        QStringList antes;   // made on the payment page at rest
        const char *janela;  // the dialog they open
        QStringList depois;  // made from its showing on
        const char *gravado;
    };

    // A sale of one soda on its payment page, then each case at 0.6 s a
    // step, as fast as xdotool goes, and 5 ms apart.
    // `deixado`: what they leave, the sale stored and the counter at rest if none.
    void emCadaRitmo(const Caso &caso, const std::string &deixado = {}) {
        // The keys held across a step are held, not typed again by the
        // keyboard's repeat.
        const SemRepetir f6("F6"), r("r"), enter("Return"), f9("F9"), esc("Escape"), oito("8");
        TecladoNaJanela::emCadaRitmo({600, 0, 5}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
            QRect r;
            ProdutosGridView *v = telhaDoProduto(pdv, QStringLiteral("Cesta básica"), &r);
            ASSERT_TRUE(v);
            const QPoint telha = v->viewport()->mapToGlobal(r.center());
            digitar(QStringLiteral("r e f r Down Return F9"), 100);
            ASSERT_TRUE(finalizarPronto()) << estado(pdv);
            auto depois = std::make_shared<QProcess>();
            AoMostrar aoMostrar(QString::fromLatin1(caso.janela), [&] {
                if (!pararGerenciador(300)) ADD_FAILURE() << "the window manager was not stopped";
                depois->start(QStringLiteral("xdotool"), passos(caso.depois, ms, telha));
            });
            xdotoolSemParar(passos(caso.antes, ms, telha));
            EXPECT_TRUE(QTest::qWaitFor([&] { return depois->state() == QProcess::NotRunning && depois->exitCode() == 0; }, espera(60000)))
                << "the steps after " << caso.janela << " were not all made";
            EXPECT_EQ(this->deixado(pdv, m, bipes), deixado.empty() ? std::string(caso.gravado) + kEmRepouso : deixado);
        });
    }
};

// Two keys overlapped (the first let up after the second is down) across the
// discount dialog's opening or its closing, or F6 held across both: the
// dialog gets what was typed for it and the key behind acts on what it leaves.
TEST_F(TecladoPrensaESolturaSeparadas, KeysOverlappedAcrossTheDiscountDialogActAsTypedSlowly) {
    const Caso casos[] = {
        {"F6 let up after the discount's first key is down",
         {"keydown F6"},
         "desconto dialog",
         {"keydown r", "keyup F6", "keyup r", "key 5", "key 0", "key Return", "key F9"},
         kRefriComDesconto},
        {"the discount's Return let up after F9 is down",
         {"key F6"},
         "desconto dialog",
         {"key r", "key 5", "key 0", "keydown Return", "keydown F9", "keyup Return", "keyup F9"},
         kRefriComDesconto},
        {"Esc let up after F9 is down",
         {"key F6"},
         "desconto dialog",
         {"key r", "key 5", "keydown Escape", "keydown F9", "keyup Escape", "keyup F9"},
         kRefri},
        {"F6 held until the dialog has closed, Return behind finishing the sale",
         {"keydown F6"},
         "desconto dialog",
         {"key r", "key 5", "key 0", "key Return", "keyup F6", "key Return"},
         kRefriComDesconto},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        emCadaRitmo(caso);
    }
}

// The next sale's quantity, "3*", typed as the finishing steps come up, its
// Shift and 8 in either order of letting up: three baskets, as typed slowly.
TEST_F(TecladoPrensaESolturaSeparadas, AShiftedKeyWhosePartsStraddleTheStepsComingIsKept) {
    const Caso casos[] = {
        {"Shift let up last",
         {"key F9"},
         "stepper loading dialog",
         {"key 3", "keydown Shift_L", "keydown 8", "keyup 8", "keyup Shift_L", "key c", "key e", "key s", "key t", "key Down", "key Return",
          "key F9", "key F9"},
         nullptr},
        {"Shift let up before the 8",
         {"key F9"},
         "stepper loading dialog",
         {"key 3", "keydown Shift_L", "keydown 8", "keyup Shift_L", "keyup 8", "key c", "key e", "key s", "key t", "key Down", "key Return",
          "key F9", "key F9"},
         nullptr},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        emCadaRitmo(caso, std::string(kRefri) + "\n" + kTresCestas + kEmRepouso);
    }
}

// The basket's tile pressed right behind the F9 that finishes the sale and
// let up as its steps come up: once they are done the click adds the basket
// to the next sale, as made slowly (the right button adds nothing, nor the
// left one let up at another spot).
TEST_F(TecladoPrensaESolturaSeparadas, ATilePressedBehindTheFinishingKeyAndLetUpAsTheStepsComeActsAfterThem) {
    const struct {
        const char *botao;
        QStringList soltura;
        const char *linhas;
    } casos[] = {{"1", {"mouseup 1"}, "1"}, {"3", {"mouseup 3"}, "0"}, {"1, let up at another spot", {"mousemove LONGE", "mouseup 1"}, "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("button ") + c.botao);
        const QString b = QString::fromLatin1(c.botao).left(1);
        emCadaRitmo({"", {"mousemove TELHA", "key F9", "mousedown " + b}, "stepper loading dialog", c.soltura, nullptr},
                    std::string(kRefri) + "\n/pdv/ | dialog none | search \"\" | lines " + c.linhas + " | sounds 0 | errors ");
    }
}

}  // namespace

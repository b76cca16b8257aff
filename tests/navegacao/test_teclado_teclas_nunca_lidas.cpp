// Keys the program has not read before (the day's first quantity, a shifted
// key) typed ahead at the counter: they count as the keys it knows do.
#include "tests/navegacao/teclado_na_janela.h"

#include <memory>

namespace {

using TecladoTeclasNuncaLidas = TecladoNaJanela;

// The next sale typed the moment the finishing steps of one are shown, before
// they hold the keyboard, its keys the first of their kind in this program's
// run (3, the asterisk, c, s, t): each waits for the steps as a key read before
// does, and the sale is stored as typed, with no sound. Alone in its program,
// so that no key was read before.
TEST_F(TecladoTeclasNuncaLidas, KeysNeverReadBeforeTypedAsTheFinishingStepsComeUpAreKept) {
    const QPointer<PdvPage> pdv = balcaoPronto();
    ASSERT_TRUE(pdv);
    const Marca m = marca();
    const int bipes = bipes_;
    auto teclou = std::make_shared<bool>(false);
    AoMostrar aoMostrar(QStringLiteral("stepper loading dialog"), [teclou] {
        *teclou = true;
        x11::key(QStringLiteral("3 asterisk c e s t Down Return F9 F9"));
    });
    digitar(QStringLiteral("r e f r Down Return F9 F9"), 60);
    EXPECT_TRUE(vendasAssentadas(pdv, m, 2)) << estado(pdv);
    aoMostrar.parar();
    ASSERT_TRUE(*teclou);
    EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(),
              "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\nkind 1 | cesta x3 | discount 0.00 | 0:150.00 | total 150.00");
    EXPECT_TRUE(emRepouso(pdv)) << estado(pdv);
    EXPECT_EQ(bipes_, bipes) << "a key was refused";
    EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
}

}  // namespace

// Keys typed ahead at the counter in the program's window through sequences a
// cashier makes that the other keyboard tests leave out: typed fast or slowly,
// quiet or with the machine busy, the same is stored.
#include "tests/navegacao/teclado_na_janela.h"

#include <QThread>

namespace {

using TecladoQuebra = TecladoNaJanela;

// A barcode scanned while the program is busy (a slow save, the disk): the
// scanner's keys pile up in the keyboard's buffer, the same digit pressed again
// a few ms after its release. Each digit counts: the product is found and sold,
// no key refused.
TEST_F(TecladoQuebra, ARepeatedDigitScannedWhileTheProgramIsBusyIsKept) {
    for (const int ms : {0, 1, 4}) {
        SCOPED_TRACE(std::to_string(ms) + " ms a key");
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        const Marca m = marca();
        const int bipes = bipes_;
        QProcess p;
        p.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(ms)} +
                                               QStringLiteral("7 8 9 1 0 0 0 1 0 0 1 0 3 Return F9 F9").split(u' '));
        ASSERT_TRUE(p.waitForStarted());
        // The program reads nothing meanwhile.
        QThread::msleep(1500);
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= 1 && emRepouso(pdv); }, espera(30000))) << estado(pdv);
        QTest::qWait(500);
        EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50");
        EXPECT_EQ(bipes_, bipes) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    }
}

}  // namespace

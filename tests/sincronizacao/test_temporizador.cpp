// The periodic sync on its real 20-second timer: the first pass comes one
// period after the start, not at once, and the next one a period later.
#include "tests/sincronizacao/fila_fixture.h"
#include "tests/sincronizacao/terminal_fixture.h"

#include <QElapsedTimer>

TEST(TemporizadorSincronizacao, TwoPassesComeTwentySecondsApart) {
    NuvemFalsa nuvem;
    Terminal t(QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a"));
    t.ligar();
    BancoReal::inserir("sangria", "s1", {{"id_dispositivo", t.idDispositivo}});
    QElapsedTimer relogio;
    relogio.start();
    t.motor->start_sync();
    // When each pass asked the cloud for its changes, in ms after the start.
    std::vector<qint64> passes;
    ASSERT_TRUE(aguardar([&] {
        if (nuvem.contar("GET", "/sincronizacoes/") > passes.size()) passes.push_back(relogio.elapsed());
        return passes.size() == 2;
    }, 90000));
    t.motor->stop_sync();
    // A coarse timer may fire up to 5 % early, never sooner.
    EXPECT_GE(passes[0], 19000);
    EXPECT_GE(passes[1] - passes[0], 19000);
    // The first pass sent the queue before it pulled.
    EXPECT_EQ(nuvem.contar("POST", "/sangria"), 1u);
    EXPECT_TRUE(BancoReal::fila().isEmpty());
    ASSERT_TRUE(aguardar([&] { return !t.motor->ocupado(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    SQFLiteHelper::closeDb();
}

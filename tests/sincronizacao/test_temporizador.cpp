// The periodic sync on its real 20-second timer: the first pass comes one
// period after the start, not at once, and the next one a period later.
// Each pass is timed as its request reaches the cloud, not as this loop
// notices it, and a repeating timer that fired late keeps its grid (its next
// timeout is still start + 2 periods), so the second pass is checked against
// the grid: both hold on a loaded machine.
#include "tests/sincronizacao/fila_fixture.h"
#include "tests/sincronizacao/terminal_fixture.h"

#include <QElapsedTimer>

#include <mutex>

TEST(TemporizadorSincronizacao, TwoPassesComeTwentySecondsApart) {
    NuvemDosGravadores nuvem;
    Terminal t(QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a"));
    t.ligar();
    BancoReal::inserir("sangria", "s1", {{"id_dispositivo", t.idDispositivo}});
    QElapsedTimer relogio;
    relogio.start();
    t.motor->start_sync();
    // When each pass asked the cloud for its changes, in ms after the start.
    std::mutex m;
    std::vector<qint64> passes;
    nuvem.aoChegar([&](const std::string &pedido) {
        if (pedido.rfind("GET /sincronizacoes/", 0) != 0) return;
        std::lock_guard lock(m);
        passes.push_back(relogio.elapsed());
    });
    ASSERT_TRUE(aguardar([&] {
        std::lock_guard lock(m);
        return passes.size() >= 2;
    }, 90000));
    t.motor->stop_sync();
    nuvem.aoChegar({});
    // A coarse timer may fire up to 5 % early, never sooner.
    EXPECT_GE(passes[0], 19000);
    EXPECT_GE(passes[1], 38000);
    // The first pass sent the queue before it pulled.
    EXPECT_EQ(nuvem.contar("POST", "/sangria"), 1u);
    EXPECT_TRUE(BancoReal::fila().isEmpty());
    ASSERT_TRUE(aguardar([&] { return !t.motor->ocupado(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    SQFLiteHelper::closeDb();
}

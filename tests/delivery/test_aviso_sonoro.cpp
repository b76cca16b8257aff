/*
 * Checks which channel calls the sound controller makes for a given series of play and stop
 * requests, by comparing the recorder's whole list after the steps that matter. A single sound
 * keeps the controller busy until a wait after the end event has passed, while a loop depends on
 * the origins that asked for it. Each test declares the recorder before the controller, so it
 * hears the first call and is destroyed last.
 */
#include "app/modules/integracoes/delivery/controllers/aviso_sonoro_controller.h"
#include "tests/delivery/canal_audio_gravado.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using Chamadas = std::vector<std::string>;

TEST(AvisoSonoro, SingleSoundReleasedFiveSecondsAfterItsEnd) {
    CanalGravado canal;
    AvisoSonoroController aviso;
    bool concluido = false;
    aviso.play(false, EnumIntegrador::catalogoOnline, [&] { concluido = true; });
    aviso.play(false, EnumIntegrador::catalogoOnline);  // a second order meanwhile
    EXPECT_EQ(canal.chamadas, Chamadas{"play once"});
    EXPECT_TRUE(aviso.tocando());

    QElapsedTimer relogio;
    canal.terminou();
    relogio.start();
    aviso.play(false, EnumIntegrador::iFood);  // during the wait: still playing, ignored
    // The release comes from a timer, so the event loop must run here; 8000 ms is only the upper
    // bound for a wait of about five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return concluido; }, 8000));
    // The clock starts just after the end event was sent, so it can read slightly less than the
    // real wait; 50 ms are allowed for that.
    EXPECT_GE(relogio.elapsed(), AvisoSonoroController::kEsperaLiberacaoMs - 50);
    EXPECT_EQ(canal.chamadas, (Chamadas{"play once", "stop"}));
    EXPECT_FALSE(aviso.tocando());

    aviso.play(false, EnumIntegrador::catalogoOnline);  // a third order afterwards plays again
    EXPECT_EQ(canal.chamadas, (Chamadas{"play once", "stop", "play once"}));
    EXPECT_TRUE(aviso.integradoresContinuos().empty());
}

TEST(AvisoSonoro, ContinuousSoundStopsWhenNoOriginNeedsIt) {
    CanalGravado canal;
    AvisoSonoroController aviso;
    aviso.play(true, EnumIntegrador::iFood);
    EXPECT_EQ(canal.chamadas, Chamadas{"play loop"});
    // The catalogue switched off while only iFood asked for the loop: it goes on.
    aviso.stop(EnumIntegrador::catalogoOnline, true);
    EXPECT_EQ(canal.chamadas, Chamadas{"play loop"});

    aviso.play(true, EnumIntegrador::catalogoOnline);  // already playing: only the origin is noted
    EXPECT_EQ(aviso.integradoresContinuos(), (std::vector{EnumIntegrador::iFood, EnumIntegrador::catalogoOnline}));
    aviso.stop(EnumIntegrador::iFood, true);
    EXPECT_EQ(canal.chamadas, Chamadas{"play loop"}) << "the catalogue still needs it";
    EXPECT_EQ(aviso.integradoresContinuos(), std::vector{EnumIntegrador::catalogoOnline});
    aviso.stop(EnumIntegrador::catalogoOnline, true);
    EXPECT_EQ(canal.chamadas, (Chamadas{"play loop", "stop"})) << "a loop stops at once";
    EXPECT_TRUE(aviso.integradoresContinuos().empty());

    // The board's stop (no origin switched off) ends any loop.
    bool fim = false;
    aviso.play(true, EnumIntegrador::iFood, [&] { fim = true; });
    // Without the second argument the loop ends although iFood, not the catalogue, asked for it.
    // The origin is not removed either: iFood is still listed afterwards.
    aviso.stop(EnumIntegrador::catalogoOnline);
    EXPECT_EQ(canal.chamadas.back(), "stop");
    EXPECT_TRUE(fim) << "the continuous play is done once stopped";
    EXPECT_EQ(aviso.integradoresContinuos(), std::vector{EnumIntegrador::iFood});
}

// The import asks for the sound from its worker thread.
TEST(AvisoSonoro, CallsFromAWorkerPlayOnTheControllersThread) {
    CanalGravado canal;
    AvisoSonoroController aviso;
    std::unique_ptr<QThread> t(QThread::create([&] { aviso.play(true, EnumIntegrador::catalogoOnline); }));
    t->start();
    // Blocks this thread without running its event loop, so a call handed over by the worker is
    // still queued and the list must be empty until qWaitFor runs the loop.
    t->wait();
    EXPECT_TRUE(canal.chamadas.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canal.chamadas.empty(); }, 2000));
    EXPECT_EQ(canal.chamadas, Chamadas{"play loop"});
}

}  // namespace

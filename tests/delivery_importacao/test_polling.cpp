/*
 * Runs the catalogue poller against in-memory fakes at a short interval, then checks in the whole
 * program that the dashboard starts it. The fakes count import cycles and saved configurations,
 * and the fixture counts board reloads. Tests change a fake's state, call start or stop, and wait
 * with qWaitFor, which keeps the event loop turning so that timers can tick. Tear-down releases a
 * held import before it waits for the poller to fall idle.
 */
#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/polling_catalogo_online_service.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/shared/api/api_exceptions.h"
#include "platform/modular/modular.h"
#include "tests/support/base_centralizada_service_nulo.h"
#include "tests/support/root_app.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

class ConfigGravada : public IConfiguracaoCatalogoService {
public:
    std::optional<ConfiguracaoCatalogoDto> getFirst() const override {
        // The record is copied out under the mutex, so a caller keeps its own value while
        // saveOrUpdate replaces the stored one.
        std::lock_guard lock(mutex);
        return registro;
    }
    ConfiguracaoCatalogoDto saveOrUpdate(ConfiguracaoCatalogoDto r) override {
        std::lock_guard lock(mutex);
        // Tests read this as the number of claims: a device takes the polling by saving its id.
        ++salvos;
        registro = r;
        return r;
    }
    mutable std::mutex mutex;
    std::optional<ConfiguracaoCatalogoDto> registro;
    int salvos = 0;
};

class NuvemEstado : public BaseCentralizadaServiceNulo {
public:
    std::optional<BaseCentralizadaDto> getFirst() const override {
        // Off means no record at all, not a record with the flag down. It is the default, so tests
        // run without cloud sync unless they set ativada.
        if (!ativada) return std::nullopt;
        BaseCentralizadaDto b;
        b.ativada = true;
        b.idDispositivo = QStringLiteral("dev-1");
        return b;
    }
    bool ativada = false;
};

// The import: answers 204 at once, or holds the cycle until released.
class ImportacaoLenta : public IPedidoCatalogoOnlineMenuDigitalService {
public:
    void cancelarPedido(const VendaDto &) override {}
    std::vector<VendaDto> obterNovosPedidos() override {
        // Counted before the wait, so a test can see that a cycle has begun while it is still
        // held.
        ++ciclos;
        std::unique_lock lock(mutex);
        // With segurar false this returns at once. The predicate also sends a spurious wake-up
        // back to sleep.
        liberar.wait(lock, [this] { return !segurar; });
        throw NoContentException();
    }
    void soltar() {
        {
            // The flag changes under the mutex that the waiter holds while testing it. Otherwise
            // the notification could fall between that test and the sleep, and be lost.
            std::lock_guard lock(mutex);
            segurar = false;
        }
        liberar.notify_all();
    }
    // Atomic because it is raised before the mutex is taken and read by the tests without it.
    std::atomic<int> ciclos{0};
    std::mutex mutex;
    std::condition_variable liberar;
    bool segurar = false;
};

class Polling : public ::testing::Test {
protected:
    void SetUp() override {
        ConfiguracaoCatalogoDto c;
        c.menuDigitalHabilitado = true;
        // No device holds the polling at first, so the claim test can see the id change to dev-1.
        c.idDispositivoPolling = kIdDispositivoPollingNenhum;
        config_->registro = c;
        PollingCatalogoOnlineService::Dependencias d;
        d.configuracaoCatalogo = config_;
        d.importacao = importacao_;
        d.baseCentralizada = nuvem_;
        d.atualizarQuadros = [this] { ++atualizacoes_; };
        // Three cycles take about 120 ms, and the quiet waits of 120 and 150 ms below cover at
        // least three intervals.
        d.intervaloMs = 40;
        polling_ = std::make_unique<PollingCatalogoOnlineService>(d);
    }
    void TearDown() override {
        // The release comes first: an import still held would keep ocupado() true and the wait
        // below would run out.
        importacao_->soltar();
        polling_->stop();
        // A cycle may still be under way after stop. Waiting here keeps it from outliving the
        // fixture that the reload callback points into.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !polling_->ocupado(); }, 3000));
    }
    std::shared_ptr<ConfigGravada> config_ = std::make_shared<ConfigGravada>();
    std::shared_ptr<NuvemEstado> nuvem_ = std::make_shared<NuvemEstado>();
    std::shared_ptr<ImportacaoLenta> importacao_ = std::make_shared<ImportacaoLenta>();
    std::unique_ptr<PollingCatalogoOnlineService> polling_;
    int atualizacoes_ = 0;
};

TEST_F(Polling, StartTwiceMakesOneTimerAndCyclesAfterTheInterval) {
    polling_->start();
    polling_->start();
    EXPECT_TRUE(polling_->isRunning());
    EXPECT_EQ(importacao_->ciclos, 0) << "the first cycle waits an interval";
    ASSERT_TRUE(QTest::qWaitFor([&] { return importacao_->ciclos >= 3; }, 3000));
    EXPECT_TRUE(polling_->temTimer());
    // Cycles never overlap: one timer, one cycle at a time.
    EXPECT_EQ(polling_->ciclos(), importacao_->ciclos.load());
    EXPECT_EQ(config_->salvos, 0) << "no claim without cloud sync";

    polling_->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !polling_->temTimer(); }, 1000)) << "the timer ends at its next tick";
    // Read once the timer is gone. A timer still alive would raise the count during the wait that
    // follows.
    const int ciclos = importacao_->ciclos;
    QTest::qWait(150);
    EXPECT_EQ(importacao_->ciclos, ciclos);
}

TEST_F(Polling, BothOffStopsAtOnceWithoutATimer) {
    config_->registro->menuDigitalHabilitado = false;
    polling_->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !polling_->isRunning(); }, 2000));
    QTest::qWait(120);
    EXPECT_FALSE(polling_->temTimer());
    EXPECT_EQ(importacao_->ciclos, 0);
}

TEST_F(Polling, TheFirstDeviceClaimsAndAnotherOneStops) {
    nuvem_->ativada = true;
    polling_->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return config_->salvos == 1; }, 2000));
    EXPECT_EQ(config_->getFirst()->idDispositivoPolling, QStringLiteral("dev-1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return importacao_->ciclos >= 1; }, 2000));
    polling_->stop();
    // The first run must be over before the record changes hands, or a late tick of it could move
    // the count taken below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !polling_->temTimer(); }, 1000));

    // Claimed by another device: this one stops; its timer ends at its first tick with no cycle.
    config_->registro->idDispositivoPolling = QStringLiteral("dev-2");
    const int ciclos = importacao_->ciclos;
    polling_->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !polling_->isRunning(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !polling_->temTimer(); }, 1000));
    EXPECT_EQ(importacao_->ciclos, ciclos);
    // Still the one save from the first run: dev-1 did not overwrite the claim of dev-2.
    EXPECT_EQ(config_->salvos, 1);
}

// A catalogue service that does not answer holds its cycle only: the screen
// goes on and the ticks meanwhile start nothing.
TEST_F(Polling, AStalledImportNeverHoldsTheUiThread) {
    // Set before start, so the very first cycle is the one held.
    importacao_->segurar = true;
    polling_->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return importacao_->ciclos == 1; }, 2000));
    int batidas = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++batidas; });
    relogio.start(10);
    QElapsedTimer t;
    t.start();
    QTest::qWait(300);
    relogio.stop();
    // 300 ms at 10 ms a tick gives about 30. The bound of 10 leaves room for a slow machine.
    EXPECT_GE(batidas, 10) << "the event loop kept running";
    EXPECT_TRUE(polling_->ocupado());
    // About seven intervals of 40 ms passed while the first import was held.
    EXPECT_EQ(importacao_->ciclos, 1) << "ticks during the cycle did nothing";
    importacao_->soltar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return importacao_->ciclos >= 2; }, 2000));
    EXPECT_EQ(atualizacoes_, 0) << "204 is no new order: nothing reloads";
}

// The program's root: one poller, held by the application state and started
// by the dashboard.
TEST(PollingNaRaiz, TheDashboardStartsTheRootsPoller) {
    root_app::Root root;
    root.widget->resize(900, 700);
    root.widget->show();
    root_app::esperarPrimeiraTela(root);
    auto app = modular::Modular::get<AppController>();
    // The concrete class is needed for temTimer().
    auto poller = std::dynamic_pointer_cast<PollingCatalogoOnlineService>(app->pollingCatalogoOnline);
    ASSERT_TRUE(poller);
    // Both ways must lead to the same object; two instances would be two pollers.
    EXPECT_EQ(modular::Modular::get<IPollingCatalogoOnlineService>(), app->pollingCatalogoOnline);

    ConfiguracaoCatalogoDto c;
    c.menuDigitalHabilitado = true;
    c.subdominio = QStringLiteral("lojadaana");
    c.corPrimaria = QStringLiteral("ffff5252");
    c.corSecundaria = QStringLiteral("ff000000");
    // Saved before the dashboard opens, because a poller that finds its switches off stops itself.
    modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>()->save(c);
    EXPECT_FALSE(poller->isRunning());
    root.nav().push(QStringLiteral("/dashboard/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return poller->temTimer(); }, 5000));
    EXPECT_TRUE(poller->isRunning());
    poller->stop();
}

}  // namespace

/*
 * Exercises async::run and ErrorZone against a running event loop: work goes to another thread,
 * while results, progress and errors come back on the application's thread. Errors with no
 * handler, or thrown by a result callback, end up in the zone, where ZoneRecorder collects them.
 * Callbacks write to locals captured by reference, so a test waits for its outcome with qWaitFor,
 * which keeps the event loop turning; a plain blocking wait would hold back the deliveries it
 * waits for.
 */
#include "platform/async/async.h"
#include "platform/async/error_zone.h"
#include "tests/platform/zone_recorder.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

// The application object must exist before this is called.
QThread *uiThread() { return QCoreApplication::instance()->thread(); }

}  // namespace

TEST(Async, DeliversResultAndProgressOnTheUiThread) {
    QObject context;
    QThread *workThread = nullptr;
    QThread *resultThread = nullptr;
    QStringList progress;
    int result = 0;
    async::run(
        &context,
        [&](async::Job &job) {
            workThread = QThread::currentThread();
            job.progress("metade", 0.5);
            return 42;
        },
        [&](int v) {
            resultThread = QThread::currentThread();
            result = v;
        },
        async::Options().onProgress([&](const async::Progress &p) {
            EXPECT_EQ(QThread::currentThread(), uiThread());
            progress << p.text + QString::number(p.fraction);
        }));
    // Zero means "not delivered yet", so the work has to return something else.
    ASSERT_TRUE(QTest::qWaitFor([&] { return result != 0; }, 5000));
    EXPECT_NE(workThread, uiThread());
    EXPECT_EQ(resultThread, uiThread());
    EXPECT_EQ(result, 42);
    EXPECT_EQ(progress, QStringList{"metade0.5"});
}

TEST(Async, DeliversTheErrorOnTheUiThreadOrToTheZone) {
    ZoneRecorder zone;
    QObject context;
    QString caught;
    QThread *errorThread = nullptr;
    // The lambda spells out its int return because a body that only throws would deduce void,
    // which does not fit a callback taking an int.
    async::run(
        &context, []() -> int { throw std::runtime_error("sem rede"); }, [](int) { FAIL(); },
        async::Options().onError([&](std::exception_ptr e) {
            errorThread = QThread::currentThread();
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                caught = x.what();
            }
        }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caught.isEmpty(); }, 5000));
    EXPECT_EQ(caught, "sem rede");
    EXPECT_EQ(errorThread, uiThread());

    // Without onError, and when the result callback throws: both reach the zone.
    async::run(&context, [] { throw std::runtime_error("sem tratador"); }, [] {});
    // The two runs may finish in either order, so the checks below look for each message instead
    // of comparing the list.
    async::run(&context, [] { return 1; }, [](int) { throw std::runtime_error("no callback"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return zone.errors.size() == 2; }, 5000));
    EXPECT_TRUE(zone.errors.contains("sem tratador"));
    EXPECT_TRUE(zone.errors.contains("no callback"));
}

TEST(Async, NothingReachesADeadContext) {
    ZoneRecorder zone;
    // Atomic because the worker and the test thread both touch them while the work is running.
    std::atomic<bool> release{false}, finished{false};
    bool delivered = false;
    auto *context = new QObject;
    async::run(
        context,
        [&](async::Job &job) {
            while (!release) QThread::msleep(1);
            job.progress("tarde");
            finished = true;
            throw std::runtime_error("tarde demais");
        },
        [&] { delivered = true; },
        async::Options()
            .onError([&](std::exception_ptr) { delivered = true; })
            .onProgress([&](const async::Progress &) { delivered = true; }));
    // The context dies while the work is still held by release, so the progress and the exception
    // both come after its death.
    delete context;
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.load(); }, 5000));
    // finished is set before the throw, so the flag alone does not show that the work has ended.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QTest::qWait(20);
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(zone.errors.isEmpty());
}

TEST(Async, WorkSeesCancellation) {
    QObject context;
    std::atomic<bool> started{false};
    // Starts at -1 because 0 is a valid count: the cancel may come before the first pass.
    int loops = -1;
    async::CancellationToken token = async::run(
        &context,
        [&](async::Job &job) {
            started = true;
            int n = 0;
            while (!job.isCancelled()) {
                ++n;
                QThread::msleep(1);
            }
            return n;
        },
        [&](int n) { loops = n; });
    // Cancelling only after the start makes sure the loop itself sees the request, and that its
    // return value is still delivered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 5000));
    token.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loops >= 0; }, 5000));
}

TEST(ErrorZoneTest, GuardedTimerErrorIsReportedAndTheLoopGoesOn) {
    ZoneRecorder zone;
    QObject context;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(1);
    // Three ticks after a throw on the first show that the guard kept the exception out of the
    // event loop.
    QObject::connect(&timer, &QTimer::timeout, &context, ErrorZone::guard([&] {
        if (++ticks == 1) throw std::runtime_error("no timer");
    }));
    timer.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    EXPECT_EQ(zone.errors, QStringList{"no timer"});
    EXPECT_FALSE(ErrorZone::run([] { throw std::runtime_error("x"); }));
    EXPECT_TRUE(ErrorZone::run([] {}));
    EXPECT_FALSE(ErrorZone::guardNotify([]() -> bool { throw std::runtime_error("evento"); }));
    // "no timer", "x" and "evento"; the run that did not throw adds nothing.
    EXPECT_EQ(zone.errors.size(), 3);
}

/*
 * Exercises the emptiness checks, the future with a time-out, the random number picker and the
 * gate against repeated taps. The time-out and tap tests run on real time, so they keep the event
 * loop turning while they wait and leave margins for slow machines.
 */
#include "app/shared/utils/shared_utils.h"

#include <QElapsedTimer>
#include <QPromise>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(SharedUtils, IsNullOrEmpty) {
    EXPECT_TRUE(isNullOrEmpty(QString()));
    EXPECT_TRUE(isNullOrEmpty(QString("")));
    EXPECT_TRUE(isNullOrEmpty(QList<int>{}));
    EXPECT_TRUE(isNullOrEmpty(std::optional<int>{}));
    EXPECT_TRUE(isNullOrEmpty(std::optional<QString>{""}));
    EXPECT_TRUE(isNullOrEmpty(QVariant()));
    EXPECT_TRUE(isNullOrEmpty(QVariant(QVariantList{})));
    // Only absence or zero length counts as empty: a blank space and the number 0 are values.
    EXPECT_FALSE(isNullOrEmpty(QString(" ")));
    EXPECT_FALSE(isNullOrEmpty(std::optional<int>{0}));
    EXPECT_FALSE(isNullOrEmpty(QVariant(0)));
    EXPECT_FALSE(isNullOrEmpty(QList<int>{1}));
    EXPECT_TRUE(isNotNullOrEmpty(QStringList{"a"}));
}

namespace {

// A charge whose terminal reports progress every `everyMs` for `reports` times
// and then goes quiet forever (its promise never finishes).
struct QuietCharge {
    std::shared_ptr<QPromise<int>> promise = std::make_shared<QPromise<int>>();
    // Shared with withTimeout: the ticker raises its flag to show that the terminal is still
    // alive.
    std::shared_ptr<TimeoutActivity> activity = std::make_shared<TimeoutActivity>();
    QTimer ticker;
    int reports = 0;
    QuietCharge(int everyMs, int count) {
        promise->start();
        ticker.setInterval(everyMs);
        QObject::connect(&ticker, &QTimer::timeout, [this, count] {
            activity->active = true;
            if (++reports == count) ticker.stop();
        });
        ticker.start();
    }
};

}  // namespace

TEST(SharedUtils, WithTimeoutIsExtendedByActivityAndFailsAfterAQuietPeriod) {
    // Scaled from a 10-second time-out with a report every 8 seconds.
    QuietCharge charge(40, 5);
    QElapsedTimer clock;
    clock.start();
    // Five reports 40 ms apart last 200 ms, longer than the 150 ms limit, so without the extension
    // the future would fail before the fifth report.
    QFuture<int> f = withTimeout(charge.promise->future(), std::chrono::milliseconds(150), charge.activity);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isFinished(); }, 5000));
    const qint64 quietFor = clock.elapsed() - 5 * 40;
    EXPECT_EQ(charge.reports, 5);  // every report came before the end
    EXPECT_GE(quietFor, 150 - 40);   // at least one whole quiet period
    EXPECT_LE(quietFor, 300 + 400);  // about two at most (generous for loaded machines)
    try {
        f.result();
        FAIL();
    } catch (const TimeoutException &e) {
        EXPECT_EQ(e.toString(), "A operação excedeu o tempo limite.");
    }
}

TEST(SharedUtils, WithTimeoutPassesResultAndErrorOn) {
    QPromise<int> ok;
    ok.start();
    // A null activity is accepted; the limit then simply has nothing to extend it.
    QFuture<int> f = withTimeout(ok.future(), std::chrono::milliseconds(200), nullptr);
    QTimer::singleShot(20, [&] {
        ok.addResult(7);
        ok.finish();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isFinished(); }, 5000));
    EXPECT_EQ(f.result(), 7);

    QPromise<int> bad;
    bad.start();
    QFuture<int> g = withTimeout(bad.future(), std::chrono::milliseconds(200), nullptr);
    bad.setException(std::make_exception_ptr(AppException("Terminal recusou")));
    bad.finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.isFinished(); }, 5000));
    EXPECT_THROW(g.result(), AppException);
}

TEST(SharedUtils, NumberGenerate) {
    for (int i = 0; i < 50; ++i) {
        // The arguments are the numbers taken, the size of the range and its first number: 8999
        // values from 1000 end at 9998. The draw is random, hence the fifty rounds.
        const qint64 n = numberGenerate({1000, 1001}, 8999, 1000);
        EXPECT_GE(n, 1000);
        EXPECT_LE(n, 9998);
        EXPECT_NE(n, 1000);
        EXPECT_NE(n, 1001);
    }
    // With 0, 1 and 2 taken out of 0 to 3, only 3 is left, so the result is certain.
    EXPECT_EQ(numberGenerate({0, 1, 2}, 4, 0), 3);
    // Takes the whole range, so the picker has to report failure instead of searching on.
    QList<qint64> all;
    for (qint64 n = 1000; n <= 9998; ++n) all << n;
    try {
        numberGenerate(all, 8999, 1000);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.toString(), "Não foi possível gerar um número.");
    }
    // The range size must lie between 1 and 2^32: zero and 2^32 + 1 are refused, while 2^32 itself
    // still works.
    EXPECT_THROW(numberGenerate({}, 0, 0), std::invalid_argument);
    EXPECT_THROW(numberGenerate({}, (qint64(1) << 32) + 1, 0), std::invalid_argument);
    EXPECT_LT(numberGenerate({}, qint64(1) << 32, 0), qint64(1) << 32);
}

TEST(SharedUtils, PerformActionDropsTapsWithin400ms) {
    int runs = 0;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(performAction([&] { ++runs; }));
    QTest::qWait(100);
    if (clock.elapsed() < 350) {  // a stalled machine may have let the gate reopen
        EXPECT_FALSE(performAction([&] { ++runs; }));
        EXPECT_EQ(runs, 1);
    }
    // Sets a known count, so the totals below hold whether or not the branch above ran.
    runs = 1;
    QTest::qWait(400);  // 500 ms after the first tap
    // The action's exception reaches the caller, and the run still counts.
    EXPECT_THROW(performAction([&] {
        ++runs;
        throw AppException("falhou");
    }), AppException);
    EXPECT_EQ(runs, 2);
    // Each call passes a different lambda, so the gate is shared by callers and not kept per
    // action.
    EXPECT_FALSE(performAction([&] { ++runs; }));  // the failed one still closed the gate (at once)
    QTest::qWait(450);
    EXPECT_TRUE(performAction([&] { ++runs; }));
    EXPECT_EQ(runs, 3);
}

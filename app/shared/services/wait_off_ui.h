#pragma once

#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent>

// Runs blocking work (an upload) on a worker while the UI thread keeps
// painting, and answers its result; the work's exception travels on.
template <class F>
auto waitOffUi(F f) {
    auto future = QtConcurrent::run(std::move(f));
    QFutureWatcher<decltype(future.result())> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    try {
        return future.result();
    } catch (const QUnhandledException &e) {
        // The worker wraps what it caught; the caller gets the error itself
        // (with its Portuguese text), not "std::exception".
        if (e.exception()) std::rethrow_exception(e.exception());
        throw;
    }
}

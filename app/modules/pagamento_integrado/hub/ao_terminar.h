#pragma once

#include "platform/modular/modular.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <exception>
#include <functional>

// Runs `then` on the UI thread with the future's outcome (a null error on success).
template <class T>
inline void aoTerminar(QObject *ctx, QFuture<T> future, std::function<void(std::exception_ptr)> then) {
    auto watcher = new QFutureWatcher<T>(ctx);
    QObject::connect(watcher, &QFutureWatcherBase::finished, ctx, [watcher, then] {
        modular::Modular::discard(watcher);
        try {
            watcher->future().waitForFinished();
        } catch (...) {
            return then(std::current_exception());
        }
        then(nullptr);
    });
    watcher->setFuture(future);
}


#pragma once

// Runs `f` on the UI thread and waits for it: at once when already there,
// otherwise queued to the application object. A failure of `f` reaches the
// caller. Never call it from a worker the UI thread itself is waiting on.
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <exception>
#include <functional>

namespace async {

inline void naUi(const std::function<void()> &f) {
    auto *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    std::exception_ptr erro;
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                f();
            } catch (...) {
                erro = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (erro) std::rethrow_exception(erro);
}

}  // namespace async

/*
 * Keeps one process-wide error handler behind a mutex and routes escaped exceptions to it, falling
 * back to standard error when there is none or it throws.
 */
#include "platform/async/error_zone.h"

#include <QMutex>

#include <cstdio>

namespace {

QMutex g_mutex;
ErrorZone::Handler g_handler;

void printToStderr(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Erro não tratado: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Erro não tratado (desconhecido)\n");
    }
}

}  // namespace

ErrorZone::Handler ErrorZone::setHandler(Handler handler) {
    QMutexLocker lock(&g_mutex);
    // After the swap the parameter holds the previous handler, which is what gets returned.
    std::swap(g_handler, handler);
    return handler;
}

void ErrorZone::report(std::exception_ptr error, const std::optional<QString> &stack) noexcept {
    if (!error) return;
    Handler handler;
    {
        QMutexLocker lock(&g_mutex);
        // Copied under the lock and called outside it: the mutex is not recursive, so a handler
        // that calls report or setHandler itself would otherwise deadlock.
        handler = g_handler;
    }
    if (!handler) {
        printToStderr(error);
        return;
    }
    try {
        handler(error, stack);
    } catch (...) {
        // The handler itself failed (the log cannot be written): keep both on stderr.
        printToStderr(error);
        printToStderr(std::current_exception());
    }
}

bool ErrorZone::guardNotify(const std::function<bool()> &notify) noexcept {
    try {
        return notify();
    } catch (...) {
        report(std::current_exception());
        return false;
    }
}

#pragma once

// Blocking work off the UI thread, its outcome back on the UI thread.
//
//   async::run(this, [](async::Job &job) {
//       job.progress("Enviando...", 0.5);
//       if (job.isCancelled()) return QString();
//       return service.send();                       // blocking I/O
//   }, [this](QString answer) { ... },              // UI thread
//   async::Options()
//       .onError([this](std::exception_ptr e) { ... })
//       .onProgress([this](const async::Progress &p) { ... }));
//
// Rules:
// - the work runs on a pool thread: no widgets, no stores there;
// - result, error and progress are delivered on the UI thread, and only while
//   `context` (a QObject of the UI thread, usually the page) is alive; once it
//   is destroyed nothing more is delivered;
// - an error without onError, and any exception thrown by the callbacks
//   themselves, goes to the ErrorZone.

#include "platform/async/error_zone.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace async {

// Shared flag the caller sets and the work polls. Copies share the flag.
class CancellationToken {
public:
    CancellationToken() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    void cancel() const { flag_->store(true); }
    bool isCancelled() const { return flag_->load(); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

struct Progress {
    QString text;
    double fraction = -1;  // 0..1, or -1 when unknown
};

// Optional parts of a run, chained: async::Options().onError(f).onProgress(g).token(t)
class Options {
public:
    Options &onError(std::function<void(std::exception_ptr)> f) {
        onError_ = std::move(f);
        return *this;
    }
    Options &onProgress(std::function<void(const Progress &)> f) {
        onProgress_ = std::move(f);
        return *this;
    }
    Options &token(CancellationToken t) {
        token_ = std::move(t);
        return *this;
    }
    const std::function<void(std::exception_ptr)> &errorHandler() const { return onError_; }
    const std::function<void(const Progress &)> &progressHandler() const { return onProgress_; }
    const CancellationToken &cancellation() const { return token_; }

private:
    std::function<void(std::exception_ptr)> onError_;
    std::function<void(const Progress &)> onProgress_;
    CancellationToken token_;
};

// Runs f on the UI thread (the application object's thread) inside the error
// zone, provided `context` is still alive then.
namespace detail {
// Takes the guard itself so that a worker never touches a raw pointer to an
// object the UI thread may be destroying.
template <class F>
void post(QPointer<QObject> guard, F f) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, f = std::move(f)]() mutable {
            if (!guard) return;
            ErrorZone::run(f);
        },
        Qt::QueuedConnection);
}
}  // namespace detail

// Call from the context's (UI) thread; the delivery may come from anywhere.
template <class F>
void postToUi(QObject *context, F f) {
    detail::post(QPointer<QObject>(context), std::move(f));
}

// Given to the work: cancellation and progress.
class Job {
public:
    Job(QObject *context, CancellationToken token, std::function<void(const Progress &)> onProgress)
        : context_(context), token_(std::move(token)), onProgress_(std::move(onProgress)) {}

    bool isCancelled() const { return token_.isCancelled(); }
    const CancellationToken &token() const { return token_; }
    void progress(const QString &text, double fraction = -1) const {
        if (!onProgress_) return;
        auto cb = onProgress_;
        detail::post(context_, [cb, p = Progress{text, fraction}] { cb(p); });
    }

private:
    QPointer<QObject> context_;
    CancellationToken token_;
    std::function<void(const Progress &)> onProgress_;
};

namespace detail {

template <class Work>
auto invokeWork(Work &work, Job &job) {
    if constexpr (std::is_invocable_v<Work &, Job &>) return work(job);
    else return work();
}

template <class Work>
using ResultOf = decltype(invokeWork(std::declval<Work &>(), std::declval<Job &>()));

}  // namespace detail

// Starts `work` on the global thread pool; answers the token that cancels it
// (the one given in options, or a new one). `work` is R() or R(Job&);
// `onResult` is void(R) (void() when R is void).
template <class Work, class OnResult>
CancellationToken run(QObject *context, Work work, OnResult onResult, Options options = {}) {
    using R = detail::ResultOf<Work>;
    struct State {
        std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> value;
        std::exception_ptr error;
    };
    CancellationToken token = options.cancellation();
    auto onError = options.errorHandler();
    QPointer<QObject> guard(context);
    auto job = std::make_shared<Job>(context, token, options.progressHandler());

    QThreadPool::globalInstance()->start(
        [work = std::move(work), onResult = std::move(onResult), onError = std::move(onError), job,
         guard]() mutable {
            auto state = std::make_shared<State>();
            try {
                if constexpr (std::is_void_v<R>) {
                    detail::invokeWork(work, *job);
                    state->value = true;
                } else {
                    state->value.emplace(detail::invokeWork(work, *job));
                }
            } catch (...) {
                state->error = std::current_exception();
            }
            detail::post(guard, [state, onResult = std::move(onResult), onError = std::move(onError)]() mutable {
                if (state->error) {
                    if (onError) onError(state->error);
                    else ErrorZone::report(state->error);
                    return;
                }
                if constexpr (std::is_void_v<R>) onResult();
                else onResult(std::move(*state->value));
            });
        });
    return token;
}

}  // namespace async

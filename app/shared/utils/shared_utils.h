#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QPromise>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// ---- emptiness -----------------------------------------------------------
// True for a null value, the empty text and an empty list; a blank text, the
// number 0 and a one-element list are not empty.
inline bool isNullOrEmpty(const QString &s) { return s.isEmpty(); }
template <class T>
bool isNullOrEmpty(const QList<T> &l) { return l.isEmpty(); }
template <class T>
bool isNullOrEmpty(const std::vector<T> &l) { return l.empty(); }
bool isNullOrEmpty(const QVariant &v);
template <class T>
bool isNullOrEmpty(const std::optional<T> &o) {
    if (!o) return true;
    if constexpr (requires { isNullOrEmpty(*o); }) return isNullOrEmpty(*o);
    else return false;
}
template <class T>
bool isNullOrEmpty(const T *p) { return p == nullptr; }
template <class T>
bool isNotNullOrEmpty(const T &v) { return !isNullOrEmpty(v); }

// ---- wait with a time-out that activity extends ---------------------------
// Set `active` whenever the awaited work shows progress; each time-out period
// that saw activity starts another one.
struct TimeoutActivity {
    bool active = false;
};

class TimeoutException : public AppException {
public:
    TimeoutException() : AppException(QStringLiteral("A operação excedeu o tempo limite.")) {}
};

// Answers a future that finishes with `future`'s result or error, or fails
// with TimeoutException when a whole period of `timeout` passes without
// activity. The awaited future itself is not cancelled. UI thread only.
template <class T>
QFuture<T> withTimeout(QFuture<T> future, std::chrono::milliseconds timeout, std::shared_ptr<TimeoutActivity> activity) {
    struct Wait {
        QPromise<T> promise;
        QFutureWatcher<T> watcher;
        QTimer timer;
        bool done = false;
    };
    auto wait = std::make_shared<Wait>();
    wait->promise.start();
    QFuture<T> answer = wait->promise.future();
    auto finish = [wait](auto &&complete) {
        if (wait->done) return;
        wait->done = true;
        wait->timer.stop();
        complete();
        wait->promise.finish();
        // Break the connections (they hold `wait`) after the current signal.
        QTimer::singleShot(0, QCoreApplication::instance(), [wait] {
            QObject::disconnect(&wait->watcher, nullptr, nullptr, nullptr);
            QObject::disconnect(&wait->timer, nullptr, nullptr, nullptr);
        });
    };
    QObject::connect(&wait->watcher, &QFutureWatcherBase::finished, &wait->timer, [wait, finish] {
        finish([&] {
            try {
                if constexpr (std::is_void_v<T>) wait->watcher.future().waitForFinished();
                else wait->promise.addResult(wait->watcher.future().result());
            } catch (...) {
                wait->promise.setException(std::current_exception());
            }
        });
    });
    wait->timer.setInterval(timeout);
    wait->timer.setSingleShot(false);
    QObject::connect(&wait->timer, &QTimer::timeout, &wait->timer, [wait, finish, activity] {
        if (activity && activity->active) {
            activity->active = false;  // the next period must see activity of its own
            return;
        }
        finish([&] { wait->promise.setException(std::make_exception_ptr(TimeoutException())); });
    });
    wait->watcher.setFuture(future);
    if (!wait->done) wait->timer.start();
    return answer;
}

// ---- random number not in use ---------------------------------------------
// offset + a random number from 0 to range - 1 not among `inUse`. The range
// must be 1 to 2^32 (std::invalid_argument otherwise); after 499 draws that all
// hit `inUse`, AppException "Não foi possível gerar um número.".
qint64 numberGenerate(const QList<qint64> &inUse, qint64 range, qint64 offset);

// ---- repeated taps --------------------------------------------------------
// How long the gate stays closed at least after an accepted call.
constexpr int kPerformActionGateMs = 400;
// Runs `action` unless the gate is closed (then does nothing). Answers whether
// it ran. An accepted call closes the gate; it opens again, at least 400 ms
// after, once what the call opened is on screen and ready: the action has
// returned (also by throwing: the error passes on) with no page opening or
// save left in progress on any window, or it waits on a question or page it
// put up that is at rest. Past 30 s it opens whatever still runs.
bool performAction(const std::function<void()> &action);
// Whether a call now would be ignored (the gate closed).
bool performActionPending();
// How many calls have been ignored so far (whether one was, meanwhile).
quint64 performActionIgnored();

#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// The error zone: the last stop of every error nobody else caught. The
// application installs one handler (it writes the error and its stack to the
// daily log); the platform's own entry points (async deliveries, navigator
// callbacks, guarded timers and slots) run their callables inside it, so an
// error escaping them is reported and the program goes on.
//
// The runner owns the QApplication; its notify override should call
// ErrorZone::guardNotify so that exceptions escaping any Qt event handler land
// here too (Qt itself cannot carry exceptions through its event loop).
class ErrorZone {
public:
    // stack: where the error was caught, when the catcher knew it; the handler
    // may capture its own (it runs inside the catching frame).
    using Handler = std::function<void(std::exception_ptr error, const std::optional<QString> &stack)>;

    // Replaces the handler; answers the previous one. Without a handler,
    // errors are written to standard error.
    static Handler setHandler(Handler handler);

    // Hands an uncaught error to the handler. Never throws: a handler that
    // fails is reported to standard error.
    static void report(std::exception_ptr error, const std::optional<QString> &stack = std::nullopt) noexcept;

    // Runs f inside the zone: answers true when it completed, false when it
    // threw (the error went to report()).
    template <class F>
    static bool run(F &&f) noexcept {
        try {
            std::forward<F>(f)();
            return true;
        } catch (...) {
            report(std::current_exception());
            return false;
        }
    }

    // A callable that runs f inside the zone, for connect(), QTimer and the
    // like: connect(timer, &QTimer::timeout, ctx, ErrorZone::guard([]{ ... })).
    template <class F>
    static auto guard(F f) {
        return [f = std::move(f)](auto &&...args) mutable {
            run([&] {
                if constexpr (std::is_invocable_v<F &, decltype(args)...>) f(std::forward<decltype(args)>(args)...);
                else f();  // signal arguments the callable does not take are dropped
            });
        };
    }

    // For QApplication::notify overrides:
    //   bool notify(QObject *r, QEvent *e) override {
    //       return ErrorZone::guardNotify([&] { return QApplication::notify(r, e); });
    //   }
    // Answers false (event not handled) when the handler threw.
    static bool guardNotify(const std::function<bool()> &notify) noexcept;
};

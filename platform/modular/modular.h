#pragma once

// The application's router and injector, reachable from anywhere on the UI
// thread:
//
//   modular::ModularApp app(std::make_shared<AppModule>());   // root module started
//   modular::Navigator nav(stack, app.root(), modular::Modular::injector());
//   nav.navigate("/");
//   auto c = modular::Modular::get<AppController>();
//   modular::Modular::to().push("/pdv/");
//
// A page takes its controller through PageController<T>: the object comes
// from the injector when the page is built (the page's module answers first),
// is the page's own (no other page is handed it) and is released when the
// page is destroyed, so each visit gets a fresh one.

#include "platform/modular/injector.h"
#include "platform/modular/module.h"
#include "platform/modular/navigator.h"
#include "platform/modular/nested_loops.h"

#include <QEventLoop>
#include <QPoint>

#include <memory>
#include <stdexcept>

class QAction;
class QMenu;

namespace modular {

class Modular {
public:
    static Injector &injector();

    template <class T>
    static std::shared_ptr<T> get() {
        return injector().get<T>();
    }
    template <class T>
    static std::shared_ptr<T> tryGet() {
        return injector().tryGet<T>();
    }
    template <class T>
    static bool dispose() {
        return injector().dispose<T>();
    }

    // The application's navigator; throws std::logic_error when none exists.
    static Navigator &to();
    static Navigator *navigator();
    static void setNavigator(Navigator *navigator);
    // Closes that page (see Navigator::popPage), its pusher getting `result`;
    // false with no navigator, or when it is no page of the stack (any more).
    static bool popPage(const QWidget *page, const QVariant &result = {});
    // Every nested loop of the application, and every widget it drops, goes
    // through these (see NestedLoops): what a loop's events discard never
    // goes under the handler that waits in it.
    //
    // A dialog, seen by the navigator's observers when there is one.
    static int execDialog(QDialog *dialog, const QString &name = {});
    // A menu at a position of the screen; the action chosen, or null.
    static QAction *execMenu(QMenu &menu, const QPoint &at);
    // Waits until `start`'s callback is called (once: later calls are
    // ignored) and answers what it was given, the events going on meanwhile.
    static QVariant awaitAnswer(const std::function<void(ResultCallback answer)> &start,
                                QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // Opens a route, or a page, and waits until it leaves the stack (see Navigator::pushAndWait).
    static QVariant pushAndWait(const QString &path, const QVariant &data = {});
    static QVariant pushPageAndWait(QWidget *page, const QString &name = {}, const QVariant &data = {});
    // A future's result (or its error), the events going on meanwhile.
    template <class T>
    static T waitFor(QFuture<T> future, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents) {
        return NestedLoops::wait(std::move(future), flags);
    }
    // A pause that keeps the screen painting.
    static void pause(int milliseconds, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    static void processEvents(QEventLoop::ProcessEventsFlags flags, int maxMilliseconds);
    // Drops an object (a widget, its closures with it): a widget is hidden
    // and out of its window at once; it is freed once no loop that began after
    // it came runs any more. From another thread, the UI thread takes it so.
    static void discard(QObject *object);
    // In place of Qt::WA_DeleteOnClose: discarded so once it has closed.
    static void discardOnClose(QWidget *widget);
};

// Mounts a root module for as long as it lives: starts it (creating its eager
// singletons) and, on destruction, stops every module of the injector.
class ModularApp {
public:
    explicit ModularApp(std::shared_ptr<Module> root, Injector &injector = Modular::injector());
    ~ModularApp();
    ModularApp(const ModularApp &) = delete;
    ModularApp &operator=(const ModularApp &) = delete;
    const std::shared_ptr<Module> &root() const { return root_; }

private:
    std::shared_ptr<Module> root_;
    Injector &injector_;
};

// A page's controller: taken from the injector on construction into the
// scope of the page being built (Injector::take), released on destruction
// (its instance leaves its module's cache; a Disposable instance made by a
// factory is disposed).
template <class T>
class PageController {
public:
    explicit PageController(Injector &injector = Modular::injector())
        : injector_(injector), object_(injector.take<T>(injector.pageScope())) {}
    ~PageController() {
        if (!injector_.dispose<T>(object_)) {
            if constexpr (std::is_base_of_v<Disposable, T>)
                if (object_ && object_.use_count() == 1) object_->dispose();
        }
    }
    PageController(const PageController &) = delete;
    PageController &operator=(const PageController &) = delete;

    T *operator->() const { return object_.get(); }
    T &operator*() const { return *object_; }
    T *get() const { return object_.get(); }
    const std::shared_ptr<T> &shared() const { return object_; }

private:
    Injector &injector_;
    std::shared_ptr<T> object_;
};

}  // namespace modular

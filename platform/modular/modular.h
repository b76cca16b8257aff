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
// from the injector when the page is built (the page's module answers first)
// and is released when the page is destroyed, so each visit gets a fresh one.

#include "platform/modular/injector.h"
#include "platform/modular/module.h"
#include "platform/modular/navigator.h"

#include <memory>
#include <stdexcept>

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
    // Runs a loop that waits for a page's answer through the navigator (see
    // Navigator::execLoop), or plainly when there is none.
    static int execLoop(QEventLoop &loop, const QWidget *awaited = nullptr);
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

// A page's controller: taken from the injector on construction, released on
// destruction (a cached singleton leaves its module's cache; a Disposable
// instance made by a factory is disposed).
template <class T>
class PageController {
public:
    explicit PageController(Injector &injector = Modular::injector())
        : injector_(injector), object_(injector.get<T>()) {}
    ~PageController() {
        if (!injector_.dispose<T>()) {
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

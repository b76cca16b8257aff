#pragma once

// Dependency injection by type, module by module.
//
//   void binds(modular::Binds &b) override {
//       b.lazySingleton<ClienteService, IClienteService>(
//           [](modular::Injector &i) { return std::make_shared<ClienteService>(i.get<IClienteRepositoryLocal>()); });
//       b.factory<ClienteController>();                 // new object per request
//       b.singleton<AppController>(...);                // created when the module starts
//   }
//   auto service = modular::Modular::get<IClienteService>();
//
// A binding answers requests for its implementation type and for every type
// listed after it (its interfaces or base classes). Resolution tries the
// started modules from the most recently started to the oldest (the root
// module is tried last); within a module, a cached instance of the asked type
// first, else the first binding, in declaration order, that answers it.
// Singletons live in the cache of their module until the module stops or the
// type is released (dispose<T>); released instances that implement
// modular::Disposable have dispose() called. Everything runs on the UI thread.
//
// A page takes what it serves for (its controller) into a scope of its own
// (take<T>): the module makes that page its own instance, never one another
// page took, so that no page's closing disposes or resets what a page that
// stays, or one opened in its place, works with. While a page holds its
// instance, a plain get<T>() answers it (the newest such page first): the
// page's dialogs reach its controller. Once the page closes (detach) its
// instances are out of reach, and are freed with the page.

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <cstdint>
#include <vector>

namespace modular {

class Injector;
class Module;

// Instances with a disposal step of their own (closing a connection, a timer).
class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void dispose() = 0;
};

// A request no started module can answer; carries the asked type's name.
class BindNotFoundException : public std::runtime_error {
public:
    explicit BindNotFoundException(const QString &typeName);
    const QString &typeName() const { return typeName_; }

private:
    QString typeName_;
};

// A factory that, directly or not, asks for the type it is building.
class BindCycleException : public std::runtime_error {
public:
    explicit BindCycleException(const QString &typeName);
};

QString demangledTypeName(const std::type_info &type);

template <class T>
using Factory = std::function<std::shared_ptr<T>(Injector &)>;

enum class BindKind { LazySingleton, Singleton, Factory, Instance };

// One declaration of a module's binding list (type-erased).
struct Bind {
    using Erased = std::shared_ptr<void>;
    struct Answer {
        std::type_index type;
        std::function<Erased(const Erased &)> cast;  // from the implementation to this type
    };
    BindKind kind = BindKind::LazySingleton;
    bool isExported = false;
    std::type_index implType = typeid(void);
    QString implName;
    std::vector<Answer> answers;
    std::function<Erased(Injector &)> create;
    std::function<void(const Erased &)> disposeInstance;  // calls Disposable::dispose when offered
    Erased instance;                                      // for Instance binds

    const Answer *answerFor(std::type_index type) const {
        for (const Answer &a : answers)
            if (a.type == type) return &a;
        return nullptr;
    }
    // Offered to the modules that import this one.
    Bind &exported() {
        isExported = true;
        return *this;
    }
};

// The builder a module fills in binds().
class Binds {
public:
    // Created at the first request, kept while the module lives.
    template <class Impl, class... As>
    Bind &lazySingleton(Factory<Impl> factory = defaultFactory<Impl>()) {
        return add<Impl, As...>(BindKind::LazySingleton, std::move(factory));
    }
    // Created when the module starts, kept while the module lives.
    template <class Impl, class... As>
    Bind &singleton(Factory<Impl> factory = defaultFactory<Impl>()) {
        return add<Impl, As...>(BindKind::Singleton, std::move(factory));
    }
    // A new object per request; the requester owns it.
    template <class Impl, class... As>
    Bind &factory(Factory<Impl> factory = defaultFactory<Impl>()) {
        return add<Impl, As...>(BindKind::Factory, std::move(factory));
    }
    // An object made elsewhere, answered as is.
    template <class Impl, class... As>
    Bind &instance(std::shared_ptr<Impl> object) {
        Bind &b = add<Impl, As...>(BindKind::Instance, {});
        b.instance = std::static_pointer_cast<void>(object);
        return b;
    }

    std::vector<Bind> &list() { return list_; }
    const std::vector<Bind> &list() const { return list_; }

private:
    template <class Impl>
    static Factory<Impl> defaultFactory() {
        if constexpr (std::is_default_constructible_v<Impl>)
            return [](Injector &) { return std::make_shared<Impl>(); };
        else
            return {};
    }

    template <class Impl, class As>
    static Bind::Answer answer() {
        static_assert(std::is_base_of_v<As, Impl> || std::is_same_v<As, Impl>, "a binding answers only for its bases");
        return {typeid(As), [](const Bind::Erased &p) -> Bind::Erased {
                    return std::static_pointer_cast<void>(std::static_pointer_cast<As>(std::static_pointer_cast<Impl>(p)));
                }};
    }

    template <class Impl, class... As>
    Bind &add(BindKind kind, Factory<Impl> factory) {
        Bind b;
        b.kind = kind;
        b.implType = typeid(Impl);
        b.implName = demangledTypeName(typeid(Impl));
        b.answers.push_back(answer<Impl, Impl>());
        (b.answers.push_back(answer<Impl, As>()), ...);
        if (factory)
            b.create = [factory = std::move(factory)](Injector &i) -> Bind::Erased {
                return std::static_pointer_cast<void>(factory(i));
            };
        if constexpr (std::is_base_of_v<Disposable, Impl>)
            b.disposeInstance = [](const Bind::Erased &p) { std::static_pointer_cast<Impl>(p)->dispose(); };
        list_.push_back(std::move(b));
        return list_.back();
    }

    std::vector<Bind> list_;
};

// The started modules and their caches. One for the application
// (Modular::injector()); tests may make their own.
class Injector {
public:
    Injector();
    ~Injector();
    Injector(const Injector &) = delete;
    Injector &operator=(const Injector &) = delete;

    template <class T>
    std::shared_ptr<T> get() {
        return std::static_pointer_cast<T>(resolve(typeid(T), true));
    }
    // A page's own instance of T, taken into `scope` (see pageScope): the one
    // the scope holds already, else a new one (an eager singleton is shared).
    template <class T>
    std::shared_ptr<T> take(std::uint64_t scope) {
        return std::static_pointer_cast<T>(resolve(typeid(T), true, scope));
    }
    // nullptr when no started module binds T (a factory's own error still throws).
    template <class T>
    std::shared_ptr<T> tryGet() {
        return std::static_pointer_cast<T>(resolve(typeid(T), false));
    }
    // Releases T: the oldest started module whose cache holds an instance of T
    // drops it (after dispose() when it is Disposable). True when one was held.
    template <class T>
    bool dispose() {
        return release(typeid(T), nullptr);
    }
    // Releases this very instance of T, wherever it is cached (a page leaving
    // lets go of its own controller, not of the one a newer page holds).
    template <class T>
    bool dispose(const std::shared_ptr<T> &instance) {
        return instance && release(typeid(T), instance.get());
    }
    template <class T>
    bool isCached() const {
        return cached(typeid(T));
    }

    // A module type is started at most once at a time: starting it again only
    // counts one more user; it stops when its last user stops it. Starting
    // creates its eager singletons (a failure stops it again and is rethrown).
    void start(const std::shared_ptr<Module> &module);
    void stop(const std::shared_ptr<Module> &module);
    bool isStarted(const std::type_info &moduleType) const;
    // A user that is going away but is freed later (a closed page waiting for
    // the handler beneath it): the module still answers while it waits, but
    // once only such users are left the next start builds a fresh one, so a
    // page opened meanwhile is not handed the state, hooks and disposal of
    // the one that left. `leave` with the ticket ends that user.
    using Ticket = std::uint64_t;
    Ticket park(const std::shared_ptr<Module> &module);
    void leave(Ticket ticket);
    template <class M>
    bool isStarted() const {
        return isStarted(typeid(M));
    }
    // Stops every module, newest first (end of the run, restart).
    void stopAll();

    // Scopes of pages. The navigator opens one for each page it builds
    // (BuildingPage); what is taken outside a build gets a scope of its own.
    using Scope = std::uint64_t;
    Scope newScope() { return nextScope_++; }
    Scope pageScope() { return building_ ? building_ : newScope(); }
    // What the scope took leaves the reach of every request; each instance
    // stays held until it is released (its page going away) or its module stops.
    void detach(Scope scope);
    class BuildingPage {
    public:
        BuildingPage(Injector &injector, Scope scope) : injector_(injector), previous_(injector.building_) {
            injector.building_ = scope;
        }
        ~BuildingPage() { injector_.building_ = previous_; }
        BuildingPage(const BuildingPage &) = delete;
        BuildingPage &operator=(const BuildingPage &) = delete;

    private:
        Injector &injector_;
        Scope previous_;
    };

private:
    struct Started;
    std::shared_ptr<void> resolve(std::type_index type, bool required, Scope scope = 0);
    bool release(std::type_index type, const void *instance);
    bool cached(std::type_index type) const;
    void shutdown(Started &started);

    std::vector<std::unique_ptr<Started>> started_;  // oldest first
    std::vector<std::unique_ptr<Started>> parked_;   // left to leaving users, out of reach
    Ticket nextTicket_ = 1;
    std::vector<const Bind *> creating_;
    Scope nextScope_ = 1;
    Scope building_ = 0;
};

}  // namespace modular

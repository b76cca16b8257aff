/*
 * Creates, caches and disposes of the objects that modules bind. start() makes a Started entry for
 * a module type and builds its singletons; resolve() searches the entries from newest to oldest,
 * reusing a cached instance or creating one. Each entry counts active and leaving users, and goes
 * through shutdown() when neither remains. park() turns an active user into a leaving one and
 * gives the ticket that leave() needs. An entry whose module is started anew while only leaving
 * users hold it moves to parked_, where resolve() does not look.
 */
#include "platform/modular/injector.h"

#include "platform/modular/module.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace modular {

static QString demangled(const char *mangled) {
    int status = 0;
    char *name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString out = status == 0 && name ? QString::fromUtf8(name) : QString::fromUtf8(mangled);
    // The demangler allocates with malloc, so the name needs free(), which accepts the null left
    // by a failure.
    std::free(name);
    return out;
}

QString demangledTypeName(const std::type_info &type) { return demangled(type.name()); }

BindNotFoundException::BindNotFoundException(const QString &typeName)
    : std::runtime_error(("Bind não encontrado para o tipo " + typeName).toStdString()), typeName_(typeName) {}

BindCycleException::BindCycleException(const QString &typeName)
    : std::runtime_error(("Dependência circular ao criar " + typeName).toStdString()) {}

struct Injector::Started {
    std::type_index type = typeid(void);
    std::shared_ptr<Module> module;
    int users = 0;
    int leaving = 0;  // parked users, freed later
    Ticket ticket = 0;
    std::vector<Bind> binds;
    struct Held {
        size_t index;        // which bind
        Bind::Erased instance;  // as the implementation
        Scope owner = 0;     // the page scope that took it; 0 for the module
    };
    // Cache, in creation order.
    std::vector<Held> cache;
    // Taken by pages that closed: out of reach, released with their page.
    std::vector<Held> detached;
};

Injector::Injector() = default;

Injector::~Injector() { stopAll(); }

std::shared_ptr<void> Injector::resolve(std::type_index type, bool required, Scope scope) {
    // Newest first, so a later module's bind hides an earlier one's for the same type.
    for (auto it = started_.rbegin(); it != started_.rend(); ++it) {
        Started &s = **it;
        // A plain request: the newest instance a page holds, else the newest
        // the module holds. A page's: its own, or an eager singleton.
        Started::Held *found = nullptr;
        // For a plain request, owners 0, 7, 0 pick the second entry and owners 0, 0 the last. For
        // scope 7, owners 7, 0 pick the first, even if the other is a singleton.
        for (Started::Held &h : s.cache) {
            if (!s.binds[h.index].answerFor(type)) continue;
            if (scope == 0) {
                if (h.owner != 0 || !found || found->owner == 0) found = &h;
            } else if (h.owner == scope) {
                found = &h;
            } else if (h.owner == 0 && s.binds[h.index].kind == BindKind::Singleton && (!found || found->owner != scope)) {
                found = &h;
            }
        }
        if (found) {
            // The page takes the instance over: a singleton of the module becomes the page's, and
            // detach() will carry it off with the page.
            if (scope != 0) found->owner = scope;
            return s.binds[found->index].answerFor(type)->cast(found->instance);
        }
        for (size_t index = 0; index < s.binds.size(); ++index) {
            const Bind &b = s.binds[index];
            const Bind::Answer *a = b.answerFor(type);
            if (!a) continue;
            // Never cached, so the injector does not dispose of it.
            if (b.kind == BindKind::Instance) return a->cast(b.instance);
            // Thrown even when required is false: the type is bound, but nothing can make it.
            if (!b.create) throw BindNotFoundException(b.implName);
            // If A needs B and B needs A, creating_ is [A, B] when A is asked for again; throwing
            // here stops endless recursion.
            if (std::find(creating_.begin(), creating_.end(), &b) != creating_.end())
                throw BindCycleException(b.implName);
            creating_.push_back(&b);
            Bind::Erased made;
            try {
                made = b.create(*this);
            } catch (...) {
                // Popped on failure too, or the next request for this bind would look like a
                // cycle.
                creating_.pop_back();
                throw;
            }
            creating_.pop_back();
            // Factory products are not kept: each request makes a new one, and release() cannot
            // find it.
            if (b.kind != BindKind::Factory) {
                // The factory may have started or stopped modules: find ours again.
                auto owner = std::find_if(started_.begin(), started_.end(),
                                          [&](const auto &p) { return p.get() == &s; });
                if (owner != started_.end()) s.cache.push_back({index, made, scope});
            }
            return a->cast(made);
        }
    }
    if (required) throw BindNotFoundException(demangled(type.name()));
    return nullptr;
}

// A null instance releases the first cached match for the type. Otherwise pointers are compared
// after the cast, since the address a caller holds may differ from the implementation's.
bool Injector::release(std::type_index type, const void *instance) {
    for (auto *list : {&started_, &parked_})
        for (auto &sp : *list) {
            Started &s = *sp;
            for (auto *held : {&s.cache, &s.detached}) {
                // An instance out of reach goes only by its own name.
                if (!instance && (list == &parked_ || held == &s.detached)) continue;
                for (auto it = held->begin(); it != held->end(); ++it) {
                    const Bind &b = s.binds[it->index];
                    const Bind::Answer *a = b.answerFor(type);
                    if (!a || (instance && a->cast(it->instance).get() != instance)) continue;
                    // Copied before the erase, which destroys the entry; erased before disposal,
                    // so code run by it no longer finds the instance.
                    Bind::Erased kept = it->instance;
                    held->erase(it);
                    if (b.disposeInstance) b.disposeInstance(kept);
                    return true;
                }
            }
        }
    return false;
}

bool Injector::cached(std::type_index type) const {
    for (const auto &sp : started_)
        for (const auto &h : sp->cache)
            if (sp->binds[h.index].answerFor(type)) return true;
    return false;
}

void Injector::detach(Scope scope) {
    // Scope 0 marks the module's own instances, which must stay in reach.
    if (scope == 0) return;
    for (auto *list : {&started_, &parked_})
        for (auto &sp : *list) {
            auto &cache = sp->cache;
            for (auto it = cache.begin(); it != cache.end();) {
                if (it->owner != scope) {
                    ++it;
                    continue;
                }
                sp->detached.push_back(std::move(*it));
                it = cache.erase(it);
            }
        }
}

void Injector::start(const std::shared_ptr<Module> &module) {
    // Compared by class, so another object of the same module class counts as one more user and
    // its binds are not read.
    const std::type_index type = typeid(*module);
    for (auto it = started_.begin(); it != started_.end(); ++it) {
        if ((*it)->type != type) continue;
        if ((*it)->users > 0) {
            ++(*it)->users;
            return;
        }
        // Only leaving users hold it: theirs from now on, out of reach.
        parked_.push_back(std::move(*it));
        started_.erase(it);
        break;
    }
    auto s = std::make_unique<Started>();
    s->type = type;
    s->module = module;
    s->users = 1;
    s->ticket = nextTicket_++;
    s->binds = module->bindList();
    Started *raw = s.get();
    // Listed before the singletons are built, so their factories can resolve binds of this same
    // module.
    started_.push_back(std::move(s));
    try {
        for (size_t index = 0; index < raw->binds.size(); ++index) {
            const Bind &b = raw->binds[index];
            if (b.kind != BindKind::Singleton) continue;
            bool held = false;
            // An earlier singleton's factory may have created this one already through resolve().
            for (const auto &entry : raw->cache) held = held || entry.index == index;
            if (!held) raw->cache.push_back({index, b.create(*this), 0});
        }
    } catch (...) {
        // Undoes the start: singletons already built are disposed of, then the caller gets the
        // error. The entry is looked up again because factories may have changed the list.
        auto it = std::find_if(started_.begin(), started_.end(), [&](const auto &p) { return p.get() == raw; });
        if (it != started_.end()) {
            std::unique_ptr<Started> owned = std::move(*it);
            started_.erase(it);
            shutdown(*owned);
        }
        throw;
    }
}

void Injector::shutdown(Started &s) {
    // Newest instances first: they may depend on older ones.
    for (auto *held : {&s.detached, &s.cache})
        while (!held->empty()) {
            Started::Held h = held->back();
            held->pop_back();
            if (s.binds[h.index].disposeInstance) s.binds[h.index].disposeInstance(h.instance);
        }
}

void Injector::stop(const std::shared_ptr<Module> &module) {
    const std::type_index type = typeid(*module);
    for (auto it = started_.begin(); it != started_.end(); ++it) {
        if ((*it)->type != type) continue;
        if (--(*it)->users > 0) return;
        if ((*it)->leaving > 0) return;  // a leaving user still holds it
        std::unique_ptr<Started> owned = std::move(*it);
        started_.erase(it);
        shutdown(*owned);
        return;
    }
}

Injector::Ticket Injector::park(const std::shared_ptr<Module> &module) {
    const std::type_index type = typeid(*module);
    for (auto &s : started_) {
        if (s->type != type || s->users == 0) continue;
        --s->users;
        ++s->leaving;
        return s->ticket;
    }
    return 0;
}

// A ticket is needed because one type may have two entries: park the only user, start the module
// again, and the old entry waits in parked_ while the new one serves. The old ticket frees the old
// entry alone.
void Injector::leave(Ticket ticket) {
    if (ticket == 0) return;
    for (auto *list : {&started_, &parked_})
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->ticket != ticket) continue;
            // Active users keep the entry as well; the last of them then ends it in stop().
            if (--(*it)->leaving > 0 || (*it)->users > 0) return;
            std::unique_ptr<Started> owned = std::move(*it);
            list->erase(it);
            shutdown(*owned);
            return;
        }
}

// Also true while only leaving users hold the entry in started_.
bool Injector::isStarted(const std::type_info &moduleType) const {
    for (const auto &s : started_)
        if (s->type == std::type_index(moduleType)) return true;
    return false;
}

void Injector::stopAll() {
    // Taken one at a time from the back, since disposal may alter the lists; newer modules go
    // first, as they may rest on older ones.
    while (!parked_.empty()) {
        std::unique_ptr<Started> owned = std::move(parked_.back());
        parked_.pop_back();
        shutdown(*owned);
    }
    while (!started_.empty()) {
        std::unique_ptr<Started> owned = std::move(started_.back());
        started_.pop_back();
        shutdown(*owned);
    }
}

}  // namespace modular

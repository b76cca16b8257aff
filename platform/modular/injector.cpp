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
    // Cache, in creation order: which bind, and its instance (as the implementation).
    std::vector<std::pair<size_t, Bind::Erased>> cache;
};

Injector::Injector() = default;

Injector::~Injector() { stopAll(); }

std::shared_ptr<void> Injector::resolve(std::type_index type, bool required) {
    for (auto it = started_.rbegin(); it != started_.rend(); ++it) {
        Started &s = **it;
        for (const auto &[index, instance] : s.cache)
            if (auto a = s.binds[index].answerFor(type)) return a->cast(instance);
        for (size_t index = 0; index < s.binds.size(); ++index) {
            const Bind &b = s.binds[index];
            const Bind::Answer *a = b.answerFor(type);
            if (!a) continue;
            if (b.kind == BindKind::Instance) return a->cast(b.instance);
            if (!b.create) throw BindNotFoundException(b.implName);
            if (std::find(creating_.begin(), creating_.end(), &b) != creating_.end())
                throw BindCycleException(b.implName);
            creating_.push_back(&b);
            Bind::Erased made;
            try {
                made = b.create(*this);
            } catch (...) {
                creating_.pop_back();
                throw;
            }
            creating_.pop_back();
            if (b.kind != BindKind::Factory) {
                // The factory may have started or stopped modules: find ours again.
                auto owner = std::find_if(started_.begin(), started_.end(),
                                          [&](const auto &p) { return p.get() == &s; });
                if (owner != started_.end()) s.cache.emplace_back(index, made);
            }
            return a->cast(made);
        }
    }
    if (required) throw BindNotFoundException(demangled(type.name()));
    return nullptr;
}

bool Injector::release(std::type_index type, const void *instance) {
    for (auto *list : {&started_, &parked_})
        for (auto &sp : *list) {
            Started &s = *sp;
            for (auto it = s.cache.begin(); it != s.cache.end(); ++it) {
                const Bind &b = s.binds[it->first];
                const Bind::Answer *a = b.answerFor(type);
                if (!a || (instance && a->cast(it->second).get() != instance)) continue;
                if (!instance && list == &parked_) continue;
                Bind::Erased held = it->second;
                s.cache.erase(it);
                if (b.disposeInstance) b.disposeInstance(held);
                return true;
            }
        }
    return false;
}

bool Injector::cached(std::type_index type) const {
    for (const auto &sp : started_)
        for (const auto &[index, instance] : sp->cache)
            if (sp->binds[index].answerFor(type)) return true;
    return false;
}

void Injector::start(const std::shared_ptr<Module> &module) {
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
    started_.push_back(std::move(s));
    try {
        for (size_t index = 0; index < raw->binds.size(); ++index) {
            const Bind &b = raw->binds[index];
            if (b.kind != BindKind::Singleton) continue;
            bool held = false;
            for (const auto &entry : raw->cache) held = held || entry.first == index;
            if (!held) raw->cache.emplace_back(index, b.create(*this));
        }
    } catch (...) {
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
    while (!s.cache.empty()) {
        auto [index, instance] = s.cache.back();
        s.cache.pop_back();
        if (s.binds[index].disposeInstance) s.binds[index].disposeInstance(instance);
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

void Injector::leave(Ticket ticket) {
    if (ticket == 0) return;
    for (auto *list : {&started_, &parked_})
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->ticket != ticket) continue;
            if (--(*it)->leaving > 0 || (*it)->users > 0) return;
            std::unique_ptr<Started> owned = std::move(*it);
            list->erase(it);
            shutdown(*owned);
            return;
        }
}

bool Injector::isStarted(const std::type_info &moduleType) const {
    for (const auto &s : started_)
        if (s->type == std::type_index(moduleType)) return true;
    return false;
}

void Injector::stopAll() {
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

/*
 * Records a module's routes and merges its own bindings with those its imports export. Both lists
 * are built on first request and kept.
 */
#include "platform/modular/module.h"

namespace modular {

static QString normalisedPath(const QString &path) {
    if (path.isEmpty()) return QStringLiteral("/");
    return path.startsWith('/') ? path : QLatin1Char('/') + path;
}

RouteTable &RouteTable::child(const QString &path, PageBuilder page, std::vector<Guard> guards) {
    entries_.push_back({normalisedPath(path), std::move(page), nullptr, std::move(guards)});
    return *this;
}

RouteTable &RouteTable::module(const QString &path, std::shared_ptr<Module> module, std::vector<Guard> guards) {
    QString p = normalisedPath(path);
    // "/cliente/" becomes "/cliente", because route lookup appends the slash itself when it
    // matches a prefix; a lone "/" is kept.
    if (p.size() > 1 && p.endsWith('/')) p.chop(1);
    entries_.push_back({p, {}, std::move(module), std::move(guards)});
    return *this;
}

const std::vector<Bind> &Module::bindList() {
    if (!bindsBuilt_) {
        Binds own;
        binds(own);
        std::vector<Bind> list = std::move(own.list());
        for (const auto &import : imports()) {
            std::vector<Bind> offered;
            for (const Bind &b : import->bindList()) {
                if (!b.isExported) continue;
                Bind copy = b;
                // Clearing the flag keeps an import's binding from passing on to modules that
                // import this one.
                copy.isExported = false;
                if (copy.kind != BindKind::Instance) copy.kind = BindKind::LazySingleton;
                offered.push_back(std::move(copy));
            }
            // Imports A then B give the order B, A, own. The first matching binding answers, so an
            // imported one wins over the module's own for the same type.
            list.insert(list.begin(), offered.begin(), offered.end());
        }
        bindList_ = std::move(list);
        bindsBuilt_ = true;
    }
    return bindList_;
}

const RouteTable &Module::routeTable() {
    if (!routesBuilt_) {
        routes(routeTable_);
        routesBuilt_ = true;
    }
    return routeTable_;
}

}  // namespace modular

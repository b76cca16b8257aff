#pragma once

// A module: its bindings (injector.h) and its routes.
//
//   class ClienteModule : public modular::Module {
//       void binds(modular::Binds &b) override { ... }
//       void routes(modular::RouteTable &r) override {
//           r.child("/", [](const modular::RouteArgs &a) { return new ClientesPage(a); });
//           r.child("adicionar", [](const modular::RouteArgs &a) { return new ClienteFormPage(a); }, {guard});
//       }
//   };
//   // root:   r.module("/cliente", std::make_shared<ClienteModule>());
//
// Paths of a table are relative to where the module is mounted: "/" is its
// main page, "adicionar" (or "/adicionar") a page below it. A module mounted
// at "/" receives every path that no other entry of its table takes.

#include "platform/modular/injector.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace modular {

// What a page receives: the full path it was opened by, and the data the
// caller passed along.
struct RouteArgs {
    QString path;
    QVariant data;
};

// Answer of a guard: let the route open, refuse it (nothing happens), or open
// another path instead.
struct GuardResult {
    enum Kind { Allow, Refuse, Redirect };
    Kind kind = Allow;
    QString redirectTo;
    static GuardResult allow() { return {Allow, {}}; }
    static GuardResult refuse() { return {Refuse, {}}; }
    static GuardResult redirect(const QString &path) { return {Redirect, path}; }
};

using Guard = std::function<GuardResult(const RouteArgs &)>;
// Builds the page; the navigator owns the widget from then on.
using PageBuilder = std::function<QWidget *(const RouteArgs &)>;

struct RouteEntry {
    QString path;  // normalised: starts with "/"
    PageBuilder page;
    std::shared_ptr<Module> module;
    std::vector<Guard> guards;
};

class RouteTable {
public:
    RouteTable &child(const QString &path, PageBuilder page, std::vector<Guard> guards = {});
    RouteTable &module(const QString &path, std::shared_ptr<Module> module, std::vector<Guard> guards = {});
    const std::vector<RouteEntry> &entries() const { return entries_; }

private:
    std::vector<RouteEntry> entries_;
};

class Module {
public:
    virtual ~Module() = default;

    // Declarations; called once per module object.
    virtual void binds(Binds &) {}
    virtual void routes(RouteTable &) {}
    // Modules whose exported bindings this module offers as its own lazy
    // singletons (each import's list goes in front of the list built so far).
    virtual std::vector<std::shared_ptr<Module>> imports() { return {}; }

    // The combined binding list and the route table, built at first use.
    const std::vector<Bind> &bindList();
    const RouteTable &routeTable();

private:
    bool bindsBuilt_ = false;
    bool routesBuilt_ = false;
    std::vector<Bind> bindList_;
    RouteTable routeTable_;
};

}  // namespace modular

#pragma once

#include "platform/modular/navigator.h"

#include <QString>

// Builds route paths so that no screen writes slashes by hand:
//   route().module("operador").page("login").to()   -> "/operador/login"
//   route().module("dashboard").to()                 -> "/dashboard/"
//   route().page("login").to()                       -> "./login" (current module)
//   nav.popUntil(route().module("mesas_comandas").withRoute());
// Each builder is used for one path and then dropped.
class Routing {
public:
    Routing &module(const QString &name);
    Routing &page(const QString &name);
    // The path; a module path gets its final "/" here (once).
    QString to();
    // True for the route named by this path (with or without a final "/" on
    // the route's name when the path has none).
    modular::RoutePredicate withRoute() const;

    const QString &path() const { return path_; }
    bool isModule() const { return isModule_; }

private:
    QString path_;
    bool isModule_ = false;
};

Routing route();

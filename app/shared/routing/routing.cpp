/*
 * Assembles a route path in path_, while isModule_ remembers whether the last part added was a
 * module, which decides if to() appends a slash.
 */
#include "app/shared/routing/routing.h"

Routing &Routing::module(const QString &name) {
    path_ = QLatin1Char('/') + name;
    isModule_ = true;
    return *this;
}

Routing &Routing::page(const QString &name) {
    if (path_.isEmpty()) path_ = QStringLiteral("./") + name;
    else if (!path_.endsWith('/')) path_ += QLatin1Char('/') + name;
    else path_ += name;
    isModule_ = false;
    return *this;
}

QString Routing::to() {
    if (isModule_ && !path_.endsWith('/')) path_ += QLatin1Char('/');
    return path_;
}

modular::RoutePredicate Routing::withRoute() const {
    const QString path = path_;
    return [path](const modular::Route &r) {
        // Path "/mesas" matches routes "/mesas" and "/mesas/"; once to() has added the slash, only
        // "/mesas/" matches.
        if (r.name.endsWith('/') && !path.endsWith('/')) return r.name == path + QLatin1Char('/');
        return r.name == path;
    };
}

Routing route() { return Routing(); }

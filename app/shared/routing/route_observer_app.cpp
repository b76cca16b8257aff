/*
 * Turns the navigator's events into calls on the RouteAware screens subscribed to a route id, and
 * into a delayed write of the showing page's name to AppController. A pop, replace or remove also
 * drops the leaving route's subscriptions. The table holds plain pointers, so a screen still
 * listed must unsubscribe before it is destroyed.
 */
#include "app/shared/routing/route_observer_app.h"

#include "app/app_controller.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"

#include <QCoreApplication>
#include <QTimer>

void RouteObserverApp::record(const modular::Route &route) {
    std::shared_ptr<AppController> controller;
    try {
        controller = modular::Modular::tryGet<AppController>();
    } catch (...) {
        return;  // the container cannot supply it: nothing to record
    }
    if (!controller) return;
    std::weak_ptr<AppController> weak = controller;
    const QString name = route.name;  // "" for a page without a name
    // The weak pointer keeps a waiting timer from prolonging the controller's life, and the name
    // is copied because the route reference may be gone when the timer fires.
    QTimer::singleShot(kRecordDelayMs, QCoreApplication::instance(), ErrorZone::guard([weak, name] {
        if (auto c = weak.lock()) c->setRotaAtual(name);
    }));
}

template <class F>
void RouteObserverApp::notify(int routeId, F f) {
    // A copy, since a callback may subscribe or unsubscribe and so change the stored list during
    // the loop.
    const QList<RouteAware *> list = subscribers_.value(routeId);
    for (RouteAware *a : list) ErrorZone::run([&] { f(a); });
}

void RouteObserverApp::didPush(const modular::Route &route, const modular::Route *previous) {
    if (!route.isPage) return;
    if (previous && previous->isPage) notify(previous->id, [](RouteAware *a) { a->didPushNext(); });
    record(route);
}

void RouteObserverApp::didPop(const modular::Route &route, const modular::Route *previous) {
    if (!route.isPage) return;
    // Must come before the removal, or didPop would find no subscribers.
    notify(route.id, [](RouteAware *a) { a->didPop(); });
    subscribers_.remove(route.id);
    if (previous && previous->isPage) {
        notify(previous->id, [](RouteAware *a) { a->didPopNext(); });
        record(*previous);
    }
}

void RouteObserverApp::didReplace(const modular::Route *newRoute, const modular::Route *oldRoute) {
    if (oldRoute) subscribers_.remove(oldRoute->id);
    if (newRoute && newRoute->isPage) record(*newRoute);
}

void RouteObserverApp::didRemove(const modular::Route &route, const modular::Route *) { subscribers_.remove(route.id); }

void RouteObserverApp::subscribe(RouteAware *aware, const modular::Route &route) {
    QList<RouteAware *> &list = subscribers_[route.id];
    // A repeated subscription to the same route ends here, without a second didPush.
    if (list.contains(aware)) return;
    list << aware;
    aware->didPush();
}

void RouteObserverApp::unsubscribe(RouteAware *aware) {
    for (auto it = subscribers_.begin(); it != subscribers_.end(); ++it) it->removeAll(aware);
}

#pragma once

#include "platform/modular/navigator.h"

#include <QHash>
#include <QList>

// A screen that wants to know when it is covered or uncovered by another page.
class RouteAware {
public:
    virtual ~RouteAware() = default;
    virtual void didPush() {}      // its route was pushed (or it just subscribed)
    virtual void didPop() {}       // its route was popped
    virtual void didPushNext() {}  // another page covered it
    virtual void didPopNext() {}   // the page above it went away
};

// The application's one route observer: records the page that shows in
// AppController.rotaAtual 10 ms after each change (dialogs are not pages and
// record nothing), and keeps the RouteAware subscriptions of screens.
class RouteObserverApp : public modular::RouteObserver {
public:
    static constexpr int kRecordDelayMs = 10;

    void didPush(const modular::Route &route, const modular::Route *previous) override;
    void didPop(const modular::Route &route, const modular::Route *previous) override;
    void didReplace(const modular::Route *newRoute, const modular::Route *oldRoute) override;
    void didRemove(const modular::Route &route, const modular::Route *previous) override;

    void subscribe(RouteAware *aware, const modular::Route &route);
    void unsubscribe(RouteAware *aware);

private:
    static void record(const modular::Route &route);
    template <class F>
    void notify(int routeId, F f);

    QHash<int, QList<RouteAware *>> subscribers_;
};

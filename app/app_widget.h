#pragma once

#include "app/shared/routing/route_observer_app.h"
#include "platform/modular/modular.h"

#include <QStackedWidget>
#include <QWidget>

#include <memory>

class AppController;

// The root view: hosts the page stack of the mounted root module. It owns the
// mount, so destroying it closes every page and then stops every module.
class AppWidget : public QWidget {
public:
    static constexpr const char *kInitialRoute = "/";

    explicit AppWidget(std::unique_ptr<modular::ModularApp> app, QWidget *parent = nullptr);
    ~AppWidget() override;

    modular::Navigator &navigator() const { return *navigator_; }
    RouteObserverApp &routeObserver() { return routeObserver_; }
    const std::shared_ptr<AppController> &controller() const { return controller_; }

private:
    void init();

    std::unique_ptr<modular::ModularApp> app_;
    std::shared_ptr<AppController> controller_;
    RouteObserverApp routeObserver_;
    QStackedWidget *host_ = nullptr;
    std::unique_ptr<modular::Navigator> navigator_;
};

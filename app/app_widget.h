#pragma once

#include "app/shared/routing/route_observer_app.h"
#include "platform/modular/modular.h"

#include <QStackedWidget>
#include <QWidget>

#include <functional>
#include <memory>

class AppController;

// The root view: mounts the root module and hosts its page stack. Destroying
// it closes every page and then stops every module.
class AppWidget : public QWidget {
public:
    static constexpr const char *kInitialRoute = "/";
    using RootFactory = std::function<std::shared_ptr<modular::Module>()>;

    explicit AppWidget(RootFactory rootFactory, QWidget *parent = nullptr);
    ~AppWidget() override;

    modular::Navigator &navigator() const { return *navigator_; }
    RouteObserverApp &routeObserver() { return routeObserver_; }
    const std::shared_ptr<AppController> &controller() const { return controller_; }

    // In-place restart, after the current event: the screen goes blank, every
    // page, binding and store of the root module is discarded, and a fresh
    // root module starts again with the whole start-up sequence.
    void restart();

private:
    void mount();
    void unmount();
    void init();

    RootFactory rootFactory_;
    std::unique_ptr<modular::ModularApp> app_;
    std::shared_ptr<AppController> controller_;
    RouteObserverApp routeObserver_;
    QStackedWidget *host_ = nullptr;
    std::unique_ptr<modular::Navigator> navigator_;
};

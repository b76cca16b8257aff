#include "app/app_widget.h"

#include "app/app_controller.h"
#include "app/shared/utils/logger.h"
#include "platform/async/async.h"
#include "platform/async/error_zone.h"

#include <QTimer>
#include <QVBoxLayout>

AppWidget::AppWidget(RootFactory rootFactory, QWidget *parent) : QWidget(parent), rootFactory_(std::move(rootFactory)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mount();
}

AppWidget::~AppWidget() { unmount(); }

void AppWidget::mount() {
    app_ = std::make_unique<modular::ModularApp>(rootFactory_());
    controller_ = modular::Modular::get<AppController>();
    host_ = new QStackedWidget(this);
    layout()->addWidget(host_);
    navigator_ = std::make_unique<modular::Navigator>(host_, app_->root(), modular::Modular::injector());

    // Start-up, in order: the first route, the one route observer, the app
    // version, the log housekeeping (not awaited), then init (not awaited).
    routeObserver_ = RouteObserverApp();
    navigator_->addObserver(&routeObserver_);
    controller_->loadAppVersion();
    async::run(host_, [] { Logger().check(); }, [] {});
    ErrorZone::run([this] { init(); });  // its loads go on by themselves
    navigator_->navigate(QString::fromLatin1(kInitialRoute));
}

void AppWidget::unmount() {
    if (navigator_) navigator_->removeObserver(&routeObserver_);
    navigator_.reset();  // pages first, while their modules still answer
    delete host_;
    host_ = nullptr;
    controller_.reset();
    app_.reset();
}

void AppWidget::init() {
    controller_->load();
    // A failing device-information load ends the start-up here.
    controller_->initPOS();
    // The device's built-in printer would be loaded next; none exists on this platform.
}

void AppWidget::restart() {
    QTimer::singleShot(0, this, ErrorZone::guard([this] {
        unmount();
        mount();
    }));
}

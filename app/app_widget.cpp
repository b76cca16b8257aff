#include "app/app_widget.h"

#include "app/app_controller.h"
#include "app/shared/utils/logger.h"
#include "platform/async/async.h"
#include "platform/async/error_zone.h"

#include <QVBoxLayout>

AppWidget::AppWidget(std::unique_ptr<modular::ModularApp> app, QWidget *parent)
    : QWidget(parent), app_(std::move(app)), controller_(modular::Modular::get<AppController>()) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    host_ = new QStackedWidget(this);
    layout->addWidget(host_);
    navigator_ = std::make_unique<modular::Navigator>(host_, app_->root(), modular::Modular::injector());

    // Start-up, in order: the first route, the one route observer, the app
    // version, the log housekeeping (not awaited), then init (not awaited).
    navigator_->addObserver(&routeObserver_);
    controller_->loadAppVersion();
    async::run(this, [] { Logger().check(); }, [] {});
    QMetaObject::invokeMethod(this, [this] { ErrorZone::run([this] { init(); }); }, Qt::QueuedConnection);
    navigator_->navigate(QString::fromLatin1(kInitialRoute));
}

AppWidget::~AppWidget() {
    if (navigator_) navigator_->removeObserver(&routeObserver_);
    navigator_.reset();  // pages first, while their modules still answer
    delete host_;
    host_ = nullptr;
    controller_.reset();
    app_.reset();
}

void AppWidget::init() {
    controller_->load();
    // Then initPOS and the device's built-in printer, which come with the
    // payment-terminal and printer work (none exists on this platform).
}

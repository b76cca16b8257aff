#include "app/app_widget.h"

#include "app/app_controller.h"
#include "app/shared/utils/logger.h"
#include "platform/async/async.h"
#include "platform/async/error_zone.h"

#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/plugins/fullscreen/fullscreen_plugin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

BannerWidget::BannerWidget(QWidget *child, QWidget *parent) : QWidget(parent), child_(child) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    auto ribbon = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = l->font();
        f.setPixelSize(10);
        f.setWeight(QFont::Black);
        l->setFont(f);
        l->hide();
        return l;
    };
    left_ = ribbon("ribbonOffline");
    right_ = ribbon("ribbonHomologacao");
}

void BannerWidget::setBottomLeft(const std::optional<QString> &text, std::optional<QColor> color) {
    left_->setVisible(text.has_value());
    left_->setText(text.value_or(QString()));
    left_->setStyleSheet(QStringLiteral("color: white; padding: 2px 24px; background: %1;")
                             .arg(color.value_or(QColor::fromRgba(kDefaultColor)).name(QColor::HexArgb)));
    place();
}

void BannerWidget::setBottomRight(const std::optional<QString> &text) {
    right_->setVisible(text.has_value());
    right_->setText(text.value_or(QString()));
    right_->setStyleSheet(QStringLiteral("color: white; padding: 2px 24px; background: %1;")
                              .arg(QColor::fromRgba(kDefaultColor).name(QColor::HexArgb)));
    place();
}

void BannerWidget::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    place();
}

void BannerWidget::place() {
    for (QLabel *l : {left_, right_}) {
        l->adjustSize();
        const int x = l == left_ ? 0 : width() - l->width();
        l->move(x, height() - l->height());
        l->raise();
    }
}

AppWidget::AppWidget(RootFactory rootFactory, QWidget *parent) : QWidget(parent), rootFactory_(std::move(rootFactory)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mount();
}

AppWidget::~AppWidget() { unmount(); }

void AppWidget::mount() {
    app_ = std::make_unique<modular::ModularApp>(rootFactory_());
    controller_ = modular::Modular::get<AppController>();
    host_ = new QStackedWidget;
    banner_ = new BannerWidget(host_, this);
    layout()->addWidget(banner_);
    watchFlags();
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
    offline_ = {};
    homologacao_ = {};
    customizacao_ = {};
    delete banner_;  // with the page host inside
    banner_ = nullptr;
    host_ = nullptr;
    controller_.reset();
    app_.reset();
}

void AppWidget::watchFlags() {
    auto refresh = [this] {
        if (!banner_ || !controller_) return;
        const CustomizacaoApp c = controller_->customizacaoApp.value();
        banner_->setBottomLeft(controller_->modoOffline.value() ? std::optional<QString>(QStringLiteral("OFFLINE")) : std::nullopt,
                               QColor::fromRgba(c.secondaryColor));
        banner_->setBottomRight(controller_->modoHomologacao.value() ? std::optional<QString>(QStringLiteral("NFC-e HOM"))
                                                                     : std::nullopt);
        if (window() == this || !parentWidget()) setWindowTitle(c.appName);
    };
    offline_ = controller_->modoOffline.addNotifier(refresh);
    homologacao_ = controller_->modoHomologacao.addNotifier(refresh);
    customizacao_ = controller_->customizacaoApp.addNotifier(refresh);
    refresh();
}

void AppWidget::keyPressEvent(QKeyEvent *e) {
    // Never consumed: the standard handling still sees the key.
    e->ignore();
    if (e->isAutoRepeat() || !navigator_) return;
    if (e->key() == Qt::Key_Escape) {
        QWidget *page = navigator_->currentPage();
        if (navigator_->canPop() && (!page || PopScopeWidget::mayPop(page))) navigator_->pop();
    } else if (e->key() == Qt::Key_F11) {
        FullscreenPlugin::instance().toggle();
    }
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

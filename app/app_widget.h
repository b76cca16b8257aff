#pragma once

#include "app/shared/routing/route_observer_app.h"
#include "platform/modular/modular.h"

#include <QPropertyNotifier>
#include <QStackedWidget>
#include <QWidget>

#include <functional>
#include <memory>

class AppController;
class QLabel;

// A child with two corner ribbons over it; a ribbon shows only while it has a text.
class BannerWidget : public QWidget {
public:
    static constexpr QRgb kDefaultColor = 0xa0b71c1c;
    explicit BannerWidget(QWidget *child, QWidget *parent = nullptr);
    void setBottomLeft(const std::optional<QString> &text, std::optional<QColor> color = std::nullopt);
    void setBottomRight(const std::optional<QString> &text);
    QLabel *bottomLeft() const { return left_; }
    QLabel *bottomRight() const { return right_; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void place();
    QWidget *child_;
    QLabel *left_;
    QLabel *right_;
};

// The root view: mounts the root module and hosts its page stack under the
// corner ribbons ("OFFLINE", "NFC-e HOM"). Esc and F11 that no control took
// go back a page and toggle full screen, and still go on unhandled.
// Destroying it closes every page and then stops every module.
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
    BannerWidget *banner() const { return banner_; }
    static constexpr QRgb kBackgroundColor = 0xfff0f1f5;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void watchFlags();
    void mount();
    void unmount();
    void init();

    RootFactory rootFactory_;
    std::unique_ptr<modular::ModularApp> app_;
    std::shared_ptr<AppController> controller_;
    RouteObserverApp routeObserver_;
    QStackedWidget *host_ = nullptr;
    BannerWidget *banner_ = nullptr;
    QPropertyNotifier offline_, homologacao_, customizacao_;
    std::unique_ptr<modular::Navigator> navigator_;
};

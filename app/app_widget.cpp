#include "app/app_widget.h"

#include "app/shared/database/sqflite_abertura.h"

#include "app/app_controller.h"
#include "app/shared/utils/logger.h"
#include "platform/async/async.h"
#include "platform/async/error_zone.h"

#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/plugins/fullscreen/fullscreen_plugin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A corner ribbon: a band across the corner at 45 degrees, its text along it.
// Its colour is the label's `cor` property.
class FitaCanto : public QLabel {
public:
    FitaCanto(bool esquerda, QWidget *parent) : QLabel(parent), esquerda_(esquerda) {}
    static constexpr int kLado = 90;
    QSize sizeHint() const override { return QSize(kLado, kLado); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The band's centre line runs from the middle of the bottom edge's far
        // half up to the corner's side, 45 degrees from the corner.
        const double d = kLado * 0.55;
        p.translate(esquerda_ ? d / 2 : width() - d / 2, height() - d / 2);
        p.rotate(esquerda_ ? 45 : -45);
        const QRectF faixa(-kLado, -8, 2 * kLado, 16);
        p.fillRect(faixa, property("cor").value<QColor>());
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(faixa, Qt::AlignCenter, text());
    }

private:
    bool esquerda_;
};

}  // namespace

BannerWidget::BannerWidget(QWidget *child, QWidget *parent) : QWidget(parent), child_(child) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    auto ribbon = [this](const char *name, bool esquerda) {
        auto *l = new FitaCanto(esquerda, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = l->font();
        f.setPixelSize(10);
        f.setWeight(QFont::Black);
        l->setFont(f);
        l->resize(l->sizeHint());
        l->hide();
        return l;
    };
    left_ = ribbon("ribbonOffline", true);
    right_ = ribbon("ribbonHomologacao", false);
}

void BannerWidget::setBottomLeft(const std::optional<QString> &text, std::optional<QColor> color) {
    left_->setVisible(text.has_value());
    left_->setText(text.value_or(QString()));
    left_->setProperty("cor", color.value_or(QColor::fromRgba(kDefaultColor)));
    place();
}

void BannerWidget::setBottomRight(const std::optional<QString> &text) {
    right_->setVisible(text.has_value());
    right_->setText(text.value_or(QString()));
    right_->setProperty("cor", QColor::fromRgba(kDefaultColor));
    place();
}

void BannerWidget::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    place();
}

void BannerWidget::place() {
    for (QLabel *l : {left_, right_}) {
        const int x = l == left_ ? 0 : width() - l->width();
        l->move(x, height() - l->height());
        l->raise();
        l->update();
    }
}

AppWidget::AppWidget(RootFactory rootFactory, QWidget *parent) : QWidget(parent), rootFactory_(std::move(rootFactory)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mount();
}

AppWidget::~AppWidget() { unmount(); }

void AppWidget::mount() {
    sqflite_abertura::novoInicio();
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
        // The back request of the page on top: that page goes, once it lets itself.
        QWidget *page = navigator_->currentPage();
        if (page && PopScopeWidget::mayPop(page)) navigator_->popPage(page);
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

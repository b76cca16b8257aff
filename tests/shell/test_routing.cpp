/*
 * Checks the route path builder on its own, then the observer that copies the shown page's path
 * into the controller's rotaAtual. In the observer tests every change goes through the Navigator,
 * which notifies the observer; the observer writes to the controller only after a delay, so the
 * tests must let the event loop run before they read the value. Screens subscribed to the same
 * observer hear directly when they are covered or uncovered. The fixture can also start without a
 * controller, which leaves only navigation and subscriptions to check.
 */
#include "app/app_controller.h"
#include "app/shared/routing/route_observer_app.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

#include <QDialog>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using modular::Route;

TEST(Routing, BuildsPaths) {
    struct Case {
        Routing built;
        QString to;
    };
    // A module alone gets a final "/", a page ends without one, and a path with no module is
    // relative ("./login"). Further pages are appended as deeper segments.
    Case cases[] = {
        {route().module("dashboard"), "/dashboard/"},
        {route().module("operador").page("login"), "/operador/login"},
        {route().module("mesas_comandas").page("finalizar_comandas"), "/mesas_comandas/finalizar_comandas"},
        {route().page("login"), "./login"},
        {route().module("produto").page("grupo").page("adicionar"), "/produto/grupo/adicionar"},
    };
    for (Case &c : cases) EXPECT_EQ(c.built.to(), c.to);
    Routing dashboard = route().module("dashboard");
    EXPECT_EQ(dashboard.to(), "/dashboard/");
    EXPECT_EQ(dashboard.to(), "/dashboard/");  // the "/" is added once
    // Asking for the path must not leave the final "/" behind in the builder, or the page added
    // next would give "/produto//adicionar".
    Routing afterTo = route().module("produto");
    afterTo.to();
    EXPECT_EQ(afterTo.page("adicionar").to(), "/produto/adicionar");
}

TEST(Routing, WithRouteMatchesTheModuleWithOrWithoutFinalSlash) {
    auto isMesas = route().module("mesas_comandas").withRoute();
    EXPECT_TRUE(isMesas(Route{1, "/mesas_comandas/", true, {}}));
    EXPECT_TRUE(isMesas(Route{1, "/mesas_comandas", true, {}}));
    // The match is on the whole path, not a prefix: a page inside the module is not the module,
    // and neither is an empty path.
    EXPECT_FALSE(isMesas(Route{1, "/mesas_comandas/finalizar", true, {}}));
    EXPECT_FALSE(isMesas(Route{1, "", true, {}}));
    auto isLogin = route().module("operador").page("login").withRoute();
    EXPECT_TRUE(isLogin(Route{1, "/operador/login", true, {}}));
    EXPECT_TRUE(isLogin(Route{1, "/operador/login/", true, {}}));
    EXPECT_FALSE(isLogin(Route{1, "/operador/", true, {}}));
}

namespace {

// The label's text is the path it was built for, so a test can tell from the widget alone which
// page is on screen.
QWidget *label(const modular::RouteArgs &a) { return new QLabel(a.path); }

// Mounted under both /dashboard and /operador, so the same two children answer "/dashboard/" and
// "/operador/login".
struct PagesModule : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.child("/", label);
        r.child("login", label);
    }
};

struct TestRoot : modular::Module {
    bool withController = true;
    explicit TestRoot(bool c) : withController(c) {}
    void binds(modular::Binds &b) override {
        if (withController) b.singleton<AppController>();
    }
    void routes(modular::RouteTable &r) override {
        r.child("/", label);
        r.module("/dashboard", std::make_shared<PagesModule>());
        r.module("/operador", std::make_shared<PagesModule>());
    }
};

struct Aware : RouteAware {
    QStringList calls;
    void didPush() override { calls << "push"; }
    void didPop() override { calls << "pop"; }
    void didPushNext() override { calls << "pushNext"; }
    void didPopNext() override { calls << "popNext"; }
};

struct ObserverTest : ::testing::Test {
    QStackedWidget host;
    std::unique_ptr<modular::ModularApp> app;
    std::unique_ptr<modular::Navigator> nav;
    RouteObserverApp observer;
    std::shared_ptr<AppController> controller;
    // The app comes first because the navigator needs its root and the injector, and the observer
    // is attached before any navigation so that the first page is seen too. With false, controller
    // stays null: recorded() and afterDelay() dereference it and must not be called then.
    void start(bool withController = true) {
        app = std::make_unique<modular::ModularApp>(std::make_shared<TestRoot>(withController));
        nav = std::make_unique<modular::Navigator>(&host, app->root(), modular::Modular::injector());
        nav->addObserver(&observer);
        if (withController) controller = modular::Modular::get<AppController>();
    }
    // Tears down in reverse order of use: the navigator goes while the observer and host it was
    // given still exist, and the controller reference is dropped before the app that binds it.
    void TearDown() override {
        nav.reset();
        controller.reset();
        app.reset();
    }
    // Waits for the delayed record to reach `expected`.
    bool recorded(const QString &expected) {
        // qWaitFor keeps the event loop running, which the delayed record needs in order to
        // happen; it gives up with false after two seconds.
        return QTest::qWaitFor([&] { return controller->rotaAtual.value() == expected; }, 2000);
    }
    // The value once the record delay surely passed (for "records nothing").
    std::optional<QString> afterDelay() {
        QTest::qWait(RouteObserverApp::kRecordDelayMs * 4);
        return controller->rotaAtual.value();
    }
};

}  // namespace

TEST_F(ObserverTest, RecordsTheShownPageTenMillisecondsAfterEachChange) {
    start();
    // No value at all means nothing was recorded yet, which differs from the empty string recorded
    // further down for a page without a path.
    EXPECT_EQ(controller->rotaAtual.value(), std::nullopt);
    nav->navigate("/");
    EXPECT_EQ(controller->rotaAtual.value(), std::nullopt);  // not at once
    EXPECT_TRUE(recorded("/"));
    nav->push(route().module("dashboard").to());
    EXPECT_TRUE(recorded("/dashboard/"));
    nav->push(route().module("operador").page("login").to());
    nav->replacePage(nav->currentPage(), "/operador/");  // within 10 ms: the later event is recorded last
    EXPECT_TRUE(recorded("/operador/"));
    // Waits past the delay again to show that the replaced "/operador/login" does not arrive late
    // and overwrite the newer path.
    EXPECT_EQ(afterDelay(), "/operador/");
    nav->popPage(nav->currentPage());  // closing a page records the page below
    EXPECT_TRUE(recorded("/dashboard/"));
    nav->pushPage(new QLabel("sem nome"));
    EXPECT_TRUE(recorded(""));
}

TEST_F(ObserverTest, DialogOverAPageRecordsNothing) {
    start();
    nav->navigate("/dashboard/");
    EXPECT_TRUE(recorded("/dashboard/"));
    // The marker makes a needless record visible: writing "/dashboard/" again would otherwise
    // leave the value unchanged and go unnoticed.
    controller->setRotaAtual("marcador");
    auto *dialog = new QDialog;
    nav->openDialog(dialog, "confirmar");
    EXPECT_EQ(afterDelay(), "marcador");
    dialog->reject();
    EXPECT_EQ(afterDelay(), "marcador");
    EXPECT_EQ(nav->currentPath(), "/dashboard/");
}

// Before the shell's state exists (or once it is gone) the page is simply not
// recorded: navigation and the screens' subscriptions go on as usual.
TEST_F(ObserverTest, WithoutAControllerPagesStillChangeAndScreensStillLearn) {
    start(false);
    nav->navigate("/");
    EXPECT_EQ(nav->currentPath(), "/");
    Aware raiz;
    // Subscribing to a page already shown reports didPush, hence the "push" that opens the list of
    // calls below.
    observer.subscribe(&raiz, *nav->current());
    nav->push("/dashboard/");
    EXPECT_EQ(nav->currentPath(), "/dashboard/");
    QTest::qWait(RouteObserverApp::kRecordDelayMs * 4);  // the delayed record finds no controller
    nav->popPage(nav->currentPage());
    EXPECT_EQ(nav->currentPath(), "/");
    EXPECT_EQ(raiz.calls, (QStringList{"push", "pushNext", "popNext"}));
    // Looks at the widget itself, since currentPath() alone would not prove that the host went
    // back to the first page.
    auto *label = qobject_cast<QLabel *>(host.currentWidget());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "/");
}

TEST_F(ObserverTest, ScreensLearnWhenCoveredAndUncovered) {
    start();
    nav->navigate("/dashboard/");
    Aware dashboard;
    observer.subscribe(&dashboard, *nav->current());
    nav->push("/operador/login");
    Aware login;
    observer.subscribe(&login, *nav->current());
    auto *dialog = new QDialog;
    nav->openDialog(dialog);  // a dialog does not cover the page as a route
    dialog->accept();
    nav->popPage(nav->currentPage());
    EXPECT_EQ(dashboard.calls, (QStringList{"push", "pushNext", "popNext"}));
    // The dialog opened and closed over login, yet left no "pushNext" or "popNext" in its list.
    EXPECT_EQ(login.calls, (QStringList{"push", "pop"}));
}

#include "platform/async/error_zone.h"
#include "platform/engine/binary_messenger.h"
#include "platform/engine/method_channel.h"
#include "platform/modular/modular.h"
#include "platform/modular/route_data.h"
#include "tests/support/guardado.h"

#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QMenu>
#include <QPromise>
#include <QStackedWidget>
#include <QPointer>
#include <QTest>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

using namespace modular;

namespace {

// ---- services ----------------------------------------------------------
struct IClienteService {
    virtual ~IClienteService() = default;
    virtual QString origem() const = 0;
};
struct ClienteService : IClienteService {
    QString from;
    explicit ClienteService(QString f = "root") : from(std::move(f)) {}
    QString origem() const override { return from; }
};
struct Repo {
    static inline int made = 0;
    Repo() { ++made; }
};
struct UsaRepo {
    std::shared_ptr<Repo> repo;
};

int g_controllersAlive = 0, g_controllersMade = 0, g_disposed = 0;
struct ClientesController : Disposable {
    int serial;
    ClientesController() : serial(++g_controllersMade) { ++g_controllersAlive; }
    ~ClientesController() override { --g_controllersAlive; }
    void dispose() override { ++g_disposed; }
};

struct Eager {
    static inline int made = 0;
    Eager() { ++made; }
};

// ---- pages -------------------------------------------------------------
struct ClientesPage : QLabel {
    PageController<ClientesController> controller;
    std::shared_ptr<IClienteService> service = Modular::get<IClienteService>();
    RouteArgs args;
    explicit ClientesPage(const RouteArgs &a) : QLabel("clientes"), args(a) {}
};

QWidget *label(const RouteArgs &a) { return new QLabel(a.path); }

// ---- modules -----------------------------------------------------------
struct ExportModule : Module {
    void binds(Binds &b) override {
        b.lazySingleton<ClienteService, IClienteService>([](Injector &) { return std::make_shared<ClienteService>("import"); })
            .exported();
        b.lazySingleton<Repo>();  // not exported
    }
};

bool g_allowAdmin = true;

struct ClienteModule : Module {
    void binds(Binds &b) override {
        b.lazySingleton<ClientesController>();
        b.lazySingleton<ClienteService, IClienteService>([](Injector &) { return std::make_shared<ClienteService>("cliente"); });
    }
    void routes(RouteTable &r) override {
        r.child("/", [](const RouteArgs &a) { return new ClientesPage(a); });
        r.child("adicionar", label);
        r.child("falha", [](const RouteArgs &) -> QWidget * { throw std::runtime_error("falhou"); });
        r.child("admin", label, {[](const RouteArgs &) { return g_allowAdmin ? GuardResult::allow() : GuardResult::refuse(); }});
    }
};

struct ProdutoModule : Module {
    void routes(RouteTable &r) override {
        r.child("/", label);
        r.child("buscar", label);
        r.module("/grupo", std::make_shared<ClienteModule>());  // nested, same module type as /cliente
    }
};

// A list and its form, as the product registration has them: the list's
// controller is the module's, the form's is the page's own, whose hooks the
// page sets as it is built and clears as it goes.
int g_formsDisposed = 0;
struct FichaController : Disposable {
    static inline int made = 0;
    int serial = ++made;
    bool disposed = false;
    std::function<void()> aoSalvar, aoCarregar;
    void dispose() override {
        disposed = true;
        ++g_formsDisposed;
    }
};
struct ListaController {};
struct FichaPage : QLabel {
    PageController<FichaController> controller;
    explicit FichaPage() : QLabel("ficha") {
        controller->aoSalvar = [] {};
        controller->aoCarregar = [] {};
    }
    ~FichaPage() override {
        controller->aoSalvar = {};
        controller->aoCarregar = {};
    }
};
struct ListaPage : QLabel {
    std::shared_ptr<ListaController> controller = Modular::get<ListaController>();
    ListaPage() : QLabel("lista") {}
};
struct FichaModule : Module {
    void binds(Binds &b) override {
        b.lazySingleton<ListaController>();
        b.lazySingleton<FichaController>();
    }
    void routes(RouteTable &r) override {
        r.child("/", [](const RouteArgs &) { return new ListaPage; });
        r.child("ficha", [](const RouteArgs &) { return new FichaPage; });
    }
};

struct StartModule : Module {
    void routes(RouteTable &r) override {
        r.child("/", label);
        r.child("/erro", label);
    }
};

struct RootModule : Module {
    void binds(Binds &b) override {
        b.lazySingleton<Repo>();
        b.factory<UsaRepo>([](Injector &i) { return std::make_shared<UsaRepo>(UsaRepo{i.get<Repo>()}); });
        b.singleton<Eager>();
    }
    std::vector<std::shared_ptr<Module>> imports() override { return {std::make_shared<ExportModule>()}; }
    void routes(RouteTable &r) override {
        r.module("/", std::make_shared<StartModule>());
        r.module("/cliente", std::make_shared<ClienteModule>());
        r.module("/produto", std::make_shared<ProdutoModule>());
        r.module("/fichas", std::make_shared<FichaModule>());
        r.module("/restrito", std::make_shared<StartModule>(),
                 {[](const RouteArgs &) { return GuardResult::redirect("/cliente/"); }});
    }
};

struct Recorder : RouteObserver {
    QStringList events;
    static QString n(const Route *r) { return r ? (r->isPage ? r->name : "dialog:" + r->name) : "-"; }
    void didPush(const Route &r, const Route *p) override { events << "push " + n(&r) + " over " + n(p); }
    void didPop(const Route &r, const Route *p) override { events << "pop " + n(&r) + " to " + n(p); }
    void didReplace(const Route *r, const Route *o) override { events << "replace " + n(o) + " by " + n(r); }
    void didRemove(const Route &r, const Route *) override { events << "remove " + n(&r); }
};

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct ModularTest : ::testing::Test {
    QStackedWidget host;
    std::unique_ptr<ModularApp> app;
    std::unique_ptr<Navigator> nav;
    Recorder recorder;
    void SetUp() override {
        g_controllersAlive = g_controllersMade = g_disposed = 0;
        Repo::made = Eager::made = 0;
        g_allowAdmin = true;
        app = std::make_unique<ModularApp>(std::make_shared<RootModule>());
        nav = std::make_unique<Navigator>(&host, app->root(), Modular::injector());
        nav->addObserver(&recorder);
        nav->navigate("/");
    }
    void TearDown() override {
        nav.reset();
        app.reset();
        flushDeletes();
    }
    QStringList names() const {
        QStringList out;
        for (const Route &r : nav->routes()) out << r.name;
        return out;
    }
};

}  // namespace

TEST_F(ModularTest, BindingsResolveByTypeLazilyEagerlyAndPerRequest) {
    EXPECT_EQ(Eager::made, 1);
    EXPECT_EQ(Repo::made, 0);
    auto a = Modular::get<UsaRepo>(), b = Modular::get<UsaRepo>();
    EXPECT_NE(a, b);                // factory: one per request
    EXPECT_EQ(a->repo, b->repo);    // singleton shared by both
    EXPECT_EQ(Repo::made, 1);
    // Imported export answers for the interface and for the class, same object.
    EXPECT_EQ(Modular::get<IClienteService>()->origem(), "import");
    EXPECT_EQ(Modular::get<IClienteService>().get(), static_cast<IClienteService *>(Modular::get<ClienteService>().get()));
    EXPECT_THROW(Modular::get<ClientesController>(), BindNotFoundException);
    EXPECT_EQ(Modular::tryGet<ClientesController>(), nullptr);
    try {
        Modular::get<QLabel>();
    } catch (const BindNotFoundException &e) {
        EXPECT_EQ(e.typeName(), "QLabel");
    }
}

TEST_F(ModularTest, FeatureModuleAnswersFirstWhileStartedAndStopsWithItsLastPage) {
    ASSERT_TRUE(nav->push("/cliente/", QVariant(7)));
    auto *page = qobject_cast<QLabel *>(nav->currentPage());
    auto *clientes = dynamic_cast<ClientesPage *>(page);
    ASSERT_NE(clientes, nullptr);
    EXPECT_EQ(clientes->service->origem(), "cliente");
    EXPECT_EQ(clientes->args.data.toInt(), 7);
    EXPECT_EQ(clientes->args.path, "/cliente/");
    EXPECT_EQ(Modular::get<IClienteService>()->origem(), "cliente");
    ASSERT_TRUE(nav->push("./adicionar"));
    EXPECT_EQ(nav->currentPath(), "/cliente/adicionar");
    nav->popPage(nav->currentPage());
    nav->popPage(nav->currentPage());
    EXPECT_TRUE(Modular::injector().isStarted<ClienteModule>());  // page not gone yet
    flushDeletes();
    EXPECT_FALSE(Modular::injector().isStarted<ClienteModule>());
    EXPECT_EQ(Modular::get<IClienteService>()->origem(), "import");
}

TEST_F(ModularTest, EachVisitGetsAFreshControllerReleasedOnClose) {
    nav->push("/cliente");
    const int first = dynamic_cast<ClientesPage *>(nav->currentPage())->controller->serial;
    EXPECT_EQ(g_controllersAlive, 1);
    nav->popPage(nav->currentPage());
    flushDeletes();
    EXPECT_EQ(g_controllersAlive, 0);
    EXPECT_EQ(g_disposed, 1);
    nav->push("/cliente/");
    EXPECT_NE(dynamic_cast<ClientesPage *>(nav->currentPage())->controller->serial, first);
    EXPECT_EQ(g_controllersAlive, 1);
}

// A page that closes and opens the next one in the same handler (save, then
// the next record) is still there when the next starts: they must not share
// the controller, or the one leaving resets the newcomer's hooks as it goes.
TEST_F(ModularTest, APageOpenedWhileTheOneBeforeWaitsToBeFreedGetsItsOwnModule) {
    nav->push("/cliente");
    auto *first = dynamic_cast<ClientesPage *>(nav->currentPage());
    const int before = first->controller->serial;
    nav->popPage(nav->currentPage());
    EXPECT_EQ(Modular::get<IClienteService>()->origem(), "cliente");  // still answers its own code
    nav->push("/cliente/");
    auto *second = dynamic_cast<ClientesPage *>(nav->currentPage());
    EXPECT_NE(second->controller->serial, before);
    EXPECT_EQ(g_controllersAlive, 2);
    flushDeletes();
    EXPECT_EQ(g_controllersAlive, 1);
    EXPECT_EQ(g_disposed, 1);
    EXPECT_TRUE(Modular::injector().isStarted<ClienteModule>());
    EXPECT_EQ(Modular::get<ClientesController>()->serial, second->controller->serial);
    // A page beneath, of the same module, still shares it with the next.
    nav->push("/cliente/adicionar");
    nav->popPage(nav->currentPage());
    nav->push("/cliente/adicionar");
    EXPECT_EQ(Modular::get<ClientesController>()->serial, second->controller->serial);
    nav->popPage(nav->currentPage());
    nav->popPage(nav->currentPage());
    flushDeletes();
    EXPECT_FALSE(Modular::injector().isStarted<ClienteModule>());
    EXPECT_EQ(g_controllersAlive, 0);
}

// What a module builds for a page is that page's: the page opened while
// another of the same module waits to be freed (closed under a list that
// stays, or built before the old one closes, as replace and navigate do) has
// its own controller, live and with its hooks once the old page is freed; and
// the page's dialogs, asking the module, reach the page's own.
TEST_F(ModularTest, APageOpenedBesideOneOfItsModuleThatClosesKeepsItsOwnController) {
    const struct {
        const char *como;
        std::function<void(Navigator &, QWidget *velha)> abrir;
    } casos[] = {
        {"the form closed and another opened, the list beneath",
         [](Navigator &n, QWidget *velha) {
             n.popPage(velha);
             n.push("/fichas/ficha");
         }},
        {"the form opened again by navigate, its module on the stack",
         [](Navigator &n, QWidget *) { n.navigate("/fichas/ficha"); }},
        {"the form replaced by another of its module", [](Navigator &n, QWidget *velha) { n.replacePage(velha, "./ficha"); }},
        {"the form closed, then the list replaced by a form",
         [](Navigator &n, QWidget *velha) {
             n.popPage(velha);
             n.replacePage(n.currentPage(), "/fichas/ficha");
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        g_formsDisposed = 0;
        ASSERT_TRUE(nav->push("/fichas/"));
        auto lista = Modular::get<ListaController>();
        ASSERT_TRUE(nav->push("/fichas/ficha"));
        QPointer<QWidget> velha = nav->currentPage();
        auto antiga = dynamic_cast<FichaPage *>(velha.data())->controller.shared();
        c.abrir(*nav, velha);
        auto *nova = dynamic_cast<FichaPage *>(nav->currentPage());
        ASSERT_NE(nova, nullptr);
        auto controller = nova->controller.shared();
        EXPECT_NE(controller, antiga);
        EXPECT_EQ(Modular::get<FichaController>(), controller);
        flushDeletes();
        EXPECT_TRUE(velha.isNull());
        EXPECT_TRUE(antiga->disposed);
        EXPECT_FALSE(controller->disposed);
        EXPECT_TRUE(controller->aoSalvar && controller->aoCarregar);
        EXPECT_EQ(g_formsDisposed, 1);
        EXPECT_EQ(Modular::get<FichaController>(), controller);
        EXPECT_EQ(Modular::get<ListaController>(), lista);  // the list's is the module's, untouched
        nav->navigate("/");
        flushDeletes();
        EXPECT_TRUE(controller->disposed);
        EXPECT_FALSE(Modular::injector().isStarted<FichaModule>());
    }
}

// A form opened over another of its kind: each has its own, and once the one
// on top closes, the one beneath is again what its dialogs reach.
TEST_F(ModularTest, AFormOverAnotherOfItsKindLeavesTheOneBeneathItsOwn) {
    ASSERT_TRUE(nav->push("/fichas/ficha"));
    auto *baixo = dynamic_cast<FichaPage *>(nav->currentPage());
    ASSERT_TRUE(nav->push("/fichas/ficha"));
    auto *cima = dynamic_cast<FichaPage *>(nav->currentPage());
    EXPECT_NE(cima->controller.get(), baixo->controller.get());
    EXPECT_EQ(Modular::get<FichaController>().get(), cima->controller.get());
    nav->popPage(cima);
    EXPECT_EQ(Modular::get<FichaController>().get(), baixo->controller.get());  // before the one above is freed
    flushDeletes();
    EXPECT_EQ(Modular::get<FichaController>().get(), baixo->controller.get());
    EXPECT_FALSE(baixo->controller->disposed);
    EXPECT_TRUE(baixo->controller->aoSalvar);
}

TEST_F(ModularTest, PushPopReplaceAndResults) {
    QVariant result = "unset";
    nav->push("/produto/", {}, [&](const QVariant &r) { result = r; });
    nav->push("buscar");
    EXPECT_EQ(names(), (QStringList{"/", "/produto/", "/produto/buscar"}));
    nav->replacePage(nav->currentPage(), "/produto/grupo/adicionar");
    EXPECT_EQ(nav->currentPath(), "/produto/grupo/adicionar");
    nav->popPage(nav->currentPage());
    EXPECT_EQ(result, "unset");
    nav->popPage(nav->currentPage(), QVariant(99));
    EXPECT_EQ(result, 99);
    EXPECT_EQ(names(), QStringList{"/"});
    EXPECT_FALSE(nav->popPage(nav->currentPage()));  // never the last route
    EXPECT_EQ(host.currentWidget(), nav->currentPage());
    EXPECT_EQ(recorder.events, (QStringList{"push / over -", "push /produto/ over /", "push /produto/buscar over /produto/",
                                            "replace /produto/buscar by /produto/grupo/adicionar",
                                            "pop /produto/grupo/adicionar to /produto/", "pop /produto/ to /"}));
}

TEST_F(ModularTest, GuardsRefuseOrRedirectAndUnknownPathsThrow) {
    g_allowAdmin = false;
    EXPECT_FALSE(nav->push("/cliente/admin"));
    EXPECT_EQ(names(), QStringList{"/"});
    EXPECT_FALSE(Modular::injector().isStarted<ClienteModule>());
    g_allowAdmin = true;
    EXPECT_TRUE(nav->push("/cliente/admin"));
    EXPECT_TRUE(nav->push("/restrito/erro"));
    EXPECT_EQ(nav->currentPath(), "/cliente/");
    EXPECT_THROW(nav->push("/nada/aqui"), RouteNotFoundException);
    // "/" mounts the start module: its own pages are reached below it.
    EXPECT_TRUE(nav->push("/erro"));
    // A refused page never answers: its pusher is told at once, so that a
    // wait for the answer ends.
    g_allowAdmin = false;
    QVariantList respostas;
    EXPECT_FALSE(nav->push("/cliente/admin", {}, [&](const QVariant &r) { respostas << r; }));
    EXPECT_EQ(respostas, QVariantList{QVariant()});
    const QVariant esperada = Modular::awaitAnswer([&](ResultCallback resposta) {
        QTimer::singleShot(2000, &host, [resposta] { resposta(QVariant("esperou em vão")); });
        nav->push("/cliente/admin", {}, resposta);
    });
    EXPECT_EQ(esperada, QVariant());
}

// A page closed by itself (popPage) goes with what is above it, and is looked
// for again after each of those closes: an answer handled there may open a
// page or close pages itself, and the page below never closes in its place.
TEST_F(ModularTest, APageClosingItselfIsLookedForAgainAfterEachPageAboveItCloses) {
    const struct {
        const char *como;
        std::function<void(Navigator &)> respostaAcima;  // what the answer of the page above it does
        QVariant resposta;                               // what its pusher got
        QStringList depois;
        bool fechou;
    } casos[] = {
        {"nothing", [](Navigator &) {}, QVariant(7), {"/", "/cliente/"}, true},
        {"opens another page", [](Navigator &n) { n.push("/cliente/adicionar"); }, QVariant(7), {"/", "/cliente/"}, true},
        {"closes the page itself", [](Navigator &n) { n.popPage(n.currentPage()); }, QVariant(), {"/", "/cliente/"}, false},
        {"closes it and the one below", [](Navigator &n) { n.popUntil([](const Route &r) { return r.name == "/"; }); }, QVariant(),
         {"/"}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        nav->navigate("/");
        nav->push("/cliente/");
        QVariant resposta = "unset";
        nav->push("/produto/", {}, [&](const QVariant &r) { resposta = r; });
        QWidget *produto = nav->currentPage();
        nav->push("/produto/buscar", {}, [&](const QVariant &) { c.respostaAcima(*nav); });
        EXPECT_EQ(nav->popPage(produto, QVariant(7)), c.fechou);
        EXPECT_EQ(names(), c.depois);
        EXPECT_EQ(resposta, c.resposta);
        flushDeletes();
    }
}

// A page put on top while the program's window is not the active one (a
// dialog just closed, the window manager not yet back to it) starts with the
// keyboard where it does in an active window: on the page itself, not on its
// first button, so the keys typed ahead land where they do when typed slowly;
// closed, it gives the keyboard back where it was left beneath.
TEST_F(ModularTest, APagePutOnTopWhileTheWindowIsInactiveStartsWithTheKeyboardOnItself) {
    host.resize(300, 200);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    auto *embaixo = new QWidget;
    auto *campo = new QLineEdit(embaixo);
    nav->pushPage(embaixo, "embaixo");
    campo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), campo);

    QWidget outra;
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    ASSERT_EQ(host.focusWidget(), campo);  // the window keeps its own focus

    auto *acima = new QWidget;
    auto *botao = new QToolButton(acima);
    botao->setFocusPolicy(Qt::StrongFocus);
    nav->pushPage(acima, "acima");
    EXPECT_EQ(host.focusWidget(), acima);

    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    EXPECT_EQ(QApplication::focusWidget(), acima);
    nav->popPage(acima);
    EXPECT_EQ(QApplication::focusWidget(), campo);
    host.hide();
}

TEST_F(ModularTest, PopUntilAndNavigate) {
    nav->push("/produto/");
    nav->push("/cliente/");
    nav->push("/cliente/adicionar");
    nav->popUntil([](const Route &r) { return r.name == "/produto/"; });
    EXPECT_EQ(names(), (QStringList{"/", "/produto/"}));
    nav->push("/cliente/");
    recorder.events.clear();
    nav->navigate("/cliente/adicionar");
    EXPECT_EQ(names(), QStringList{"/cliente/adicionar"});
    EXPECT_EQ(recorder.events, (QStringList{"push /cliente/adicionar over /cliente/", "remove /cliente/", "remove /produto/",
                                            "remove /"}));
    flushDeletes();
    EXPECT_TRUE(Modular::injector().isStarted<ClienteModule>());  // still on the stack
    EXPECT_FALSE(Modular::injector().isStarted<ProdutoModule>());
}

TEST_F(ModularTest, DialogsAreNotPageRoutes) {
    auto *dialog = new QDialog;
    int code = -1;
    nav->openDialog(dialog, "confirmar", [&](int c) { code = c; });
    EXPECT_EQ(names(), QStringList{"/"});
    dialog->accept();
    EXPECT_EQ(code, QDialog::Accepted);
    EXPECT_EQ(nav->currentPath(), "/");
    EXPECT_EQ(recorder.events.mid(1), (QStringList{"push dialog:confirmar over /", "pop dialog:confirmar to /"}));
}

// A page's handler may wait on a dialog while the page leaves the stack (the
// dialog's loop runs whatever else comes): Qt would delete the page inside
// that loop, under the handler. A page stays until the outermost dialog begun
// after it came has ended; a page that came inside the dialog goes as usual.
TEST_F(ModularTest, APageLeavingWhileADialogBegunAfterItRunsGoesOnceThatDialogHasEnded) {
    nav->push("/cliente/");
    QPointer<QWidget> clientes = nav->currentPage();
    QPointer<QWidget> produto, grupo;
    QDialog fora, dentro;
    bool emFora = false, emDentro = false;
    QTimer::singleShot(0, &fora, [&] {
        emFora = true;
        // Came inside the outer dialog and left there: deleted as before.
        nav->push("/produto/");
        produto = nav->currentPage();
        nav->popPage(nav->currentPage());
        flushDeletes();
        EXPECT_TRUE(produto.isNull());
        nav->push("/produto/grupo/adicionar");
        grupo = nav->currentPage();
        QTimer::singleShot(0, &dentro, [&] {
            emDentro = true;
            nav->popPage(nav->currentPage());
            nav->popPage(nav->currentPage());
            flushDeletes();
            EXPECT_FALSE(grupo.isNull()) << "its handler waits on the inner dialog";
            EXPECT_FALSE(clientes.isNull()) << "its handler waits on the outer dialog";
            EXPECT_TRUE(Modular::injector().isStarted<ClienteModule>()) << "and so does its module";
            dentro.accept();
        });
        nav->execDialog(&dentro, "dentro");
        flushDeletes();
        EXPECT_TRUE(grupo.isNull()) << "the inner dialog has ended";
        EXPECT_FALSE(clientes.isNull());
        fora.accept();
    });
    EXPECT_EQ(nav->execDialog(&fora, "fora"), QDialog::Accepted);
    ASSERT_TRUE(emFora && emDentro);
    EXPECT_EQ(names(), QStringList{"/"});
    EXPECT_FALSE(clientes.isNull()) << "deleted back in the loop below the dialog";
    flushDeletes();
    EXPECT_TRUE(clientes.isNull());
    EXPECT_FALSE(Modular::injector().isStarted<ClienteModule>());
}

// The same for a handler that pushes a page and waits for its answer: the
// page whose handler waits stays while the wait runs.
TEST_F(ModularTest, APageLeavingWhileItsHandlerWaitsForAnotherPagesAnswerGoesOnceTheWaitHasEnded) {
    Modular::setNavigator(nav.get());
    nav->push("/cliente/");
    QPointer<QWidget> clientes = nav->currentPage();
    QPointer<QWidget> produto;
    QTimer::singleShot(0, &host, [&] {
        produto = nav->currentPage();
        // The answer comes with a jump back to the start.
        nav->popUntil([](const Route &r) { return r.name == "/"; });
        flushDeletes();
        EXPECT_FALSE(clientes.isNull()) << "its handler waits";
    });
    EXPECT_EQ(Modular::pushAndWait("/produto/"), QVariant());
    Modular::setNavigator(nullptr);
    EXPECT_EQ(names(), QStringList{"/"});
    EXPECT_FALSE(clientes.isNull()) << "deleted back in the loop below the wait";
    flushDeletes();
    EXPECT_TRUE(clientes.isNull());
    EXPECT_TRUE(produto.isNull());
}

// A wait for a page ends as it leaves the stack, however it leaves, and
// answers what it left with; the awaited page needs no name for it.
TEST_F(ModularTest, AWaitForAPageEndsAsThePageLeavesTheStackHoweverItLeaves) {
    const struct {
        const char *como;
        std::function<void(Navigator &)> sair;
        QVariant resposta;
        QStringList depois;
    } casos[] = {
        {"popped with an answer", [](Navigator &n) { n.popPage(n.currentPage(), QVariant(7)); }, QVariant(7), {"/"}},
        {"popped by the back arrow", [](Navigator &n) { n.popPage(n.currentPage()); }, QVariant(), {"/"}},
        {"under a page opened above it, by popUntil",
         [](Navigator &n) {
             n.push("/cliente/adicionar");
             n.popUntil([](const Route &r) { return r.name == "/"; });
         },
         QVariant(), {"/"}},
        {"replaced", [](Navigator &n) { n.replacePage(n.currentPage(), "/cliente/", {}, QVariant("trocada")); }, QVariant("trocada"), {"/", "/cliente/"}},
        {"by a navigation elsewhere", [](Navigator &n) { n.navigate("/cliente/adicionar"); }, QVariant(), {"/cliente/adicionar"}},
        {"closed as a given page, with the page above it", [](Navigator &n) {
             QWidget *aguardada = n.currentPage();
             n.push("/cliente/adicionar");
             n.popPage(aguardada, QVariant(3));
         },
         QVariant(3), {"/"}},
    };
    Modular::setNavigator(nav.get());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        nav->navigate("/");
        flushDeletes();
        QPointer<QWidget> aguardada;
        bool saiu = false;
        QTimer::singleShot(0, &host, [&] {
            aguardada = nav->currentPage();
            c.sair(*nav);
            saiu = true;
        });
        EXPECT_EQ(Modular::pushAndWait("/produto/"), c.resposta);
        EXPECT_TRUE(saiu);
        EXPECT_EQ(names(), c.depois);
        flushDeletes();
        EXPECT_TRUE(aguardada.isNull());
    }
    // Refused by its guard: nothing to wait for.
    g_allowAdmin = false;
    EXPECT_EQ(Modular::pushAndWait("/cliente/admin"), QVariant());
    EXPECT_EQ(names(), QStringList{"/"});
    // A page outside the route table, the same.
    QTimer::singleShot(0, &host, [&] { nav->popPage(nav->currentPage(), QVariant("recortada")); });
    EXPECT_EQ(Modular::pushPageAndWait(new QLabel("recorte"), "recorte"), QVariant("recortada"));
    // A page that is no longer there is not closed again, nor the one below in its place.
    QPointer<QWidget> fora = nav->currentPage();
    nav->push("/produto/");
    QWidget *produto = nav->currentPage();
    nav->popPage(nav->currentPage());
    EXPECT_FALSE(nav->popPage(produto));
    EXPECT_EQ(nav->currentPage(), fora.data());
    Modular::setNavigator(nullptr);
}

// What a page drops while a handler of it waits in a nested loop (a dialog,
// a menu, a wait for a future, a timed pause, the engine's synchronous call)
// stays until that loop has ended: the handler, its row and its closure are
// beneath the loop. What a page that came inside the loop drops there goes at
// once, as does anything dropped with no loop running.
TEST_F(ModularTest, WhatIsDiscardedWhileALoopBegunAfterItRunsStaysUntilThatLoopHasEnded) {
    Modular::setNavigator(nav.get());
    const Guardado<QWidget> pagina = nav->currentPage();
    engine::BinaryMessenger messenger;
    engine::MethodChannel canal(&messenger, "canal");
    std::unique_ptr<engine::MethodResult> guardada;
    canal.setMethodCallHandler([&](const engine::MethodCall &, std::unique_ptr<engine::MethodResult> r) { guardada = std::move(r); });
    const struct {
        const char *laco;
        // Runs the loop; `dentro` is called from inside it and ends it.
        std::function<void(std::function<void(std::function<void()> fim)> dentro)> correr;
    } lacos[] = {
        {"a dialog", [](auto dentro) {
             QDialog d;
             QTimer::singleShot(0, &d, [&] { dentro([&] { d.accept(); }); });
             Modular::execDialog(&d);
         }},
        {"a menu", [](auto dentro) {
             QMenu m;
             m.addAction("um");
             // As it shows: offscreen a popup that cannot grab closes at once.
             QObject::connect(&m, &QMenu::aboutToShow, &m, [&] {
                 dentro([&] { QTimer::singleShot(0, &m, [&] { m.close(); }); });
             });
             Modular::execMenu(m, QPoint(10, 10));
         }},
        {"a future", [](auto dentro) {
             QPromise<int> p;
             QTimer::singleShot(0, qApp, [&] { dentro([&] {
                 p.start();
                 p.addResult(5);
                 p.finish();
             }); });
             EXPECT_EQ(Modular::waitFor(p.future()), 5);
         }},
        {"a pause", [](auto dentro) {
             QTimer::singleShot(0, qApp, [&] { dentro([] {}); });
             Modular::pause(100);
         }},
        {"an answer awaited", [](auto dentro) {
             std::function<void(const QVariant &)> responder;
             QTimer::singleShot(0, qApp, [&] { dentro([&] { responder(QVariant(1)); }); });
             Modular::awaitAnswer([&](ResultCallback r) { responder = std::move(r); });
         }},
        {"the engine's synchronous call", [&](auto dentro) {
             QTimer::singleShot(0, qApp, [&] { dentro([&] { guardada->success(engine::EncodableValue(1)); }); });
             EXPECT_TRUE(canal.invokeMethodSync("x").isSuccess());
         }},
    };
    for (const auto &l : lacos) {
        SCOPED_TRACE(l.laco);
        QPointer<QWidget> antes = new QLabel("linha", pagina);
        QPointer<QWidget> feitaDentro, soltaSemLaco;
        bool dentro = false;
        l.correr([&](std::function<void()> fim) {
            dentro = true;
            EXPECT_EQ(NestedLoops::depth(), 1);
            Modular::discard(antes);
            nav->push("/produto/");
            QPointer<QWidget> novaPagina = nav->currentPage();
            feitaDentro = new QLabel("outra", novaPagina);
            Modular::discard(feitaDentro);
            nav->popPage(nav->currentPage());
            flushDeletes();
            EXPECT_FALSE(antes.isNull()) << "a handler beneath the loop may hold it";
            EXPECT_FALSE(antes->isVisible());
            EXPECT_TRUE(feitaDentro.isNull()) << "nothing beneath the loop knew it";
            EXPECT_TRUE(novaPagina.isNull());
            fim();
        });
        ASSERT_TRUE(dentro);
        EXPECT_EQ(NestedLoops::depth(), 0);
        EXPECT_FALSE(antes.isNull()) << "deleted back in the loop below, after the handler";
        flushDeletes();
        EXPECT_TRUE(antes.isNull());
        soltaSemLaco = new QLabel("mais uma", pagina);
        Modular::discard(soltaSemLaco);
        EXPECT_FALSE(soltaSemLaco.isNull()) << "not under the code that drops it";
        flushDeletes();
        EXPECT_TRUE(soltaSemLaco.isNull());
    }
    Modular::setNavigator(nullptr);
}

// Let go with no loop running, by a handler that then waits in a loop of its
// own (a menu hides, then its action opens a dialog): the menu's code is
// still beneath that loop, so it stays until the handler is back.
TEST_F(ModularTest, WhatIsDiscardedBeforeItsHandlerBeginsALoopStaysUntilTheHandlerIsBack) {
    QPointer<QWidget> menu = new QMenu;
    Modular::discard(menu);
    bool dentro = false;
    QTimer::singleShot(0, &host, [&] {
        dentro = true;
        flushDeletes();
        EXPECT_FALSE(menu.isNull()) << "freed inside a loop its handler began";
    });
    Modular::pause(100);
    ASSERT_TRUE(dentro);
    EXPECT_FALSE(menu.isNull());
    // A second loop of the same handler holds it again.
    QTimer::singleShot(0, &host, [&] { flushDeletes(); });
    Modular::pause(50);
    EXPECT_FALSE(menu.isNull());
    flushDeletes();
    EXPECT_TRUE(menu.isNull());
}

// Dropped from another thread while a loop begun after its page runs, a
// widget is held as one dropped on the screen's thread: a deleteLater from
// there would be carried out inside that loop, under the handler waiting in it.
TEST_F(ModularTest, WhatAnotherThreadDiscardsIsHeldAsIfDiscardedOnTheScreensThread) {
    Modular::setNavigator(nav.get());
    QPointer<QWidget> linha = new QLabel("linha", nav->currentPage());
    linha->show();
    bool dentro = false;
    QTimer::singleShot(0, &host, [&] {
        dentro = true;
        QObject *solta = linha.data();
        std::thread([solta] { Modular::discard(solta); }).join();
        QCoreApplication::sendPostedEvents();  // what the thread handed over
        flushDeletes();
        ASSERT_FALSE(linha.isNull()) << "a handler beneath the loop may hold it";
        EXPECT_FALSE(linha->isVisible());
        EXPECT_EQ(linha->parent(), nullptr) << "out of its page at once";
    });
    Modular::pause(100);
    ASSERT_TRUE(dentro);
    EXPECT_FALSE(linha.isNull()) << "freed back in the loop below, after the handler";
    flushDeletes();
    EXPECT_TRUE(linha.isNull());
    // With no loop running it goes as soon as the screen's thread takes it.
    QPointer<QWidget> outra = new QLabel("outra", nav->currentPage());
    QObject *solta = outra.data();
    std::thread([solta] { Modular::discard(solta); }).join();
    QCoreApplication::sendPostedEvents();
    flushDeletes();
    EXPECT_TRUE(outra.isNull());
    Modular::setNavigator(nullptr);
}

// In place of Qt::WA_DeleteOnClose: a menu or a dialog closed while a loop
// begun after its page runs stays until that loop has ended, then goes.
TEST_F(ModularTest, AWidgetDiscardedOnCloseGoesOnceTheLoopsBegunAfterItHaveEnded) {
    Modular::setNavigator(nav.get());
    QWidget *pagina = nav->currentPage();
    QPointer<QMenu> menu = new QMenu(pagina);
    menu->addAction("um");
    Modular::discardOnClose(menu);
    QPointer<QDialog> dialogo = new QDialog(pagina);
    Modular::discardOnClose(dialogo);
    QPointer<QWidget> janela = new QWidget(pagina, Qt::Window);
    Modular::discardOnClose(janela);
    bool dentro = false;
    QTimer::singleShot(0, &host, [&] {
        dentro = true;
        menu->popup(QPoint(10, 10));
        menu->close();
        dialogo->open();
        dialogo->accept();
        janela->show();
        janela->close();
        flushDeletes();
        EXPECT_FALSE(menu.isNull());
        EXPECT_FALSE(dialogo.isNull());
        EXPECT_FALSE(janela.isNull());
    });
    Modular::pause(100);
    ASSERT_TRUE(dentro);
    flushDeletes();
    EXPECT_TRUE(menu.isNull());
    EXPECT_TRUE(dialogo.isNull());
    EXPECT_TRUE(janela.isNull());
    // A window that refused its close, hidden later, is not taken for closed.
    struct Recusa : QWidget {
        void closeEvent(QCloseEvent *e) override { e->ignore(); }
    };
    QPointer<QWidget> teimosa = new Recusa;
    Modular::discardOnClose(teimosa);
    teimosa->show();
    teimosa->close();
    QCoreApplication::sendPostedEvents();
    teimosa->hide();
    flushDeletes();
    ASSERT_FALSE(teimosa.isNull());
    delete teimosa.data();
    Modular::setNavigator(nullptr);
}

// A relative path resolves inside the module whose table holds the page on
// top, however that page's own path was written.
TEST_F(ModularTest, RelativePathsResolveInsideTheModuleOfThePageOnTop) {
    struct Case {
        const char *opened;
        bool thenPageOutsideTable;
        const char *pushed;
        const char *lands;
    };
    const Case cases[] = {
        {"/cliente/", false, "./adicionar", "/cliente/adicionar"},
        {"/cliente", false, "./adicionar", "/cliente/adicionar"},
        {"/cliente", false, "adicionar", "/cliente/adicionar"},
        {"/cliente?aba=2", false, "./adicionar", "/cliente/adicionar"},
        {"/cliente/admin", false, "./adicionar", "/cliente/adicionar"},
        {"/produto/grupo", false, "./adicionar", "/produto/grupo/adicionar"},
        {"/produto/grupo/adicionar", false, "./admin", "/produto/grupo/admin"},
        {"/produto/grupo", true, "./adicionar", "/produto/grupo/adicionar"},
        {"/produto/buscar", false, "./grupo/", "/produto/grupo/"},
        {"/produto", false, "./buscar", "/produto/buscar"},
        {"/erro", false, "./erro", "/erro"},  // a page of the module mounted at "/"
        {"/produto", false, "/cliente/", "/cliente/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.opened) + " then " + c.pushed);
        nav->navigate("/");
        ASSERT_TRUE(nav->push(c.opened));
        if (c.thenPageOutsideTable) nav->pushPage(new QLabel("fora da tabela"), "recorte");
        EXPECT_EQ(nav->absolutePath(c.pushed).toStdString(), c.lands);
        QString landed;
        try {
            nav->push(c.pushed);
            landed = nav->currentPath();
        } catch (const RouteNotFoundException &e) {
            landed = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(landed.toStdString(), c.lands);
    }
}

TEST_F(ModularTest, AnonymousPagesAndPageBuilderErrors) {
    nav->push("/produto/");
    auto *page = new QLabel("sem nome");
    nav->pushPage(page);
    EXPECT_EQ(nav->currentPath(), "");
    EXPECT_EQ(nav->currentPage(), page);
    // Relative paths go against the last named route.
    EXPECT_EQ(nav->absolutePath("./buscar"), "/produto/buscar");
    EXPECT_EQ(nav->absolutePath("buscar"), "/produto/buscar");
    // A page that fails to build leaves the stack as it was and its module stopped.
    EXPECT_THROW(nav->push("/cliente/falha"), std::runtime_error);
    EXPECT_EQ(nav->currentPage(), page);
    EXPECT_FALSE(Modular::injector().isStarted<ClienteModule>());
}

namespace {
int g_flakyCalls = 0;
struct Flaky {};
struct CycleA {};
struct CycleB {};
struct LoneModule : Module {
    void binds(Binds &b) override {
        b.lazySingleton<Flaky>([](Injector &) {
            if (++g_flakyCalls == 1) throw std::runtime_error("primeira falha");
            return std::make_shared<Flaky>();
        });
        b.lazySingleton<CycleA>([](Injector &i) { i.get<CycleB>(); return std::make_shared<CycleA>(); });
        b.lazySingleton<CycleB>([](Injector &i) { i.get<CycleA>(); return std::make_shared<CycleB>(); });
        b.lazySingleton<ClientesController>();
    }
};
// A record without a default constructor, as some of the program's are.
struct Registro {
    explicit Registro(QString n) : nome(std::move(n)) {}
    QString nome;
};

// A route's record, handed over as itself or as an optional one, reads the
// same; nothing, an empty optional or another type read as none.
TEST(RouteData, ARecordReadsTheSameAsItselfOrAsAnOptional) {
    struct Caso {
        const char *nome;
        QVariant dados;
        std::optional<QString> lido;
    };
    const Caso casos[] = {
        {"the record", QVariant::fromValue(Registro(QStringLiteral("Maria"))), QStringLiteral("Maria")},
        {"an optional record", QVariant::fromValue(std::optional<Registro>(Registro(QStringLiteral("Maria")))), QStringLiteral("Maria")},
        {"an empty optional", QVariant::fromValue(std::optional<Registro>()), std::nullopt},
        {"no data", QVariant(), std::nullopt},
        {"another type", QVariant(QStringLiteral("Maria")), std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = routeData<Registro>(c.dados);
        EXPECT_EQ(r ? std::optional(r->nome) : std::nullopt, c.lido);
    }
    EXPECT_EQ(routeData<QString>(QVariant(QStringLiteral("id"))), QStringLiteral("id"));
    EXPECT_EQ(routeData<QString>(QVariant::fromValue(std::optional<QString>(QStringLiteral("id")))), QStringLiteral("id"));
}

}  // namespace

TEST(Injector, FailedFactoryCachesNothingCyclesAreReportedAndReleaseDisposes) {
    Injector injector;
    injector.start(std::make_shared<LoneModule>());
    EXPECT_THROW(injector.get<Flaky>(), std::runtime_error);
    EXPECT_FALSE(injector.isCached<Flaky>());
    auto flaky = injector.get<Flaky>();
    EXPECT_EQ(injector.get<Flaky>(), flaky);
    EXPECT_EQ(g_flakyCalls, 2);
    EXPECT_THROW(injector.get<CycleA>(), BindCycleException);

    g_disposed = 0;
    auto first = injector.get<ClientesController>();
    EXPECT_TRUE(injector.dispose<ClientesController>());
    EXPECT_EQ(g_disposed, 1);
    EXPECT_FALSE(injector.dispose<ClientesController>());
    EXPECT_NE(injector.get<ClientesController>(), first);
    injector.stopAll();  // module end disposes what it still holds
    EXPECT_EQ(g_disposed, 2);
}

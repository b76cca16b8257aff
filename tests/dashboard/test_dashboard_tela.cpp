// The dashboard page on screen: tiles by role and width, the "Caixa" rule,
// the tap guard, the sync status, the module mounted through a navigator and
// screenshots for admin and caixa, wide and narrow.
#include "app/modules/administrativo/base_centralizada/components/status_sincronizacao_cloud.h"
#include "app/modules/dashboard/dashboard_module.h"
#include "app/modules/dashboard/services/dashboard_service.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/components/widgets/app_icons.h"
#include "platform/modular/modular.h"
#include "tests/dashboard/dashboard_fixture.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Fixed figures in place of the database, so the page looks the same in each run. The stock count
// of 5 is also the mark by which the reload test knows that a new load has run.
std::shared_ptr<ServicoFixo> servicoDaTela() {
    auto s = std::make_shared<ServicoFixo>();
    s->vendas = 12;
    s->valor = 1530.4;
    s->estoque = 5;
    s->notas = 2;
    return s;
}

// Fixture for the whole page on screen. A test sets the fakes first, then calls abrir, which
// creates the app controller if there is none, logs the operator in, builds the page over fixed
// figures and waits for the first load. After that tiles and clicarTile work on the visible grid,
// and reg keeps the routes, errors and dialogs that the page asked for.
class TelaDashboard : public ::testing::Test, public DashboardFixture {
protected:
    // Builds nothing on purpose: the role, the width and the tables setting differ by test and
    // have to be in place before the page is created.
    void SetUp() override {}
    // The page for an operator role (none: nobody logged in), started and loaded.
    DashboardPage *abrir(std::optional<EnumFuncaoOperador> funcao, int largura, int altura = 700) {
        // An app controller made by the test is kept, together with the settings it has already
        // loaded. It also keeps its operator, so a test that changes roles must reset app first.
        if (!app) app = criarApp();
        if (funcao) {
            OperadorDto o = operadorCom(*funcao);
            o.nome = funcao == EnumFuncaoOperador::admin ? QStringLiteral("Ana Admin") : QStringLiteral("Carlos Caixa");
            // The operator is put in the fake list of operators as well as logged in, so both
            // sources agree.
            fx.operadores->all = {o};
            app->setOperador(o);
        }
        auto *page = criarPagina(servicoDaTela());
        manager->resize(largura, altura);
        manager->show();
        page->iniciar();
        // An idle loading flag does not by itself show that the start has run, so the wait also
        // asks for the hide setting, which the start fills in.
        ui_teste::waitFor([&] { return !controllers.controller->loading.value() && controllers.controller->hideValoresDashboard.value(); });
        // Lets pending layout and paint events run before positions or pixels are read.
        QTest::qWait(20);
        return page;
    }
    // Gives the keys in the grid's own order, so tests can compare order as well as presence. Only
    // entries with a widget directly under the grid are listed, since itens() also holds entries
    // not shown to the current role. Without a grid the list is empty.
    QStringList tiles() {
        QStringList r;
        auto *grid = manager->findChild<GridModulos *>();
        if (!grid) return r;
        for (const auto &item : grid->itens())
            if (auto *w = grid->findChild<QWidget *>(item.key); w && w->parent() == grid) r << item.key;
        return r;
    }
    void clicarTile(const QString &key) {
        auto *card = manager->findChild<QPushButton *>(key + QStringLiteral("Card"));
        // Leaves only this helper, not the calling test; the key in the message tells which tile
        // was missing.
        ASSERT_TRUE(card) << key.toStdString();
        card->click();
    }
};

}  // namespace

TEST_F(TelaDashboard, TilesPerRowAndSpacing) {
    struct Caso {
        int largura, porLinha, espaco;
    };
    // The numbers fit tiles 80 wide with the rest shared between them: 768 holds 9 (720), leaving
    // 48 for 8 gaps of 6; 500 holds 6 (480), leaving 20 for 5 gaps of 4; 160 holds 2 exactly.
    // Below that there is one per row, even at 40, where not even one fits.
    for (const Caso &c : {Caso{768, 9, 6}, Caso{500, 6, 4}, Caso{160, 2, 0}, Caso{150, 1, 0}, Caso{40, 1, 0}}) {
        const auto l = LayoutModulos::para(c.largura);
        EXPECT_EQ(l.porLinha, c.porLinha) << c.largura;
        EXPECT_EQ(l.espaco, c.espaco) << c.largura;
    }
    ConfigMesasComandasDto ligadas;
    ligadas.habilitado = true;
    mesas->record = ligadas;
    // Created before abrir so that the tables setting is already loaded when the page is built;
    // without it the tables tile is missing and there would be seven tiles, not eight.
    app = criarApp();
    app->carregarConfigMesasComandas();
    abrir(std::nullopt, 1000);
    auto *grid = manager->findChild<GridModulos *>();
    ASSERT_TRUE(grid);
    ASSERT_EQ(tiles().size(), 8);
    // Positions are relative to the grid, so the first column is at x = 0 whatever surrounds the
    // grid on the page.
    auto pos = [&](const char *key) { return grid->findChild<QWidget *>(QString::fromLatin1(key))->geometry().topLeft(); };
    // The grid is resized directly, with the height it asks for at that width, so the window's
    // margins do not enter the numbers.
    grid->resize(768, grid->heightForWidth(768));
    EXPECT_EQ(pos("BtnConfig").y(), pos("BtnCaixa").y());  // eight in one row
    // Second column: one tile of 80 and a gap of 6.
    EXPECT_EQ(pos("BtnMesasComandas").x(), 86);
    grid->resize(500, grid->heightForWidth(500));
    // The same tile is now at 80 + 4, as the gap shrinks with the width.
    EXPECT_EQ(pos("BtnMesasComandas").x(), 84);
    EXPECT_GT(pos("BtnRelatorios").y(), pos("BtnCaixa").y());  // the seventh starts a second row
    EXPECT_EQ(pos("BtnRelatorios").x(), 0);
    // Clientes is the sixth tile, the last that fits on the first row at this width.
    EXPECT_EQ(pos("BtnClientes").y(), pos("BtnCaixa").y());
    grid->resize(150, grid->heightForWidth(150));
    // With one tile per row the third tile is back at the left edge, below the first.
    EXPECT_EQ(pos("BtnDelivery").x(), 0);
    EXPECT_GT(pos("BtnDelivery").y(), pos("BtnCaixa").y());
}

// With nobody logged in the page behaves as for an admin. A caixa loses stock, products, reports
// and settings, and an atendente also loses the till and delivery.
TEST_F(TelaDashboard, TilesByRole) {
    ConfigMesasComandasDto mesasLigadas;
    mesasLigadas.habilitado = true;
    mesas->record = mesasLigadas;
    struct Caso {
        std::optional<EnumFuncaoOperador> funcao;
        QStringList esperados;
    };
    const QStringList todos{"BtnCaixa", "BtnMesasComandas", "BtnDelivery", "BtnEstoque", "BtnProdutos", "BtnClientes", "BtnRelatorios", "BtnConfig"};
    const Caso casos[] = {
        {std::nullopt, todos},
        {EnumFuncaoOperador::admin, todos},
        {EnumFuncaoOperador::caixa, {"BtnCaixa", "BtnMesasComandas", "BtnDelivery", "BtnClientes"}},
        {EnumFuncaoOperador::atendente, {"BtnMesasComandas", "BtnClientes"}},
    };
    for (const Caso &c : casos) {
        // A new app controller for each case: abrir would otherwise keep the old one, with the
        // operator of the case before.
        app.reset();
        app = criarApp();
        app->carregarConfigMesasComandas();
        abrir(c.funcao, 1000);
        // Compares the lists whole, so a tile too many, one missing or one out of order fails
        // alike.
        EXPECT_EQ(tiles(), c.esperados);
        const bool admin = !c.funcao || c.funcao == EnumFuncaoOperador::admin;
        // The cards and the alerts panel are not created at all for the other roles, whereas the
        // hide icon and the operator strip exist for each role and are only hidden.
        EXPECT_EQ(manager->findChild<DashboardCards *>() != nullptr, admin);
        EXPECT_EQ(manager->findChild<DashboardAlertas *>() != nullptr, admin);
        EXPECT_EQ(!manager->findChild<QToolButton *>(QStringLiteral("HideValoresIcon"))->isHidden(), admin);
        // The strip depends on somebody being logged in and not on the role: an admin sees it, a
        // page without an operator does not.
        EXPECT_EQ(!manager->findChild<QWidget *>(QStringLiteral("faixaOperador"))->isHidden(), c.funcao.has_value());
    }
    // Tables service of tabs: "Comandas"; disabled: no tile for anybody.
    mesasLigadas.tipoAtendimento = EnumTipoAtendimentoConfig::comandas;
    mesas->record = mesasLigadas;
    app->carregarConfigMesasComandas();
    // The page stays open: the app controller reads the setting again first, then the dashboard's
    // controller, and the grid changes in place.
    controllers.controller->loadConfigMesasComandas();
    auto itens = manager->findChild<GridModulos *>()->itens();
    // The open page is the atendente's, where the tables tile is the first one shown, yet its
    // entry has index 1: the list keeps the entries of hidden tiles too.
    EXPECT_EQ(itens[1].label, QStringLiteral("Comandas"));
    // No record at all has the same effect as the service being disabled.
    mesas->record.reset();
    app->carregarConfigMesasComandas();
    controllers.controller->loadConfigMesasComandas();
    EXPECT_FALSE(tiles().contains(QStringLiteral("BtnMesasComandas")));
}

TEST_F(TelaDashboard, EachTileShowsItsIconInTheSecondaryColour) {
    ConfigMesasComandasDto ligadas;
    ligadas.habilitado = true;
    struct Caso {
        const char *key;
        AppIcon icone;
    };
    // Takes app by reference, so each call reads the colour from the app controller that is
    // current at that moment.
    auto conferir = [&](std::initializer_list<Caso> casos) {
        // The customisation's secondary colour (teal when it names none).
        const uint32_t argb = app->customizacaoApp.value().secondaryColor;
        // A colour of 0 means that the customisation names none, and the default teal is expected.
        const QColor secundaria = argb ? QColor::fromRgba(argb) : QColor(0x00, 0x89, 0x7b);
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.key);
            auto *card = manager->findChild<QPushButton *>(QString::fromLatin1(c.key) + QStringLiteral("Card"));
            ASSERT_TRUE(card);
            EXPECT_TRUE(card->text().isEmpty()) << "no letter on the card";
            EXPECT_EQ(card->iconSize(), QSize(26, 26));
            // Compares pixels with the same glyph drawn at the same size and colour, so a wrong
            // icon fails as well as a wrong colour.
            EXPECT_EQ(card->icon().pixmap(26).toImage(), app_icons::pixmap(c.icone, 26, secundaria).toImage());
            // On screen: the middle of the white card carries the glyph's colour.
            const QImage tela = card->grab().toImage();
            // Counts the pixels of exactly the secondary colour in a square of 33 by 33 at the
            // middle. The smooth edges of a glyph blend with the white and do not match, so just
            // over 20 is enough to prove it was drawn.
            int tinta = 0;
            for (int y = 16; y < 49; ++y)
                for (int x = 16; x < 49; ++x) tinta += QColor(tela.pixel(x, y)) == secundaria;
            EXPECT_GT(tinta, 20);
        }
    };
    // Only the tables tile changes its icon with the type of service, so it alone is checked for
    // both types, each on a newly opened page.
    for (auto tipo : {EnumTipoAtendimentoConfig::mesas, EnumTipoAtendimentoConfig::comandas}) {
        ligadas.tipoAtendimento = tipo;
        mesas->record = ligadas;
        app.reset();
        app = criarApp();
        app->carregarConfigMesasComandas();
        abrir(std::nullopt, 1000);
        conferir({{"BtnMesasComandas",
                   tipo == EnumTipoAtendimentoConfig::mesas ? AppIcon::tableRestaurant : AppIcon::receiptLong}});
    }
    // The other seven icons do not depend on the service and are checked once, on the page left
    // open by the last round.
    conferir({{"BtnCaixa", AppIcon::shoppingBasket},
              {"BtnDelivery", AppIcon::deliveryDining},
              {"BtnEstoque", AppIcon::inventory},
              {"BtnProdutos", AppIcon::widgets},
              {"BtnClientes", AppIcon::people},
              {"BtnRelatorios", AppIcon::insertChart},
              {"BtnConfig", AppIcon::settings}});
}

TEST_F(TelaDashboard, CaixaOpensTheCounterUnder30DaysOfContingency) {
    abrir(std::nullopt, 1000);
    app->setModoOffline(true);
    NfeConfigDto n;
    // One day inside the limit: 29 days still open the counter, 30 no longer do.
    n.dataHoraEntradaEmContingencia = fx.agora.addDays(-29);
    nfe->record = n;
    QTest::qWait(450);
    clicarTile(QStringLiteral("BtnCaixa"));
    EXPECT_EQ(reg.rotas, QStringList{QStringLiteral("/pdv/")});
    n.dataHoraEntradaEmContingencia = fx.agora.addDays(-30);
    // The page is not opened again: the contingency date is read at the tap, so changing the
    // record is enough.
    nfe->record = n;
    QTest::qWait(450);
    reg.contingencias.clear();  // the start-up check's own dialog
    clicarTile(QStringLiteral("BtnCaixa"));
    // Still the one route from the first tap: the refused tap opens nothing and shows the dialog
    // instead.
    EXPECT_EQ(reg.rotas.size(), 1);
    // The number in the message is the count of days worked out from the record, here exactly 30.
    EXPECT_EQ(reg.contingencias,
              QStringList{QStringLiteral("A emissão da NFC-e está em contingência offline a 30 dias.\nPara utilizar o Caixa "
                                         "desabilite a contingência offline.")});
}

TEST_F(TelaDashboard, TwoTapsWithin400msOpenOnceAndClosingReloads) {
    abrir(std::nullopt, 1000);
    // Starts outside the 400 ms window of any earlier tap, so that the first click below is sure
    // to count.
    QTest::qWait(450);
    clicarTile(QStringLiteral("BtnProdutos"));
    clicarTile(QStringLiteral("BtnProdutos"));
    EXPECT_EQ(reg.rotas, QStringList{QStringLiteral("/produto/")});
    // Spoils the loaded value on purpose: only a new load can bring back the 5 of the fixed
    // service.
    controllers.alertas->qtdEstoqueMinimo = 0;
    // Runs the callback kept for the last route opened, which stands for the user closing that
    // screen. The reload it starts is awaited below.
    reg.fecharRotas.back()();
    EXPECT_TRUE(ui_teste::waitFor([&] { return controllers.alertas->qtdEstoqueMinimo.value() == 5; }));
}

TEST_F(TelaDashboard, SyncStatusWhileSyncIsOff) {
    abrir(EnumFuncaoOperador::caixa, 1000);
    auto *card = manager->findChild<QWidget *>(QStringLiteral("StatusSincronizacaoCloudCard"));
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->isHidden());
    // The click works for a caixa too, but ends in an error message and opens no route.
    manager->findChild<QToolButton *>(QStringLiteral("StatusSincronizacaoCloudIcon"))->click();
    EXPECT_EQ(reg.erros, QStringList{QStringLiteral("Apenas usuários administradores podem acessar o menu de sincronização.")});
    manager->findChild<QToolButton *>(QStringLiteral("fecharStatusSincronizacao"))->click();
    EXPECT_TRUE(card->isHidden());
    // Closing the card is also saved in the configuration, not just applied to the widget.
    EXPECT_TRUE(configApp().hideSincronizacaoDesabilitada);

    app->setOperador(std::nullopt);  // the page follows the operator without leaving
    EXPECT_TRUE(manager->findChild<QWidget *>(QStringLiteral("faixaOperador"))->isHidden());
    manager->findChild<QToolButton *>(QStringLiteral("StatusSincronizacaoCloudIcon"))->click();
    // The same icon now opens the sync settings, since nobody logged in counts as allowed. The
    // single route also proves that the caixa's click had opened none.
    EXPECT_EQ(reg.rotas, QStringList{QStringLiteral("/base_centralizada/")});
}

// Walks one open page through the statuses and checks that icon, card, subtitle and click follow
// each of them without a reload. The base is set as active first, with a last sync time that the
// subtitles of the idle statuses must show.
TEST_F(TelaDashboard, TheSyncIconAndCardFollowEachStatus) {
    abrir(EnumFuncaoOperador::admin, 1100);
    BaseCentralizadaDto dto;
    dto.ativada = true;
    dto.idDispositivo = QStringLiteral("disp-1");
    dto.dataUltimaSincronizacao = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    app->setBaseCentralizada(dto);
    struct Caso {
        EnumStatusCloud status;
        bool cartao;
        QString subtitulo;
        bool abreStatus;  // else the sync settings open
    };
    using S = EnumStatusCloud;
    // The card shows only when there is something to act on, an error or sync being off. While
    // data moves, the subtitle names the step in place of the last sync time.
    for (const Caso &c : {Caso{S::sincronizado, false, "Última sinc.: 05/03/2024 14:07", true},
                          Caso{S::erro, true, "Última sinc.: 05/03/2024 14:07", true},
                          Caso{S::sincronizandoEnviandoDados, false, "Enviando dados", true},
                          Caso{S::sincronizandoBaixandoDados, false, "Baixando dados", true},
                          Caso{S::desabilitado, true, "", false}}) {
        SCOPED_TRACE(nomeStatusCloud(c.status).toStdString());
        // Sync being off is more than a status: it is reached by the call that sets all the
        // attributes of a disabled sync, the others by the status alone.
        if (c.status == S::desabilitado) app->baseCentralizada.setAtributosSincronizacaoDesativada();
        else app->baseCentralizada.setStatus(c.status);
        // Set for the error case only and cleared for the others, so no message is carried into
        // the next round. The subtitle of the error case is still the last sync time, not this
        // message.
        app->baseCentralizada.setMensagemErro(c.status == S::erro ? std::optional<QString>("Erro ao enviar dados") : std::nullopt);
        // Gives the widgets time to take over the new status before they are read.
        QTest::qWait(30);
        const Guardado icone = manager->findChild<StatusSincronizacaoCloudIcon *>(QStringLiteral("StatusSincronizacaoCloudIcon"));
        ASSERT_TRUE(icone);
        EXPECT_EQ(icone->status(), c.status);
        // The animated icon exists only during the two sending and downloading statuses and must
        // be gone again in the next round.
        EXPECT_EQ(icone->findChild<StatusSincronizandoCloudAnimationIcon *>() != nullptr, statusCloudSincronizando(c.status));
        const Guardado cartao = manager->findChild<StatusSincronizacaoCloudCard *>(QStringLiteral("StatusSincronizacaoCloudCard"));
        ASSERT_TRUE(cartao);
        EXPECT_EQ(!cartao->isHidden(), c.cartao);
        EXPECT_EQ(cartao->status(), c.status);
        EXPECT_EQ(cartao->findChild<QLabel *>(QStringLiteral("subtituloStatusSincronizacao"))->text(), c.subtitulo);
        salvarTela(manager, QStringLiteral("dashboard_sinc_") + nomeStatusCloud(c.status));
        // The counters add up over the rounds, so each round compares differences from here and
        // not totals.
        const int antes = reg.statusSincronizacao;
        const int rotas = static_cast<int>(reg.rotas.size());
        // The widget and the button inside it have the same object name; the type given to
        // findChild tells them apart.
        QToolButton *botao = icone->findChild<QToolButton *>(QStringLiteral("StatusSincronizacaoCloudIcon"));
        ASSERT_TRUE(botao);
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_EQ(reg.statusSincronizacao - antes, c.abreStatus ? 1 : 0);
        EXPECT_EQ(static_cast<int>(reg.rotas.size()) - rotas, c.abreStatus ? 0 : 1);
        if (c.cartao) {
            QTest::mouseClick(cartao, Qt::LeftButton, {}, QPoint(40, cartao->height() / 2));
            // The second opening, from the card, comes right after the one from the icon, and both
            // count: 2 for the error case. With sync off neither opens the status, so the
            // difference stays 0.
            EXPECT_EQ(reg.statusSincronizacao - antes, c.abreStatus ? 2 : 0);
        }
    }
}

TEST_F(TelaDashboard, Screenshots) {
    // The account is enabled with a balance so that the admin's pictures show all the cards.
    contaDigital->record = ContaDigitalConfigDto{};
    contaDigital->record->habilitado = true;
    contaDigital->record->token = QStringLiteral("t");
    receber->setValores({250});
    struct Caso {
        std::optional<EnumFuncaoOperador> funcao;
        int largura, altura;
        const char *nome;
    };
    for (const Caso &c : {Caso{EnumFuncaoOperador::admin, 1100, 800, "dashboard_admin_largo"},
                          Caso{EnumFuncaoOperador::admin, 480, 800, "dashboard_admin_estreito"},
                          Caso{EnumFuncaoOperador::caixa, 1100, 700, "dashboard_caixa_largo"},
                          Caso{EnumFuncaoOperador::caixa, 480, 700, "dashboard_caixa_estreito"}}) {
        // Starts each picture without the operator of the one before, since abrir keeps an
        // existing app controller.
        app.reset();
        app = criarApp();
        abrir(c.funcao, c.largura, c.altura);
        // The result is not checked, so a balance that does not arrive costs only the waiting time
        // and the picture is taken all the same.
        ui_teste::waitFor([&] { return controllers.contaDigitalCard->saldoStore.value() != nullptr; });
        QTest::qWait(50);
        const QImage tela = screenshot::save(manager, caminhoTela(QString::fromLatin1(c.nome)));
        // The word stands on a tile that both roles have, so one check serves the four pictures.
        EXPECT_TRUE(screenshot::textDrawn(manager, tela, QStringLiteral("Caixa"))) << c.nome;
    }
}

// ---- the module itself, mounted at "/dashboard" -----------------------------------

namespace {

struct Rotulo : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.child("/", [](const modular::RouteArgs &a) {
            auto *l = new QLabel(a.path);
            l->setObjectName(QStringLiteral("stub"));
            return l;
        });
    }
};

// Root module for the test. It binds the fixture's fakes under the interfaces by which the
// dashboard's module asks for them, the first type being the concrete class and the second the
// interface. Only the product repository is the real one, made when first needed.
struct Raiz : modular::Module {
    // Not owned: the fixture has to outlive this module, and its app must exist before binds runs,
    // because the pointers are read there.
    DashboardFixture *f;
    explicit Raiz(DashboardFixture *fixture) : f(fixture) {}
    void binds(modular::Binds &b) override {
        b.instance<AppController>(f->app);
        b.instance<FakeDadosEmpresa, IDadosEmpresaService>(f->fx.empresa);
        b.instance<NfeConfigComFalha, INfeConfigService>(f->nfe);
        b.instance<FakeFiscal, IConfiguracaoFiscalService>(f->fiscal);
        b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
        b.instance<FakeTransacoes, ITransacaoPendenteService>(f->transacoes);
        b.instance<FakeContasReceber, IContasReceberService>(f->receber);
    }
    void routes(modular::RouteTable &r) override {
        r.module("/dashboard", std::make_shared<DashboardModule>());
        // Only this destination is mounted beside the dashboard. The stock route is left out, and
        // the test uses that to provoke the router's error.
        r.module("/produto", std::make_shared<Rotulo>());
    }
};

}  // namespace

TEST_F(TelaDashboard, TheModuleMountsThePageAndReloadsOnReturn) {
    app = criarApp();
    // Declared outside the block so that it is destroyed after the navigator, which works on it
    // through a pointer.
    QStackedWidget host;
    {
        modular::ModularApp modularApp(std::make_shared<Raiz>(this));
        modular::Navigator nav(&host, modularApp.root(), modular::Modular::injector());
        host.resize(1000, 700);
        host.show();
        nav.navigate(QStringLiteral("/dashboard/"));
        const Guardado m = qobject_cast<DashboardManager *>(nav.currentPage());
        ASSERT_TRUE(m);
        const Guardado page = qobject_cast<DashboardPage *>(m->page());
        // Here the module starts the page and not the test, so iniciado is awaited as well before
        // the other two conditions.
        ASSERT_TRUE(ui_teste::waitFor([&] { return page->iniciado() && !m->controller().loading.value() &&
                                                   m->controller().hideValoresDashboard.value(); }));
        int cargas = 0;
        // Adds 1 when loading becomes true and 0 when it becomes false, so cargas is the number of
        // loads begun. The notifier must stay in a variable: it stops listening when it is
        // destroyed.
        QPropertyNotifier contador = m->controller().loading.addNotifier([&] { cargas += m->controller().loading.value(); });
        QTest::qWait(450);
        m->findChild<QPushButton *>(QStringLiteral("BtnProdutosCard"))->click();
        EXPECT_EQ(nav.currentPath(), QStringLiteral("/produto/"));
        // Leaving the dashboard does not load anything; the reload belongs to the return.
        EXPECT_EQ(cargas, 0);
        nav.popPage(nav.currentPage());
        EXPECT_EQ(nav.currentPath(), QStringLiteral("/dashboard/"));
        // Exactly one load for one return, and it has to finish before the next click.
        EXPECT_TRUE(ui_teste::waitFor([&] { return cargas == 1 && !m->controller().loading.value(); }));
        // A route not mounted yet: the router's error in the error dialog.
        QTest::qWait(450);
        m->findChild<QPushButton *>(QStringLiteral("BtnEstoqueCard"))->click();
        // An assertion that stops the test, because front() below needs the list to have an entry.
        ASSERT_EQ(reg.erros.size(), 1);
        EXPECT_TRUE(reg.erros.front().contains(QStringLiteral("Rota não encontrada")));
        // Stays until the page's delayed checks have run, with 50 ms to spare, while the navigator
        // and the injected services still exist; the end of the block destroys them.
        QTest::qWait(DashboardPage::kAtrasoVerificacoes + 50);
    }
}

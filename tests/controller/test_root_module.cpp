/*
 * Runs the program's own module tree, window and navigator, and checks that its bindings, pages
 * and shared hooks work together. Most tests create a Root, then take services from the injector
 * or push paths and look at the page, the error dialogs or a screenshot. The injector, the error
 * beeper, the RemoteContext hooks and the database connection are reached through static calls, so
 * the order of setup and cleanup matters. The tests without a Root build an AppController over
 * fixture services, with the real configuration service on a database file in a scoped directory.
 */
#include "app/modules/estoque/submodules/entrada/factories/entrada_factory.h"
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/config_dispositivo/config_dispositivo_module.h"
#include "app/modules/administrativo/config_dispositivo/repositories/config_dispositivo_repository.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/conta_pagar_receber/services/fontes_externas.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/controller/sinc_services_list.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/restart_app_utils.h"
#include "platform/modular/modular.h"
#include "app/modules/pdv/submodules/fechamento_caixa/pages/conferencia_fechamento_caixa_page.h"
#include "app/modules/pdv/submodules/fechamento_caixa/pages/fechamento_caixa_page.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/modules/pdv/pdv_module.h"
#include "app/modules/pdv/submodules/venda/submodules/taxa/controllers/venda_taxa_servico_controller.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_selecionar.h"
#include "tests/controller/fakes.h"
#include "tests/support/clique_janela.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/venda_linhas.h"
#include "tests/support/root_app.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QDialog>

#include <iostream>
#include <map>

#include <gtest/gtest.h>

namespace {

using root_app::Root;
using root_app::settle;
using root_app::esperarPrimeiraTela;

// Every page path under a module, as the navigator takes it.
void caminhos(const std::shared_ptr<modular::Module> &modulo, const QString &prefixo, QStringList &saida) {
    // Walks the table depth first and records pages only; a module entry just extends the prefix.
    // A module at /a with pages / and /b gives /a/ and /a/b, while a module mounted at / adds
    // nothing to the prefix.
    for (const auto &e : modulo->routeTable().entries()) {
        const QString caminho = prefixo + (e.path == QLatin1String("/") ? QString() : e.path);
        if (e.module) caminhos(e.module, caminho, saida);
        else saida << (e.path == QLatin1String("/") ? caminho + QStringLiteral("/") : caminho);
    }
}

}  // namespace

// Each page the program's root mounts is built, with the controller it takes
// from its modules: a binding that only tests supply fails here.
TEST(RootModule, EveryMountedRouteBuildsItsPageAndItsController) {
    Root root;
    // A silent beeper for the run, since error dialogs may open while the pages are built.
    ErrorDialog::setBeeper([] {});
    root.widget->resize(1000, 700);
    root.widget->show();
    // The first screen has to be there before other pages are pushed on top of it.
    esperarPrimeiraTela(root);
    // Gathers the texts of error dialogs for as long as it lives; the missing bindings are picked
    // out of them after the loop.
    FechaDialogosDeErro erros;
    // Pages that open with a question (the till's opening, a first-use hint)
    // get it closed unanswered, so that each page is built and left.
    QTimer fechaPerguntas;
    // A timer still fires while a modal dialog runs its own event loop, so a question opened
    // inside push can be closed without push having returned.
    fechaPerguntas.setInterval(30);
    QObject::connect(&fechaPerguntas, &QTimer::timeout, [] {
        QWidget *m = QApplication::activeModalWidget();
        // Error dialogs are left to the object above, which has to record their text. Closing them
        // here could lose a failure.
        if (!m || QLatin1String(m->metaObject()->className()) == QLatin1String("ErrorDialog")) return;
        // An empty QVariant is the result of a question closed without an answer. Other dialogs
        // are rejected, which is how Qt reports a cancel.
        if (auto *d = qobject_cast<DefaultDialog *>(m)) d->closeWith(QVariant());
        else if (auto *q = qobject_cast<QDialog *>(m)) q->reject();
    });
    fechaPerguntas.start();
    QStringList rotas;
    // The paths are read from a second copy of the root's table; the pages
    // open in the program's own.
    caminhos(std::make_shared<AppModule>(), QString(), rotas);
    // If the walk found nothing, the loop below would pass without building a page.
    ASSERT_GT(rotas.size(), 20);
    // What the callers of the pages that need arguments pass them.
    QProperty<QList<VendaTaxaServicoController::TaxaPtr>> taxas;
    ProdutoSelecionarDto selecao;
    selecao.titulo = QStringLiteral("Produtos");
    // Keyed by the full path just as caminhos writes it, trailing slash included; a path without a
    // key is pushed with an empty QVariant. The cost pages can be reached under two prefixes, so
    // each prefix has its own key. taxas goes in by address and must outlive the pages opened in
    // the loop.
    const std::map<QString, QVariant> argumentos{
        {QStringLiteral("/pdv/atualizar"), QVariant::fromValue(VendaStoreFactory::fromDto(std::nullopt))},
        {QStringLiteral("/delivery/visualizar"), QVariant::fromValue(VendaStoreFactory::fromDto(std::nullopt))},
        {QStringLiteral("/pdv/pdv_taxa_servico"), QVariantMap{{QStringLiteral("taxas"), QVariant::fromValue(&taxas)}}},
        {QStringLiteral("/produto/selecionar"), QVariantMap{{QStringLiteral("dto"), QVariant::fromValue(selecao)}}},
        {QStringLiteral("/estoque/entrada/entrada_manual/gerencia_custo/"),
         QVariantMap{{QStringLiteral("entrada"), QVariant::fromValue(EntradaFactory::newStore(EnumTipoEntrada::manual))}}},
        {QStringLiteral("/estoque/nota_fiscal_compra/entrada/entrada_manual/gerencia_custo/"),
         QVariantMap{{QStringLiteral("entrada"), QVariant::fromValue(EntradaFactory::newStore(EnumTipoEntrada::manual))}}},
        {QStringLiteral("/estoque/entrada/entrada_nota_fiscal_compra/gerencia_custo/"),
         QVariantMap{{QStringLiteral("entrada"), QVariant::fromValue(EntradaFactory::newStore(EnumTipoEntrada::notaFiscalCompra))}}},
        {QStringLiteral("/estoque/nota_fiscal_compra/entrada/entrada_nota_fiscal_compra/gerencia_custo/"),
         QVariantMap{{QStringLiteral("entrada"), QVariant::fromValue(EntradaFactory::newStore(EnumTipoEntrada::notaFiscalCompra))}}},
        {QStringLiteral("/estoque/balanco_estoque/selecionar"),
         QVariantMap{{QStringLiteral("dto"), QVariant::fromValue(GrupoSelecionarDto{})},
                     {QStringLiteral("onSave"), QVariant::fromValue(GrupoSelecionarOnSave(
                                                    [](const GruposSelecionar &) { return std::optional<bool>(true); }))}}},
        {QStringLiteral("/operador/recuperar_senha"), QVariant::fromValue(OperadorDto{})},
        {QStringLiteral("/pdv/fechamento_caixa/conferencia_fechamento_caixa"),
         QVariantMap{{QStringLiteral("fechamento_caixa"), QVariant::fromValue(std::make_shared<FechamentoCaixaStore>())},
                     {QStringLiteral("forma_pagamento"), int(EnumFormaPagamento::dinheiro)},
                     {QStringLiteral("nome_dispositivo"), QStringLiteral("Balcão")}}},
    };
    QStringList falhas;
    for (const QString &rota : rotas) {
        if (rota == QLatin1String(AppModule::kTestErrorRoute)) continue;
        // The depth before the push tells how much to pop afterwards: nothing if the push failed,
        // more than one page if the page opened another.
        const auto antes = root.nav().routes().size();
        const auto arg = argumentos.find(rota);
        // A failure is noted and the walk goes on, so one run lists all the paths that throw.
        try {
            root.nav().push(rota, arg == argumentos.end() ? QVariant() : arg->second);
        } catch (const std::exception &e) {
            falhas << rota + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        // One round of events lets work that the page queued while being built run before the page
        // is popped.
        QCoreApplication::processEvents();
        while (root.nav().routes().size() > antes) root.nav().popPage(root.nav().currentPage());
        // Lets the closed page and its modules go before the next path is opened.
        settle();
    }
    // Only a missing binding counts as a failure here; other error dialogs are closed and ignored,
    // as this test is about the wiring.
    for (const QString &e : erros.erros())
        if (e.contains(QLatin1String("Bind não encontrado"))) falhas << e;
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    // The beeper is set on the class, so the silent one would otherwise stay in place after this
    // test.
    ErrorDialog::setBeeper({});
}

// The till's totals in the program: a total above zero, tapped, opens its
// check page.
TEST(RootModule, ATappedTillTotalOpensItsCheck) {
    Root root;
    ErrorDialog::setBeeper([] {});
    FechaDialogosDeErro erros;
    root.widget->resize(1000, 700);
    root.widget->show();
    esperarPrimeiraTela(root);
    // Without a configured device the id falls back to "d". The till and the page must use the
    // same id, or the page would show another device's totals.
    const QString dispositivo = BaseDtoFields::currentDeviceId().value_or(QStringLiteral("d"));
    // The opening amount of 100 is what lifts the cash total above zero. The opening is dated a
    // minute back so that it lies in the past when the page reads it.
    modular::Modular::get<IFechamentoCaixaService>()->abrirCaixa(dispositivo, 100, QDateTime::currentDateTime().addSecs(-60));
    ASSERT_TRUE(root.nav().push(QStringLiteral("/pdv/fechamento_caixa/totais_caixa"),
                                QVariantMap{{QStringLiteral("id_dispositivo"), dispositivo}}));
    const Guardado pagina = qobject_cast<FechamentoCaixaPage *>(root.nav().currentPage());
    ASSERT_TRUE(pagina);
    Guardado<QWidget> dinheiro = nullptr;
    // The totals may appear after the page does, so the widget is looked up again on each try, for
    // up to five seconds, until it exists and is visible.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        dinheiro = pagina->findChild<QWidget *>(QStringLiteral("Total Dinheiro"));
        return dinheiro && dinheiro->isVisible();
    }, 5000));
    // Gives the layout a moment to settle, so that the click lands where the widget finally is.
    QTest::qWait(50);
    clicarNaJanela(dinheiro);
    // The tap is handled through the event loop, so the path is polled. On failure the message
    // shows the path reached and the errors gathered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath() == "/pdv/fechamento_caixa/conferencia_fechamento_caixa"; }, 3000))
        << root.nav().currentPath().toStdString() << " " << erros.erros().join(QLatin1Char('|')).toStdString();
    // The path alone does not prove which page was built, so the class is checked too.
    EXPECT_TRUE(qobject_cast<ConferenciaFechamentoCaixaPage *>(root.nav().currentPage()));
    EXPECT_TRUE(erros.erros().isEmpty()) << erros.erros().join(QLatin1Char('|')).toStdString();
    QTest::qWait(50);
    // Screenshots go to a folder next to the directory of the test binary; mkpath also succeeds
    // when the folder already exists.
    const QString out = QDir(QCoreApplication::applicationDirPath()).filePath("../screenshots");
    QDir().mkpath(out);
    const QImage tela = screenshot::save(root.widget.get(), out + "/conferencia_fechamento_caixa.png");
    EXPECT_TRUE(screenshot::textDrawn(root.widget.get(), tela, QStringLiteral("Dinheiro")));
    EXPECT_TRUE(screenshot::textDrawn(root.widget.get(), tela, QStringLiteral("100,00"))) << "the opening's amount";
    // Two pages were opened, so two are popped: the check page first, then the totals beneath it.
    root.nav().popPage(root.nav().currentPage());
    root.nav().popPage(root.nav().currentPage());
    settle();
    ErrorDialog::setBeeper({});
}

TEST(RootModule, OneInstanceByClassAndInterfaceAndTheEagerState) {
    Root root;
    auto byInterface = modular::Modular::get<IDadosEmpresaService>();
    auto byClass = modular::Modular::get<DadosEmpresaService>();
    // The interface pointer is cast to the class before comparing. Equal addresses mean that both
    // keys lead to one object, not to two of the same kind.
    EXPECT_EQ(dynamic_cast<DadosEmpresaService *>(byInterface.get()), byClass.get());
    EXPECT_EQ(modular::Modular::get<IDadosEmpresaService>(), byInterface);
    // The window and the injector must share one controller, or a login made in the window would
    // not reach code that asks the injector.
    EXPECT_EQ(modular::Modular::get<AppController>(), root.widget->controller());
    EXPECT_NE(modular::Modular::get<SincServicesList>(), nullptr);
    auto produtos = modular::Modular::get<IProdutoService>();
    EXPECT_TRUE(produtos->getAllProdutos().empty());  // built from the bound repository over the real file
    // An interface that the root does not bind raises an exception; the caller does not get a null
    // pointer.
    EXPECT_THROW(modular::Modular::get<ISincService>(), modular::BindNotFoundException);
}

TEST(RootModule, ImportAnswersUntilAStartedFeatureModuleBindsItsOwn) {
    Root root;
    // Outside any feature module: the root's copy of the imported binding.
    auto rootService = modular::Modular::get<IConfigDispositivoService>();
    ASSERT_NE(rootService, nullptr);
    EXPECT_NE(modular::Modular::get<IConfigDispositivoRepository>(), nullptr);

    // Opening the page starts its module, whose own bindings are then found ahead of the root's
    // copy.
    root.nav().push("/configuracao_dispositivo/");
    EXPECT_TRUE(modular::Modular::injector().isStarted<ConfigDispositivoModule>());
    auto featureService = modular::Modular::get<IConfigDispositivoService>();
    EXPECT_NE(featureService, rootService);

    root.nav().popPage(root.nav().currentPage());
    // The module ends only once the popped page is gone, so events must run before isStarted is
    // asked.
    settle();
    EXPECT_FALSE(modular::Modular::injector().isStarted<ConfigDispositivoModule>());
    EXPECT_EQ(modular::Modular::get<IConfigDispositivoService>(), rootService);

    // Entering the module again starts it afresh, with new instances of its own.
    std::weak_ptr<IConfigDispositivoService> firstVisit = featureService;
    // The test's own reference has to go first. If the weak pointer then expires, the injector
    // kept nothing of the ended module.
    featureService.reset();
    EXPECT_TRUE(firstVisit.expired());
    root.nav().push("/configuracao_dispositivo/");
    // Compared with the root's instance, not the first visit's: that object is destroyed and its
    // address could be used again.
    EXPECT_NE(modular::Modular::get<IConfigDispositivoService>(), rootService);
    root.nav().popPage(root.nav().currentPage());
    settle();
}

TEST(RootModule, MountedPathsOpenAndAnUnknownPathIsRefusedInPortuguese) {
    Root root;
    EXPECT_EQ(root.nav().currentPath(), "/");
    for (const char *path : {"/permissoes/", "/configuracao_dispositivo/", "/dispositivo/buscar"}) {
        EXPECT_TRUE(root.nav().push(path)) << path;
        // The path is kept as it was pushed, with or without the trailing slash.
        EXPECT_EQ(root.nav().currentPath(), path);
        root.nav().popPage(root.nav().currentPage());
        settle();
    }
    // A try block in place of EXPECT_THROW, because the message is checked as well; FAIL is
    // reached only if push returns.
    try {
        root.nav().push("/nao_existe/");
        FAIL();
    } catch (const modular::RouteNotFoundException &e) {
        EXPECT_STREQ(e.what(), "Rota não encontrada: /nao_existe/");
    }
    // The refused push must leave the stack as it was, with just the first page.
    EXPECT_EQ(root.nav().routes().size(), 1);
}

TEST(RootModule, DeviceSearchPageScreenshot) {
    Root root;
    root.widget->resize(800, 500);
    root.widget->show();
    esperarPrimeiraTela(root);
    ASSERT_TRUE(root.nav().push("/dispositivo/buscar"));
    // Leaves time for the page to be laid out and painted before the picture is taken.
    QTest::qWait(50);
    const QString out = QDir(QCoreApplication::applicationDirPath()).filePath("../screenshots");
    QDir().mkpath(out);
    const QImage tela = screenshot::save(root.widget.get(), out + "/dispositivo_buscar.png");
    EXPECT_TRUE(screenshot::textDrawn(root.widget.get(), tela, QStringLiteral("Dispositivos")));
}

TEST(RootModule, RestartBuildsNewSingletons) {
    Root root;
    // Weak pointers, so that the test does not itself keep the old objects alive; expired() then
    // means that they were destroyed.
    std::weak_ptr<AppController> first = root.widget->controller();
    std::weak_ptr<IDadosEmpresaService> firstService = modular::Modular::get<IDadosEmpresaService>();
    root.widget->restart();
    // The old tree is released through the event loop, not necessarily inside restart(), hence the
    // wait of up to two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.expired(); }, 2000));
    EXPECT_TRUE(firstService.expired());
    // The injector must answer again after the restart, now from the new tree.
    EXPECT_NE(modular::Modular::get<AppController>(), nullptr);
}

TEST(RootModule, SettingsAreReadFreshAndTheSharedHooksFollowTheState) {
    Root root;
    auto app = root.widget->controller();
    // A fresh database: no company, but the app configuration and cloud rows exist.
    EXPECT_FALSE(app->config.dadosEmpresa().has_value());
    // A copy: changing it has no effect on what is stored until updateConfig is called.
    auto config = app->config.appConfig();
    ASSERT_TRUE(config.has_value());
    ASSERT_TRUE(app->config.baseCentralizada().has_value());
    EXPECT_FALSE(app->config.nfeConfig().has_value());

    config->tokenApi = QStringLiteral("tok-1");
    app->updateConfig(*config);
    EXPECT_EQ(app->config.appConfig()->tokenApi, QString("tok-1"));  // seen by the very next read
    auto &context = RemoteContext::instance();
    // The hook is a callable that may be empty, so it is checked before it is called.
    ASSERT_TRUE(context.tokenApi);
    // Both layers of the optional must be filled for this to match; an empty outer or inner one
    // would differ.
    EXPECT_EQ(context.tokenApi(), std::optional<std::optional<QString>>(QString("tok-1")));
    EXPECT_TRUE(context.saveTokenApi("tok-2"));
    // Written through the hook and read through the controller, so both must work on the same
    // stored configuration.
    EXPECT_EQ(app->config.appConfig()->tokenApi, QString("tok-2"));

    EXPECT_FALSE(BaseDtoFields::cloudSyncActive());
    // Set only in memory, with no save: the hooks below must follow the controller's live state
    // and not a stored row.
    app->baseCentralizada.ativada = true;
    app->baseCentralizada.idDispositivo = QStringLiteral("dev-9");
    EXPECT_TRUE(BaseDtoFields::cloudSyncActive());
    EXPECT_EQ(BaseDtoFields::currentDeviceId(), QString("dev-9"));
    EXPECT_EQ(context.idDispositivo(), "dev-9");

    EXPECT_FALSE(context.operador().has_value());
    app->setOperador(operadorCom(EnumFuncaoOperador::caixa));
    ASSERT_TRUE(context.operador().has_value());
    EXPECT_EQ(context.operador()->login, "ana");
    // The role crosses this hook as text: EnumFuncaoOperador::caixa arrives as "Caixa".
    EXPECT_EQ(context.operador()->funcao, "Caixa");

    // The company not loaded yet is read on demand.
    EXPECT_FALSE(context.dadosEmpresa().has_value());
    DadosEmpresaDto d = empresaEm("SC");
    app->setDadosEmpresa(d);
    // The same hook gave nothing a moment ago, so an earlier empty answer must not be remembered.
    ASSERT_TRUE(context.dadosEmpresa().has_value());
    EXPECT_EQ(context.dadosEmpresa()->cpfCnpj, "12345678000195");
}

TEST(LocalDatabaseReset, LeavesTheSetAsideCopyAndANewFile) {
    // Declared first and so destroyed last, after the objects that work with files in it.
    ScopedBaseDir base;
    AppFixture f;
    f.permissoes->record = PermissoesDto{};
    auto s = f.servicos();
    // The real configuration service replaces the fixture's, so that there is a database file to
    // set aside and a value in it to recognise.
    auto appConfig = std::make_shared<AppConfigService>();
    s.appConfig = appConfig;
    // Switched on beforehand, so that the reset has a cloud state to turn off.
    f.base->record->ativada = true;
    auto app = std::make_shared<AppController>(s, f.plataforma());
    app->atualizarInformacoes();
    const QString path = SQFLiteHelper::getPath();
    ASSERT_TRUE(QFile::exists(path));
    appConfig->saveExibirProdutosPDVEmGrid(false);  // marks the old file
    app->setOperador(operadorCom(EnumFuncaoOperador::caixa));
    // Operator and restrictions must both be present before the reset, or finding them empty
    // afterwards would prove nothing.
    ASSERT_TRUE(app->permissoes().has_value());

    bool loadingSeen = false;
    // The flag is false again when the call returns, so only a notifier can catch it being true.
    // The notifier must stay in a variable, as destroying it removes the callback.
    QPropertyNotifier watch = app->isLoading.addNotifier([&] { loadingSeen = loadingSeen || app->isLoading.value(); });
    app->renomearBancoLocal();

    EXPECT_TRUE(loadingSeen);
    EXPECT_FALSE(app->isLoading.value());
    EXPECT_FALSE(app->operador.value().has_value());
    EXPECT_FALSE(app->permissoes().has_value());
    EXPECT_FALSE(app->baseCentralizada.ativada.value());
    EXPECT_EQ(f.base->stops, 2);  // stopped by the reset and again while the cloud state is cleared
    EXPECT_EQ(f.idasAoInicio, 1);

    const QDir dir = QFileInfo(path).dir();
    // The name carries the fixture's clock: 2027-03-10 at 12:00:00.000, with hyphens in place of
    // the colons.
    EXPECT_EQ(dir.entryList({"quelto_db_deletado_*"}, QDir::Files),
              QStringList{"quelto_db_deletado_2027-03-10T12-00-00.000.db"});
    ASSERT_TRUE(QFile::exists(path));  // a new, empty database
    // The old file held false, so true can only come from the newly created configuration.
    EXPECT_TRUE(appConfig->getFirst()->exibirProdutosPdvEmGrid);

    // Without a database file the reset still ends at the start.
    SQFLiteHelper::closeDb();
    // The connection is closed first, since Windows does not delete a file that is held open.
    ASSERT_TRUE(QFile::remove(path));
    // One second later a second copy would be named 12-00-01, so it could not overwrite the first
    // and the count of one below would notice it.
    f.agora = f.agora.addSecs(1);
    app->renomearBancoLocal();
    EXPECT_EQ(f.idasAoInicio, 2);
    EXPECT_EQ(dir.entryList({"quelto_db_deletado_*"}, QDir::Files).size(), 1);
    // The connection must not stay open on a file whose directory is about to go out of scope.
    SQFLiteHelper::closeDb();
}

TEST(LoggedOperator, ClearingTheStoredSessionKeepsOrDropsTheOperator) {
    ScopedBaseDir base;
    AppFixture f;
    auto s = f.servicos();
    auto appConfig = std::make_shared<AppConfigService>();
    s.appConfig = appConfig;
    AppController app(s, f.plataforma());
    // The existing row is changed and saved back, so the other settings keep their values.
    auto config = *appConfig->getFirst();
    config.idOperador = QStringLiteral("op-1");
    config.senhaOperadorLogado = QStringLiteral("segredo");
    appConfig->saveOrUpdate(config);
    app.setOperador(operadorCom(EnumFuncaoOperador::caixa));

    // By default only the stored id and password are cleared, and the operator in memory stays
    // logged in. Passing true, as below, logs the operator out too.
    app.limpaInformacoesOperador();
    EXPECT_FALSE(appConfig->getFirst()->idOperador.has_value());
    EXPECT_FALSE(appConfig->getFirst()->senhaOperadorLogado.has_value());
    EXPECT_TRUE(app.operador.value().has_value());
    app.limpaInformacoesOperador(true);
    EXPECT_FALSE(app.operador.value().has_value());
    SQFLiteHelper::closeDb();
}

TEST(RootModule, TheTillCountsSalesAndTheReceiptScreenOpens) {
    Root root;
    auto caixa = modular::Modular::get<IFechamentoCaixaService>();
    // The till opens a minute before the sale, so the sale dated now falls within its period.
    const QDateTime abertura = QDateTime::currentDateTime().addSecs(-60);
    caixa->abrirCaixa(QStringLiteral("d"), 100, abertura);
    auto db = SQFLiteHelper::getDb();
    inserirVendaMinima(*db, QStringLiteral("v1"), dateTimeToIso(QDateTime::currentDateTime()));
    // The payment is tied to the sale by 'v1' and to the till by 'd'; with another device id it
    // would not belong to the till read below.
    db->execute(QStringLiteral("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, id_venda, id_dispositivo, "
                               "forma_pagamento, valor, data_hora_criado) VALUES ('f1', 'v1', 'd', 0, 30, ?)"),
                {dateTimeToIso(QDateTime::currentDateTime())});

    const auto atual = caixa->getCurrent(QStringLiteral("d"));
    // Asserted before indexing: with fewer lines the accesses below would read past the end.
    ASSERT_TRUE(atual.has_value());
    // The opening amount is a top-up line; the sale's payment comes after it.
    ASSERT_EQ(atual->operacoes.size(), 2u);
    EXPECT_EQ(atual->operacoes[0].tipo, TipoOperacaoFechamentoCaixaEnum::suprimento);
    EXPECT_EQ(atual->operacoes[1].tipo, TipoOperacaoFechamentoCaixaEnum::venda);
    // The payment's 30 is expected here, apart from the opening's 100.
    EXPECT_DOUBLE_EQ(atual->operacoes[1].valor, 30);
    EXPECT_EQ(atual->operacoes[1].identificador, QStringLiteral("1.1"));

    // The receivables read the sales they point to through the root.
    const auto vendas = modular::Modular::get<FonteVendasSimples>()->vendas({QStringLiteral("v1")});
    ASSERT_EQ(vendas.size(), 1u);
    EXPECT_TRUE(vendas[0].dataHoraFinalizada.has_value());

    root.widget->resize(1000, 600);
    root.widget->show();
    esperarPrimeiraTela(root);
    // Opened after the sale was written, so the screen is built over a database that already holds
    // data.
    EXPECT_TRUE(root.nav().push("/recebimento_pagamento/"));
    EXPECT_EQ(root.nav().currentPath(), "/recebimento_pagamento/");
    QTest::qWait(50);
    const QString out = QDir(QCoreApplication::applicationDirPath()).filePath("../screenshots");
    QDir().mkpath(out);
    const QImage tela = screenshot::save(root.widget.get(), out + "/recebimento_pagamento.png");
    EXPECT_TRUE(screenshot::textDrawn(root.widget.get(), tela, QStringLiteral("Recebimentos")));
}

/*
 * Wires one set of services into everything a form test touches. `SetUp` fills a shared
 * `Servicos`, and the controllers built directly and the module mounted by `montar` draw on that
 * same object, so a setting changed in a fake is seen by both. Controller tests call `controller`
 * or `editar`; page tests call `montar` first and then read the current page through `pagina`. The
 * database must be set up before the services and outlive them, so the base fixture goes first in
 * `SetUp` and last in `TearDown`.
 */
#pragma once

// The product form over a real database: the real product services, the
// application state with in-memory settings, a real iFood queue table, and
// the product module mounted in a root of the test's own.
#include "app/app_controller.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/services/config_balanca_etiquetadora_service.h"
#include "app/modules/produto/pages/busca/produto_busca_controller.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_controller.h"
#include "app/modules/produto/produto_module.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/repositories/sincronizacao_ifood_repository_local.h"
#include "platform/modular/modular.h"
#include "tests/controller/fakes.h"
#include "tests/produto/produto_fixture.h"
#include "tests/produto_telas/telas_fixture.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QStackedWidget>
#include <QTest>

struct FakeFiscal : IConfiguracaoFiscalService {
    // Not optional, unlike the records of the other settings fakes here: a fiscal configuration is
    // present from the start.
    ConfiguracaoFiscalDto record;
    std::optional<ConfiguracaoFiscalDto> getFirst() const override { return record; }
    ConfiguracaoFiscalDto saveOrUpdate(ConfiguracaoFiscalDto r) override { return record = r; }
};

struct FakeIFood : IConfiguracaoIFoodService {
    // Empty until a test fills it, for instance through `ifoodLigado`, so by default there is no
    // iFood configuration.
    std::optional<ConfiguracaoIFoodDto> record;
    std::optional<ConfiguracaoIFoodDto> getFirst() const override { return record; }
    std::vector<ConfiguracaoIFoodDto> getAll(Transaction *) const override {
        return record ? std::vector{*record} : std::vector<ConfiguracaoIFoodDto>{};
    }
    // Stores the record and returns the value now held, so that a later `getFirst` gives what was
    // saved.
    ConfiguracaoIFoodDto saveOrUpdate(ConfiguracaoIFoodDto r) override { return *(record = r); }
};

struct FakeCatalogo : IConfiguracaoCatalogoService {
    std::optional<ConfiguracaoCatalogoDto> record;
    std::optional<ConfiguracaoCatalogoDto> getFirst() const override { return record; }
};

struct FakeBalancaEtiquetadora : IConfigBalancaEtiquetadoraService {
    std::optional<ConfigBalancaEtiquetadoraDto> record;
    std::optional<ConfigBalancaEtiquetadoraDto> getFirst() const override { return record; }
    ConfigBalancaEtiquetadoraDto saveOrUpdate(ConfigBalancaEtiquetadoraDto r) override { return *(record = r); }
    std::vector<ProdutoDto> getProdutosBalancaEtiquetadora() const override { return {}; }
    void salvarProdutosBalancaEtiquetadora(const std::vector<ProdutoDto> &) override {}
    QString exportarProdutos(const std::vector<ProdutoDto> &, EnumModeloBalancaEtiquetadora, std::optional<int>) override {
        return {};
    }
};

// Cloud side of the photos: answers the record and notes whether a local
// transaction was open when it was called.
struct FotoSincGravando : ICadastroSincService<ProdFotoDto> {
    // One entry per call, in order, for `post` and `put` alike; true means a local transaction was
    // being held open while the cloud was called.
    std::vector<bool> emTransacao;
    ProdFotoDto post(const ProdFotoDto &r) override { return anotar(r); }
    ProdFotoDto put(const ProdFotoDto &r) override { return anotar(r); }
    ProdFotoDto anotar(const ProdFotoDto &r) {
        // Asks the application's shared database handle, so the answer is about the connection the
        // repositories use, at the moment of the call.
        emTransacao.push_back(SQFLiteHelper::getDb()->inTransaction());
        return r;
    }
};

struct FakeAppConfig : IAppConfigService {
    std::optional<AppConfigDto> record;
    std::optional<AppConfigDto> getFirst() const override { return record; }
    AppConfigDto saveOrUpdate(AppConfigDto r) override { return *(record = r); }
    void saveExibirProdutosPDVEmGrid(bool) override {}
};

// The fakes come with the struct; the services, the list controller and `app` stay null until
// `SetUp` assigns them.
struct Servicos {
    std::shared_ptr<ProdutoService> produto;
    std::shared_ptr<ProdAjusteEstoqueService> ajuste;
    std::shared_ptr<ProdGrupoService> grupo;
    std::shared_ptr<ProdComplementoService> complemento;
    std::shared_ptr<ProdUnidadeService> unidade;
    std::shared_ptr<ProdComposicaoItemService> composicao;
    std::shared_ptr<ProdFotoService> foto;
    std::shared_ptr<ProdutoBuscaController> lista;
    std::shared_ptr<FakeCatalogo> catalogo = std::make_shared<FakeCatalogo>();
    std::shared_ptr<FakeBalancaEtiquetadora> balanca = std::make_shared<FakeBalancaEtiquetadora>();
    std::shared_ptr<FakeDadosEmpresa> empresa = std::make_shared<FakeDadosEmpresa>();
    std::shared_ptr<FakeFiscal> fiscal = std::make_shared<FakeFiscal>();
    std::shared_ptr<FakeIFood> ifood = std::make_shared<FakeIFood>();
    std::shared_ptr<FakeNfeConfig> nfe = std::make_shared<FakeNfeConfig>();
    std::shared_ptr<SincronizacaoIFoodRepositoryLocal> fila = std::make_shared<SincronizacaoIFoodRepositoryLocal>();
    std::shared_ptr<FakeAppConfig> appConfig = std::make_shared<FakeAppConfig>();
    std::shared_ptr<AppController> app;
};

struct CadastroRoot : modular::Module {
    // Must be set before the root is given to `ModularApp`: `binds` copies this pointer and the
    // factories dereference it.
    std::shared_ptr<Servicos> s;
    void binds(modular::Binds &b) override {
        // A local copy for the lambdas to capture by value. They share ownership of the services
        // this way and do not depend on `this`.
        auto s = this->s;
        b.lazySingleton<ProdUnidadeService>([s](modular::Injector &) { return s->unidade; });
        b.lazySingleton<ProdGrupoService>([s](modular::Injector &) { return s->grupo; });
        b.lazySingleton<ProdFotoService>([s](modular::Injector &) { return s->foto; });
        b.lazySingleton<ProdAjusteEstoqueService>([s](modular::Injector &) { return s->ajuste; });
        b.lazySingleton<ProdComplementoService>([s](modular::Injector &) { return s->complemento; });
        b.lazySingleton<ProdComposicaoItemService>([s](modular::Injector &) { return s->composicao; });
        // Bound without a factory, so this repository is not the instance held inside
        // `s->produto`; the two meet in the database, not in memory.
        b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
        b.lazySingleton<ProdutoService, IProdutoService>([s](modular::Injector &) { return s->produto; });
        b.lazySingleton<IConfiguracaoCatalogoService>([s](modular::Injector &) { return s->catalogo; });
        b.lazySingleton<IConfigBalancaEtiquetadoraService>([s](modular::Injector &) { return s->balanca; });
        b.lazySingleton<AppController>([s](modular::Injector &) { return s->app; });
    }
    void routes(modular::RouteTable &r) override {
        // An empty page for the navigator to start on, so that tests enter the product pages by
        // navigating to them.
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        r.module(QStringLiteral("/produto"), std::make_shared<ProdutoModule>());
    }
};

class CadastroFixture : public ProdutoFixture {
public:
    void SetUp() override {
        // Has to come first: it sets up the database that the repositories created below work on.
        ProdutoFixture::SetUp();
        s = std::make_shared<Servicos>();
        s->unidade = std::make_shared<ProdUnidadeService>(std::make_shared<ProdUnidadeRepositoryLocal>());
        s->grupo = std::make_shared<ProdGrupoService>(std::make_shared<ProdGrupoRepositoryLocal>());
        // Photos are given the recording cloud, whereas the unit and group services are built
        // without one. `fotoSinc` already exists here because it is initialised with the fixture
        // object, before `SetUp` runs.
        s->foto = std::make_shared<ProdFotoService>(std::make_shared<ProdFotoRepositoryLocal>(), fotoSinc);
        s->ajuste = std::make_shared<ProdAjusteEstoqueService>(std::make_shared<ProdAjusteEstoqueRepositoryLocal>());
        s->complemento = std::make_shared<ProdComplementoService>(std::make_shared<ProdComplementoRepositoryLocal>());
        s->composicao = std::make_shared<ProdComposicaoItemService>(std::make_shared<ProdComposicaoItemRepositoryLocal>());
        s->produto = std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), std::make_shared<ProdutoSincService>(),
                                                      std::make_shared<ProdComposicaoItemRepositoryLocal>());
        s->lista = std::make_shared<ProdutoBuscaController>(s->produto);
        s->fiscal->record.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("102"));
        s->fiscal->record.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(QStringLiteral("07"));
        AppController::Servicos a;
        a.dadosEmpresa = s->empresa;
        a.configuracaoFiscal = s->fiscal;
        a.configuracaoIFood = s->ifood;
        a.nfeConfig = s->nfe;
        a.sincronizacaoIFood = s->fila;
        a.appConfig = s->appConfig;
        // Filled in before the AppController is built, so that it finds a settings record whenever
        // it reads one.
        s->appConfig->record = AppConfigDto();
        s->appConfig->record->tutorialCadastroAutomaticoProduto = true;  // no tour unless a test wants it
        // The controller gets the same shared fakes that `s` holds, so tests can go on changing
        // their records afterwards.
        s->app = std::make_shared<AppController>(a, AppController::Plataforma{});
        s->app->baseCentralizada.idDispositivo = QStringLiteral("dispositivo-teste");
        // Comes after `s->app` is created, because `empresa` writes to it.
        empresa(QStringLiteral("12345678000199"), QStringLiteral("sp"));
    }
    void TearDown() override {
        // Users go before what they use: the navigator points into the host and the module tree,
        // and the pages use the services. In tests that never called `montar` the first three are
        // null and the resets do nothing.
        nav_.reset();
        host_.reset();
        app_.reset();
        s.reset();
        ProdutoFixture::TearDown();
    }

    void empresa(const QString &cpfCnpj, const std::optional<QString> &uf) {
        DadosEmpresaDto d;
        d.cpfCnpj = cpfCnpj;
        // Without a state the address keeps no city at all, which lets a test cover a company
        // whose address is incomplete.
        if (uf) {
            d.endereco.cidade = std::make_shared<CidadeDto>();
            d.endereco.cidade->siglaEstado = uf;
        }
        s->empresa->record = d;
        // The company is kept in two places, the fake service and the application state. Both are
        // written, so code reading either one sees the same company.
        s->app->dadosEmpresa = d;
    }
    void ifoodLigado() {
        ConfiguracaoIFoodDto c;
        c.iFoodHabilitado = true;
        c.accessToken = QStringLiteral("token-ifood");
        s->ifood->record = c;
    }

    // A new controller on each call, over the same services: two controllers in one test share
    // data but not form state.
    std::unique_ptr<ProdutoCadastroController> controller() {
        return std::make_unique<ProdutoCadastroController>(s->produto, s->ajuste, s->grupo, s->complemento, s->unidade, s->catalogo,
                                                           s->composicao, s->foto, s->lista, s->app, s->balanca);
    }
    // A controller opened on the stored product (as "atualizar" does) and loaded.
    std::unique_ptr<ProdutoCadastroController> editar(const QString &id) {
        // `abrir` hands over the product before `load` runs, so the order must stay. The id has to
        // belong to a stored product, as the result of the look-up is dereferenced at once.
        auto c = controller();
        c->abrir(*s->produto->getById(id));
        c->load();
        return c;
    }
    // Counts the rows of the table as they are, including those merely marked as deleted. The name
    // goes into the SQL text as written, so pass a literal table name.
    int contar(const char *tabela) { return scalar((QString("SELECT COUNT(*) FROM ") + tabela).toUtf8().constData()).toInt(); }
    QList<QVariantMap> linhas(const char *sql, const QVariantList &args = {}) { return db_->query(QString::fromUtf8(sql), args); }

    // The navigator over the product module, for the page tests.
    void montar() {
        auto root = std::make_shared<CadastroRoot>();
        // Set before the module is handed to `ModularApp`, whose bindings read the services
        // through it.
        root->s = s;
        app_ = std::make_unique<modular::ModularApp>(root);
        host_ = std::make_unique<QStackedWidget>();
        host_->resize(480, 900);
        nav_ = std::make_unique<modular::Navigator>(host_.get(), app_->root(), modular::Modular::injector());
        // Lands on the empty root page before the window is shown, so there is a current page from
        // the start.
        nav_->navigate("/");
        host_->show();
    }
    template <class W>
    W *pagina() {
        // Null when the current page is of another type, so a test can also use it to check where
        // navigation ended.
        return dynamic_cast<W *>(nav_->currentPage());
    }
    // A picture under build/test-output/<program>/ for a look.
    static QString screenshot(Guardado<QWidget> w, const QString &nome) {
        // Runs the event loop for a moment, so that pending layout and painting are finished
        // before the picture is taken.
        QTest::qWait(80);
        const QString path = pastaDeSaida() + QLatin1Char('/') + nome + QStringLiteral(".png");
        w->grab().save(path);
        return path;
    }
    static QByteArray png(const QColor &cor) { return TelasFixture::png(cor); }

    // GoogleTest makes a new fixture object for each test, so the record of calls starts empty
    // every time.
    std::shared_ptr<FotoSincGravando> fotoSinc = std::make_shared<FotoSincGravando>();
    std::shared_ptr<Servicos> s;
    // The declaration order matters too: members are destroyed in reverse, so the navigator goes
    // before the host, and the host before the module tree, just as in `TearDown`.
    std::unique_ptr<modular::ModularApp> app_;
    std::unique_ptr<QStackedWidget> host_;
    std::unique_ptr<modular::Navigator> nav_;
};

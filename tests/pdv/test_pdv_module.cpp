// The counter module over a real database file: routes, the counter's own
// instances and a fresh controller per visit.

#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_module.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/pdv/pdv_fakes.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

// The root module's own sale service: the counter must not use it.
class VendaServiceDaRaiz : public IVendaService {
public:
    // Sales come back as they were given and lookups find nothing, so whatever is asked of this
    // class leaves the database untouched.
    VendaDto saveOrUpdate(VendaDto v, std::vector<VendaDto>) override { return v; }
    VendaDto saveOrUpdateInTransaction(VendaDto v, Transaction &) override { return v; }
    void validarVenda(const VendaDto &) override {}
    void cancelar(VendaDto) override {}
    void deleteVenda(VendaDto &, Transaction *) override {}
    std::optional<VendaDto> getById(const std::optional<QString> &, bool) const override { return std::nullopt; }
    VendaDto updateStatusPedidoDelivery(VendaDto v) override { return v; }
};

// Root module of both tests. binds() reads the fields when it runs, so app, dialogos and the flag
// have to be set before the ModularApp is built from it.
struct Raiz : modular::Module {
    std::shared_ptr<AppController> app;
    std::shared_ptr<PdvDialogos> dialogos;
    // Cleared to leave IProdutoSincService without a binding, which is what makes PdvController
    // impossible to build in the second test.
    bool comSincronizacaoDeProdutos = true;
    void binds(modular::Binds &b) override {
        b.instance<AppController>(app);
        b.instance<PdvDialogos>(dialogos);
        if (comSincronizacaoDeProdutos) b.lazySingleton<ProdutoSincService, IProdutoSincService>();
        // A rival binding for the same interface: without it, finding VendaService from inside the
        // counter would prove nothing about which module wins.
        b.lazySingleton<VendaServiceDaRaiz, IVendaService>();
    }
    void routes(modular::RouteTable &r) override {
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        r.module(QStringLiteral("/pdv"), std::make_shared<PdvModule>());
    }
};

class PdvModuloTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        db_ = SQFLiteHelper::getDb();
        // The rows below name a unit, a subgroup and a group that are not inserted here; with
        // enforcement on, SQLite refuses references that have no parent row.
        db_->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        for (int i = 1; i <= 3; ++i)
            db_->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_subgrupo, "
                                        "id_prod_grupo, origem_mercadoria, codigo_produto, qtd_estoque, preco_venda) "
                                        "VALUES (?, ?, 'u', 's', 'g', 0, ?, 1, 2.5)"),
                         {QStringLiteral("p%1").arg(i), QStringLiteral("Produto %1").arg(i), i});
        raiz_->app = servicos_.app;
        raiz_->dialogos = servicos_.dialogos;
    }
    // Undoes SetUp backwards: the fixture's own handle goes first, then the helper closes the
    // database, and the directory is given up last, once the file in it is no longer in use here.
    void TearDown() override {
        db_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    PdvServicosFalsos servicos_;
    std::shared_ptr<Raiz> raiz_ = std::make_shared<Raiz>();
};

TEST_F(PdvModuloTest, RoutesOwnInstancesAndAFreshControllerPerVisit) {
    QStackedWidget host;
    host.resize(1200, 800);
    modular::ModularApp app(raiz_);
    modular::Navigator nav(&host, app.root(), modular::Modular::injector());
    nav.navigate(QStringLiteral("/"));
    host.show();

    ASSERT_TRUE(nav.push(QStringLiteral("/pdv/")));
    auto *page = qobject_cast<PdvPage *>(nav.currentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->tipoVenda(), EnumTipoVenda::negociacao);
    // An open till on this device: the counter opens straight to the sale.
    modular::Modular::get<IFechamentoCaixaService>()->abrirCaixa(servicos_.app->baseCentralizada.idDispositivo.value(), 100,
                                                                 QDateTime::currentDateTime());
    page->abrir();
    // The real product service of the counter read the database.
    EXPECT_EQ(page->controller().produtos().size(), 3u);
    // The counter's own sale service wins over the root's.
    EXPECT_TRUE(std::dynamic_pointer_cast<VendaService>(modular::Modular::get<IVendaService>()));
    // Compares addresses: the injector must hand out the very controller the page holds, not an
    // equal one.
    EXPECT_EQ(modular::Modular::get<PdvController>().get(), &page->controller());
    // 7 differs from the 1 that a new controller starts with, which is what the second visit is
    // checked for.
    page->controller().setQuantidadeItemAInserir(7);  // a mark on this visit's controller

    // A map names the kind of sale; a value of the wrong type fails naming its key.
    QVariantMap mesa{{QStringLiteral("tipoVenda"), QVariant::fromValue(EnumTipoVenda::atendimento)},
                     {QStringLiteral("statusMesaComanda"), QVariant::fromValue(EnumStatusMesaComanda::ocupada)}};
    // Called directly, without the navigator, while the first visit is still open; the caller owns
    // the page returned.
    std::unique_ptr<PdvPage> outra(PdvModule::paginaRaiz(mesa));
    EXPECT_EQ(outra->tipoVenda(), EnumTipoVenda::atendimento);
    try {
        // 5 is a plain int inside the QVariant and not an EnumTipoVenda, so the call throws and no
        // page comes back; ADD_FAILURE is reached only if it does not throw.
        std::unique_ptr<PdvPage> errada(PdvModule::paginaRaiz(QVariantMap{{QStringLiteral("tipoVenda"), 5}}));
        ADD_FAILURE() << "built a page";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tipo inválido para \"tipoVenda\"."));
    }
    // This page goes before the visit is popped, as the module it was built under ends with that
    // visit.
    outra.reset();

    nav.popPage(nav.currentPage());
    QApplication::processEvents();
    ASSERT_TRUE(nav.push(QStringLiteral("/pdv/")));
    auto *segunda = qobject_cast<PdvPage *>(nav.currentPage());
    ASSERT_TRUE(segunda);
    // The module was disposed with the page: the new visit has a new controller.
    EXPECT_EQ(segunda->controller().quantidadeItemAInserir.value(), 1);
    nav.popPage(nav.currentPage());
    QApplication::processEvents();
}

TEST_F(PdvModuloTest, AMissingBindingFailsNamingTheType) {
    raiz_->comSincronizacaoDeProdutos = false;
    QStackedWidget host;
    modular::ModularApp app(raiz_);
    modular::Navigator nav(&host, app.root(), modular::Modular::injector());
    nav.navigate(QStringLiteral("/"));
    // Starts the counter module by hand, with no page pushed, so the failure comes straight out of
    // get() into the catch below.
    modular::Modular::injector().start(std::make_shared<PdvModule>());
    try {
        modular::Modular::get<PdvController>();
        ADD_FAILURE() << "built without the product sync service";
    } catch (const modular::BindNotFoundException &e) {
        // The error names the dependency that was not found, not the PdvController that was asked
        // for.
        EXPECT_TRUE(e.typeName().contains(QStringLiteral("IProdutoSincService"))) << e.typeName().toStdString();
    }
    modular::Modular::injector().stop(std::make_shared<PdvModule>());
}

}  // namespace

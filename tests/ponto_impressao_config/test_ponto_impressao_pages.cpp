// The printing-point screens over a real database file, the product picker
// of the product module, a fake cloud base and linking service, and a TCP
// listener as the point's printer.
#include "app/modules/administrativo/impressora_config/components/tamanho_bobina_impressora_widget.h"
#include "app/modules/administrativo/ponto_impressao_config/exceptions/ponto_impressao_exception.h"
#include "app/modules/administrativo/ponto_impressao_config/pages/ponto_impressao_config_busca_page.h"
#include "app/modules/administrativo/ponto_impressao_config/pages/ponto_impressao_config_cadastro_page.h"
#include "app/modules/administrativo/ponto_impressao_config/ponto_impressao_config_module.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_page.h"
#include "app/modules/produto/produto_module.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "dialog_driver.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/ponto_impressao_config/nuvem_falsa.h"
#include "tests/produto/produto_fixture.h"
#include "tests/impressora_config/telas_impressao.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/tcp_printer.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/tela_durante_espera.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

using namespace telas_impressao;
using Empresa = EmpresaFake;

using Json = nlohmann::ordered_json;

// Application module the tests run on. The company fake and the linking context must be assigned
// before the module is handed to ModularApp, because binds and routes copy whatever the two fields
// hold when they run.
struct Root : modular::Module {
    std::shared_ptr<Empresa> empresa;
    VinculacaoKdsContexto contexto;
    void binds(modular::Binds &b) override {
        auto e = empresa;
        // The factory hands out the very object the fixture holds, so company data set through
        // empresa_ is what the screens read.
        b.lazySingleton<Empresa, IDadosEmpresaService>([e](modular::Injector &) { return e; });
        b.lazySingleton<ProdutoRepositoryLocal, IProdutoRepositoryLocal>();
        // The service takes its repository from the injector, while the sync service and the
        // composition repository are created here for it alone.
        b.lazySingleton<ProdutoService, IProdutoService>([](modular::Injector &i) {
            return std::make_shared<ProdutoService>(i.get<ProdutoRepositoryLocal>(), std::make_shared<ProdutoSincService>(),
                                                    std::make_shared<ProdComposicaoItemRepositoryLocal>());
        });
    }
    void routes(modular::RouteTable &r) override {
        // A blank page sits at the bottom of the navigation, so a form that closes after saving or
        // deleting has a page to fall back to.
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        r.module(QStringLiteral("/configuracoes/ponto_impressao_config"), std::make_shared<PontoImpressaoConfigModule>(contexto));
        r.module(QStringLiteral("/produto"), std::make_shared<ProdutoModule>());
    }
};

// Fixture that runs the real screens in a stacked widget through a navigator. Tests arrange rows
// with guardar and noPonto, drive a page through its widgets, then check the database through
// service() or pontoDe and the cloud traffic through pedidos.
class PontoPaginasTest : public ProdutoFixture {
public:
    void SetUp() override {
        ProdutoFixture::SetUp();
        // Status and body come from callbacks. The id in the body, vinc-9, is what the linking
        // test later expects to find stored on the point.
        iniciarNuvemFalsa(fake, [] { return 200; }, [] { return std::string(R"({"idVinculacaoAplicativo":"vinc-9"})"); });
        DadosEmpresaDto e;
        e.nome = QStringLiteral("Bar do Zé");
        e.razaoSocial = QStringLiteral("Bar do Zé Ltda");
        e.cpfCnpj = QStringLiteral("12345678000199");
        empresa_->dados = e;

        auto root = std::make_shared<Root>();
        root->empresa = empresa_;
        auto emp = empresa_;
        // The first callable reads emp->dados when it is called, so it reflects the company data
        // of that moment; the other two return constants. Capturing the local copy emp keeps the
        // object alive without capturing the fixture.
        root->contexto = VinculacaoKdsContexto{[emp] { return emp->dados; }, [] { return std::optional<qint64>(7); },
                                               [] { return QStringLiteral("Zantrel"); }};
        app_ = std::make_unique<modular::ModularApp>(root);
        host_ = std::make_unique<QStackedWidget>();
        host_->resize(480, 1000);
        // The navigator gets a raw pointer to the host as well as the app's root, so both have to
        // exist before it and outlive it.
        nav_ = std::make_unique<modular::Navigator>(host_.get(), app_->root(), modular::Modular::injector());
        nav_->navigate("/");
        host_->show();
    }
    void TearDown() override {
        // Teardown runs against the order of construction: the navigator goes before the host and
        // the app it was built on, and the fake server stops once no page is left to send it
        // requests.
        nav_.reset();
        host_.reset();
        app_.reset();
        fake.stop();
        // The token and the dialog hook are static state that would carry over into the next test.
        // The hook may also hold references to a finished test's local variables, such as the
        // prompt counter of the linking test.
        BaseCentralizadaApi::setBearerToken(QString());
        PontoImpressaoConfigCadastroPage::setHabilitarBaseDialog({});
        ProdutoFixture::TearDown();
    }
    // This service is built by the fixture rather than taken from the injector, so a test can
    // arrange and check stored points without going through a screen.
    PontoImpressaoConfigService &service() { return service_; }
    // Starts from the defaults of a new point and overrides just these four fields. Use the
    // returned DTO afterwards, since its id is what later checks compare with. With liga false the
    // address is still stored, but printing is off.
    PontoImpressaoConfigDto guardar(const QString &nome, const QString &servidor, const QString &porta, bool liga = true) {
        PontoImpressaoConfigDto p = PontoImpressaoConfigStoreFactory::novo()->toDto();
        p.descricao = nome;
        p.servidor = servidor;
        p.porta = porta;
        p.impressaoHabilitada = liga;
        return service().saveOrUpdate(p);
    }
    template <class W>
    W *pagina() {
        // Yields null when the current page is of another type, so callers check the result before
        // using it; the check doubles as proof that navigation reached the right screen.
        return dynamic_cast<W *>(nav_->currentPage());
    }
    PontoImpressaoConfigBuscaPage *abrirLista() {
        nav_->push(QStringLiteral("/configuracoes/ponto_impressao_config"));
        auto *l = pagina<PontoImpressaoConfigBuscaPage>();
        EXPECT_TRUE(l);
        // The records may arrive after the push returns, hence the wait. At least one point must
        // be stored beforehand, or the wait runs out and the test fails.
        EXPECT_TRUE(testing_ui::waitFor([&] { return !l->lista()->allRecords().isEmpty(); }));
        return l;
    }
    static QStringList nomes(PontoImpressaoConfigBuscaPage *l) {
        QStringList out;
        // Reads the shown records, so the result reflects the current search and sort order rather
        // than everything loaded. A point without a description appears as an empty string.
        for (const auto &r : l->lista()->shownRecords())
            out << dynamic_cast<const PontoImpressaoConfigDto *>(r.get())->descricao.value_or(QString());
        return out;
    }
    // Opens the form directly by its route, without the list. The podeDeletar argument governs
    // more than the delete button: with false, the product button is disabled too.
    PontoImpressaoConfigCadastroPage *editar(const PontoImpressaoConfigDto &p, bool podeDeletar) {
        nav_->push(QStringLiteral("/configuracoes/ponto_impressao_config/atualizar"),
                   QVariantMap{{"dto", QVariant::fromValue(p)}, {"podeDeletar", podeDeletar}});
        auto *page = pagina<PontoImpressaoConfigCadastroPage>();
        EXPECT_TRUE(page);
        QTest::qWait(20);  // the form's load
        return page;
    }
    // Stores a product routed to the given point, or to none with nullopt. It writes through the
    // repository, so the setup does not pass through the product service.
    ProdutoDto noPonto(const QString &nome, const std::optional<PontoImpressaoConfigDto> &p) {
        ProdutoDto prod = produto(nome);
        prod.pontoImpressao = p;
        repo_.save(prod);
        return prod;
    }
    // Reads the column straight from the table, so the answer does not depend on the code under
    // test. A NULL column turns into an empty string, which is how tests recognise a product
    // without a point. The product must have an id.
    QString pontoDe(const ProdutoDto &p) {
        return scalar("SELECT id_config_ponto_impressao FROM produto WHERE id_produto = ?", {*p.fields.id}).toString();
    }
    // Filters everything the fake server has recorded so far by HTTP method, so a count covers the
    // whole test up to this call and not just the last action.
    std::vector<RecordedRequest> pedidos(const std::string &method) {
        std::vector<RecordedRequest> r;
        for (auto &req : fake.requests())
            if (req.method == method) r.push_back(req);
        return r;
    }

    FakeHttpServer fake;
    PontoImpressaoConfigService service_{
        std::make_shared<PontoImpressaoConfigRepositoryLocal>(), std::make_shared<PontoImpressaoConfigSincService>(),
        std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), std::make_shared<ProdutoSincService>())};
    std::shared_ptr<Empresa> empresa_ = std::make_shared<Empresa>();
    // Members are destroyed in reverse order of declaration, so keeping app, host and navigator in
    // this sequence gives the same order as TearDown: navigator first, app last.
    std::unique_ptr<modular::ModularApp> app_;
    std::unique_ptr<QStackedWidget> host_;
    std::unique_ptr<modular::Navigator> nav_;
};

}  // namespace

TEST_F(PontoPaginasTest, ListSearchesNameAddressAndPortAndOpensThePoint) {
    guardar(QStringLiteral("Cozinha"), QStringLiteral("192.168.0.20"), QStringLiteral("9100"));
    guardar(QStringLiteral("Bar"), QStringLiteral("192.168.0.21"), QStringLiteral("9101"), false);
    guardar(QStringLiteral("Área externa"), QStringLiteral("10.0.0.5"), QStringLiteral("9100"));
    auto *l = abrirLista();
    ASSERT_TRUE(l);
    EXPECT_EQ(nomes(l), QStringList({"Área externa", "Bar", "Cozinha"}));  // accents ignored in the order
    // Index 1 is Bar because the order was checked just above. Its address is in the database, so
    // an empty subtitle shows that the switch decides and not a missing value.
    const auto itemBar = PontoImpressaoConfigBuscaPage::item(l->lista()->shownRecords().at(1));
    EXPECT_EQ(itemBar.subtitle, "");  // printing off: no address, no badge
    EXPECT_EQ(itemBar.trailing, "");
    const auto itemCozinha = PontoImpressaoConfigBuscaPage::item(l->lista()->shownRecords().at(2));
    EXPECT_EQ(itemCozinha.subtitle, "Servidor: 192.168.0.20:9100");
    EXPECT_EQ(itemCozinha.trailing, "habilitado");
    screenshot(host_.get(), QStringLiteral("pontos_lista"));

    struct Caso {
        QString busca;
        QStringList nomes;
    };
    // Every word of the search has to match, though each may match a different field. "cozinha
    // 9100" finds name plus port, while "bar 9100" finds nothing because Bar is on 9101. "area"
    // finds "Área externa" without the accent, and blanks alone filter nothing.
    for (const Caso &c : {Caso{"cozinha 9100", {"Cozinha"}}, Caso{"area", {"Área externa"}}, Caso{"9100", {"Área externa", "Cozinha"}},
                          Caso{"bar 9100", {}}, Caso{"  ", {"Área externa", "Bar", "Cozinha"}}}) {
        // Each case expects rows that differ from those of the case before it, so the wait cannot
        // succeed on a result left over from the previous search.
        l->lista()->search(c.busca);
        ASSERT_TRUE(testing_ui::waitFor([&] { return nomes(l) == c.nomes; })) << c.busca.toStdString() << ": "
                                                                              << nomes(l).join(",").toStdString();
    }
    l->lista()->search(QString());
    ASSERT_TRUE(testing_ui::waitFor([&] { return nomes(l).size() == 3; }));
    // Row numbers refer to the shown order, so the filter has to be cleared first; row 2 is then
    // Cozinha.
    l->lista()->tapRow(2);
    auto *page = pagina<PontoImpressaoConfigCadastroPage>();
    ASSERT_TRUE(page);
    QTest::qWait(20);
    EXPECT_EQ(page->nome()->text(), "Cozinha");
    EXPECT_FALSE(page->controller()->formChanged);  // opening is no edit
    EXPECT_TRUE(page->scaffold()->deleteButton()->isVisible());
    EXPECT_TRUE(page->produtos()->isEnabled());

    // A saved change comes back to the open list, sorted again.
    page->nome()->setText(QStringLiteral("Açougue"));
    page->scaffold()->saveFromAppBar();
    ASSERT_EQ(nav_->currentPage(), l);
    // No wait here: the list must already be updated when the save returns. With accents ignored,
    // "acougue" comes before "area" because c precedes r, so the renamed point moves from last to
    // first.
    EXPECT_EQ(nomes(l), QStringList({"Açougue", "Área externa", "Bar"}));
}

// Walks a new point through its refusals, then a successful save with printing off, and finally
// reopens the stored point without permission to delete.
TEST_F(PontoPaginasTest, NewPointAndPointOpenedWithoutDeletion) {
    nav_->push(QStringLiteral("/configuracoes/ponto_impressao_config/adicionar"));
    auto *page = pagina<PontoImpressaoConfigCadastroPage>();
    ASSERT_TRUE(page);
    QTest::qWait(20);
    EXPECT_FALSE(page->scaffold()->deleteButton()->isVisible());
    EXPECT_TRUE(page->produtos()->isEnabled());
    EXPECT_TRUE(page->produtos()->text().contains("Nenhum produto selecionado."));
    EXPECT_FALSE(page->servidor()->edit()->isEnabled());
    EXPECT_FALSE(page->botaoTeste()->isEnabled());
    QString erro;
    // The handler has to be registered before the click, because the click returns only after the
    // dialog has closed; erro is read directly after it.
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        erro = textos(d);
        static_cast<QDialog *>(d.data())->reject();
    });
    // A link needs a stored point to belong to, so ticking the box on an unsaved one shows the
    // message and the box falls back to unticked.
    page->habilitarKds()->click();
    EXPECT_TRUE(erro.contains("Salve o ponto de impressão antes de vincular o Fendral.")) << erro.toStdString();
    EXPECT_FALSE(page->habilitarKds()->isChecked());

    // A missing name is refused; printing off accepts an empty address and port.
    EXPECT_FALSE(page->scaffold()->saveProcedure());
    EXPECT_EQ(page->nome()->errorText(), "Campo obrigatório");
    QTest::keyClicks(page->nome()->edit(), QStringLiteral("Cozinha"));
    // Switching printing on makes the address mandatory: the same form, now with a name, is
    // refused again, this time at the server field.
    page->habilitarImpressao()->click();
    EXPECT_TRUE(page->botaoTeste()->isEnabled());
    EXPECT_FALSE(page->scaffold()->saveProcedure());
    EXPECT_EQ(page->servidor()->errorText(), "Campo obrigatório");
    page->habilitarImpressao()->click();

    // Paper width: 58 mm gives 32 columns, back to 80 mm 48; the steps are truncated.
    auto *combo = page->tamanhoBobina()->dropDown()->combo();
    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the test emits it by hand.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(page->colunas()->valor()->text(), "32");
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(page->colunas()->valor()->text(), "48");
    // From 48 to 64 in ten steps of 1.6, each cut down to a whole number: 49.6 gives 49, 51.2
    // gives 51, 52.8 gives 52, and so on up to 64.
    EXPECT_EQ(NumeroColunasWidget::opcoes(EnumTamanhoBobinaImpressora::bobina80MM, NumeroColunasWidget::Arredondamento::truncado),
              (QList<int>{48, 49, 51, 52, 54, 56, 57, 59, 60, 62, 64}));
    page->habilitarImpressao()->click();
    // The slider holds a position in the option list, not a column count: position 1 of 48, 49, 51
    // and so on is 49.
    page->colunas()->slider()->setValue(1);
    EXPECT_EQ(page->colunas()->valor()->text(), "49");
    // Printing goes off again so that the empty address and port pass the save. The 49 columns
    // chosen while it was on must still be stored.
    page->habilitarImpressao()->click();
    screenshot(host_.get(), QStringLiteral("ponto_novo"));
    ASSERT_TRUE(page->scaffold()->saveProcedure());
    const auto salvos = service().getAll();
    ASSERT_EQ(salvos.size(), 1u);
    EXPECT_EQ(salvos[0].numeroColunas, 49);
    EXPECT_FALSE(salvos[0].impressaoHabilitada);

    // Unlike the new form, where products can be chosen although deletion is hidden, a stored
    // point opened with false loses both.
    auto *sem = editar(salvos[0], false);
    EXPECT_FALSE(sem->scaffold()->deleteButton()->isVisible());
    EXPECT_FALSE(sem->produtos()->isEnabled());
}

// One product per situation: Pizza already belongs to the edited point, Suco to another point, and
// Água to none.
TEST_F(PontoPaginasTest, ProductsOfAnotherPointAskBeforeMovingAndRoutingIsStored) {
    const auto cozinha = guardar(QStringLiteral("Cozinha"), QStringLiteral("192.168.0.20"), QStringLiteral("9100"));
    const auto bar = guardar(QStringLiteral("Bar"), QStringLiteral("192.168.0.21"), QStringLiteral("9100"));
    const auto pizza = noPonto(QStringLiteral("Pizza"), cozinha);
    const auto suco = noPonto(QStringLiteral("Suco"), bar);
    const auto agua = noPonto(QStringLiteral("Água"), std::nullopt);
    auto *page = editar(cozinha, true);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->produtos()->text().contains("1 produto selecionado."));

    QTest::mouseClick(page->produtos(), Qt::LeftButton);
    auto *picker = pagina<ProdutoSelecionarPage>();
    ASSERT_TRUE(picker);
    // The list carries one extra row at the top, so three products make four rows and a count
    // above 3 means that they are all loaded.
    ASSERT_TRUE(testing_ui::waitFor([&] { return picker->lista()->count() > 3; }));
    // Toggles a product by clicking 12 pixels inside the left edge of its row, at mid height. It
    // starts at 1 to skip the top row. The picker is captured by reference, so the same helper
    // works on the second picker opened further down.
    auto marcar = [&](const QString &nome) {
        for (int i = 1; i < picker->lista()->count(); ++i)
            if (picker->lista()->texto(i).startsWith(nome)) {
                const QRect r = picker->lista()->retangulo(i);
                QTest::mouseClick(picker->lista()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 12, r.center().y()));
            }
    };
    marcar(QStringLiteral("Suco"));
    marcar(QStringLiteral("Água"));
    marcar(QStringLiteral("Pizza"));  // unticked: leaves this point
    QString conflito;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        conflito = textos(d);
        screenshot(d, QStringLiteral("ponto_conflito"));
        static_cast<QDialog *>(d.data())->reject();  // closing keeps the picker
    });
    // Of the two newly ticked products just Suco is a conflict, since Água had no point to be
    // taken from. Rejecting the dialog must leave the picker open with its ticks, because the
    // second save below relies on them.
    picker->salvar();
    EXPECT_TRUE(conflito.contains("Produtos cadastrados em outro ponto de impressão")) << conflito.toStdString();
    EXPECT_TRUE(conflito.contains("• Suco"));
    EXPECT_FALSE(conflito.contains("Água"));
    EXPECT_EQ(nav_->currentPage(), picker);
    testing_ui::whenModal([&](QWidget *d) { clicar(d, QStringLiteral("Btn substituir")); });
    picker->salvar();
    ASSERT_EQ(nav_->currentPage(), page);
    // Suco and Água were added and Pizza was removed, so the count goes from 1 to 2.
    EXPECT_TRUE(page->produtos()->text().contains("2 produtos selecionados.")) << page->produtos()->text().toStdString();
    EXPECT_EQ(pontoDe(pizza), *cozinha.fields.id);  // nothing stored before the save

    page->scaffold()->saveFromAppBar();
    EXPECT_NE(nav_->currentPage(), page);
    EXPECT_EQ(pontoDe(suco), *cozinha.fields.id);
    EXPECT_EQ(pontoDe(agua), *cozinha.fields.id);
    // Unticking clears the product's point; it does not go back to an earlier one.
    EXPECT_EQ(pontoDe(pizza), "");
    EXPECT_TRUE(pedidos("PATCH").empty());

    // With cloud sync on the routing travels as one PATCH.
    setCloud(true);
    // Bar is read again from the database, so the form starts from the stored state. Suco has
    // moved away by now, so Bar has no products left.
    auto *outra = editar(service().getById(bar.fields.id).value(), true);
    QTest::mouseClick(outra->produtos(), Qt::LeftButton);
    picker = pagina<ProdutoSelecionarPage>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(testing_ui::waitFor([&] { return picker->lista()->count() > 3; }));
    marcar(QStringLiteral("Pizza"));
    // Pizza lost its point in the first save, so no conflict dialog appears and no handler is
    // registered.
    picker->salvar();
    ASSERT_EQ(nav_->currentPage(), outra);
    outra->scaffold()->saveFromAppBar();
    const auto patches = pedidos("PATCH");
    ASSERT_EQ(patches.size(), 1u);
    const Json doc = Json::parse(patches[0].body);
    // One operation, for the one product whose routing changed, carrying the id of the new point
    // as its value.
    ASSERT_EQ(doc["JsonPatchDocument"].size(), 1u);
    EXPECT_EQ(doc["JsonPatchDocument"][0]["value"], bar.fields.id->toStdString());
}

TEST_F(PontoPaginasTest, KitchenDisplayLinkAndUnlink) {
    const auto cozinha = guardar(QStringLiteral("Cozinha"), QStringLiteral("192.168.0.20"), QStringLiteral("9100"));
    int prompts = 0;
    // Replaces the prompt that offers to switch cloud sync on. Returning false stands for a user
    // who declines, and the counter shows that the prompt came up exactly once.
    PontoImpressaoConfigCadastroPage::setHabilitarBaseDialog([&](QWidget *, const QString &app) {
        EXPECT_EQ(app, "Fendral");
        ++prompts;
        return false;
    });
    auto *page = editar(cozinha, true);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->vinculado()->isVisible());
    EXPECT_FALSE(page->vincular()->isEnabled());
    page->habilitarKds()->click();
    EXPECT_TRUE(page->vincular()->isEnabled());
    QTest::keyClicks(page->codigoVinculacao()->edit(), QStringLiteral("ab12"));
    // The field turns typed letters into capitals, and the request further down must carry the
    // code in that form.
    EXPECT_EQ(page->codigoVinculacao()->text(), "AB12");
    page->vincular()->click();  // cloud sync off: the prompt, declined, and nothing else
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(fake.requests().empty());

    setCloud(true);
    // Return in the code field starts the linking just as the button does. The code typed before
    // the declined prompt is still there, so it need not be entered again.
    QTest::keyClick(page->codigoVinculacao()->edit(), Qt::Key_Return);
    ASSERT_TRUE(testing_ui::waitFor([&] { return page->vinculado()->isVisible(); }));
    const auto posts = pedidos("POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(Json::parse(posts[0].body)["Codigo"], "AB12");
    // The link is stored as soon as the cloud answers, without saving the form.
    EXPECT_EQ(service().getById(cozinha.fields.id)->monitorKdsIdVinculacao, "vinc-9");
    EXPECT_TRUE(textos(page).contains("Vinculado ao Fendral"));
    screenshot(host_.get(), QStringLiteral("ponto_vinculado"));

    testing_ui::whenModal([&](Guardado<QWidget> d) {
        EXPECT_TRUE(textos(d).contains("Deseja desvincular o Fendral?"));
        clicar(d, QStringLiteral("btn confirmar"));
    });
    page->desvincular()->click();
    ASSERT_TRUE(testing_ui::waitFor([&] { return !page->vinculado()->isVisible(); }));
    EXPECT_EQ(page->codigoVinculacao()->text(), "");
    // Unlinking removes the id and empties the code field but leaves the feature switched on, both
    // on screen and in the stored point, so a new code can be entered straight away.
    EXPECT_TRUE(page->habilitarKds()->isChecked());
    const auto lido = service().getById(cozinha.fields.id);
    EXPECT_FALSE(lido->monitorKdsIdVinculacao);
    EXPECT_TRUE(lido->monitorKdsHabilitado);
}

TEST_F(PontoPaginasTest, TestTicketAtThePointAndAFailingPointOffersItsSettings) {
    TcpPrinter printer;
    // The point gets the port the listener reports, so the ticket travels over a real local
    // connection.
    const auto cozinha =
        guardar(QStringLiteral("Cozinha"), QStringLiteral("127.0.0.1"), QString::number(printer.port()));
    auto *page = editar(cozinha, true);
    ASSERT_TRUE(page);
    page->botaoTeste()->click();
    const auto jobs = printer.jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    // The order ticket of a made-up table order with the one test item.
    EXPECT_TRUE(jobs[0].toLower().contains("produto para teste")) << jobs[0].toStdString();

    // Printing on a point that fails: the print step offers the point's settings.
    PontoImpressaoConfigModule::instalarDetalhesPontoImpressao();
    PontoImpressaoConfigDto falhou = cozinha;
    auto step = std::make_shared<StepImpressora>([] {});
    // Throwing and catching gives the step a genuine exception_ptr with a nested cause, the form
    // in which it keeps a failure.
    try {
        throw PontoImpressaoException(std::make_exception_ptr(AppException(QStringLiteral("Sem resposta"))), falhou);
    } catch (...) {
        step->exception = std::current_exception();
    }
    step->setStatus(EnumStepStatus::error);
    // The caller owns the returned widget, so the unique_ptr deletes it at the end of the test.
    std::unique_ptr<QWidget> detalhes(step->errorDetails());
    ASSERT_TRUE(detalhes);
    auto *botao = qobject_cast<QAbstractButton *>(detalhes.get());
    ASSERT_TRUE(botao);
    EXPECT_EQ(botao->text().toUpper(), "CONFIG. PONTO DE IMPRESSÃO");
    botao->click();
    auto *aberto = pagina<PontoImpressaoConfigCadastroPage>();
    ASSERT_TRUE(aberto);
    // The form opens as a second page above the one already showing the same point, so comparing
    // pointers is what tells them apart.
    ASSERT_NE(aberto, page);
    QTest::qWait(20);
    EXPECT_EQ(aberto->nome()->text(), "Cozinha");
    EXPECT_FALSE(aberto->scaffold()->deleteButton()->isVisible());
    aberto->porta()->setText(QStringLiteral("9200"));
    aberto->scaffold()->saveFromAppBar();
    EXPECT_EQ(nav_->currentPage(), page);
    // The exception is thrown again to read the point it now holds. The catch accepts this one
    // type, so any other stored exception escapes and fails the test.
    try {
        std::rethrow_exception(step->exception.value());
    } catch (const PontoImpressaoException &e) {
        EXPECT_EQ(e.ponto().porta, "9200");  // the saved point replaces the failed one
    }
    StepImpressora::setPontoImpressaoDetails({});
}

TEST_F(PontoPaginasTest, DeletingAPointInUseIsRefusedAndAFreeOneLeavesTheList) {
    const auto cozinha = guardar(QStringLiteral("Cozinha"), QStringLiteral("192.168.0.20"), QStringLiteral("9100"));
    guardar(QStringLiteral("Bar"), QStringLiteral("192.168.0.21"), QStringLiteral("9100"));
    noPonto(QStringLiteral("Pizza"), cozinha);
    auto *l = abrirLista();
    ASSERT_TRUE(l);
    ASSERT_EQ(nomes(l), QStringList({"Bar", "Cozinha"}));
    l->lista()->tapRow(1);
    auto *page = pagina<PontoImpressaoConfigCadastroPage>();
    ASSERT_TRUE(page);
    QTest::qWait(20);
    QString erro;
    // Two dialogs follow each other: the confirmation sheet, then the error. The inner handler is
    // registered before the sheet's button is clicked, because that click is what brings up the
    // error.
    testing_ui::whenModal([&](Guardado<QWidget> sheet) {
        testing_ui::whenModal([&](Guardado<QWidget> e) {
            erro = textos(e);
            static_cast<QDialog *>(e.data())->reject();
        }, sheet);
        clicar(sheet, QStringLiteral("btn deletar sheet"));
    });
    page->scaffold()->deleteButton()->click();
    ASSERT_TRUE(testing_ui::waitFor([&] { return !erro.isEmpty(); }));
    EXPECT_TRUE(erro.contains("Há produto(s) utilizando este ponto de impressão.")) << erro.toStdString();
    EXPECT_EQ(nav_->currentPage(), page);
    // After the refusal the form stays open, so the test closes it by hand to get back to the
    // list.
    nav_->popPage(nav_->currentPage());

    // Bar is in row 0 and no product uses it, so the same steps now succeed: the page closes and
    // the row disappears from the list and the database.
    l->lista()->tapRow(0);
    page = pagina<PontoImpressaoConfigCadastroPage>();
    ASSERT_TRUE(page);
    QTest::qWait(20);
    testing_ui::whenModal([&](QWidget *sheet) { clicar(sheet, QStringLiteral("btn deletar sheet")); });
    page->scaffold()->deleteButton()->click();
    ASSERT_TRUE(testing_ui::waitFor([&] { return nav_->currentPage() == l; }));
    EXPECT_EQ(nomes(l), QStringList({"Cozinha"}));
    EXPECT_EQ(service().getAll().size(), 1u);
}

// A point saved and then deleted, by keys and clicks, with the cloud holding
// each answer 2 s: the form reaches the cloud from a worker, so the window's
// loop turns and the progress is on screen while the cloud holds the request,
// and the page leaves once the cloud answered.
TEST_F(PontoPaginasTest, SaveAndDeleteWithASlowCloudKeepTheWindowTurningBehindTheProgress) {
    setCloud(true);
    TelaDuranteEspera tela;
    // The hook runs before the fake cloud answers and holds the reply while tela records what the
    // window does in the meantime.
    antesDeResponderNuvemFalsa() = [&tela] { tela.segurar(2000); };
    // Clears the hook on every way out, including an ASSERT that returns early. It is declared
    // after tela and so destroyed before it, which keeps the hook from outliving the object it
    // refers to.
    struct Soltar {
        ~Soltar() { antesDeResponderNuvemFalsa() = {}; }
    } soltar;

    nav_->push(QStringLiteral("/configuracoes/ponto_impressao_config/adicionar"));
    // This pointer serves for comparison: the page may be deleted once it has left the navigator,
    // so after the save it is compared and never dereferenced.
    QWidget *novo = pagina<PontoImpressaoConfigCadastroPage>();
    ASSERT_TRUE(novo);
    QTest::qWait(20);
    auto *page = static_cast<PontoImpressaoConfigCadastroPage *>(novo);
    page->nome()->edit()->setFocus();
    QTest::keyClicks(page->nome()->edit(), QStringLiteral("Cozinha"));
    QTest::mouseClick(page->scaffold()->saveButton(), Qt::LeftButton);
    // The limit has to be well above the 2 s hold, because the page leaves only after the cloud
    // has answered.
    ASSERT_TRUE(testing_ui::waitFor([&] { return nav_->currentPage() != novo; }, espera(15000)));
    const auto salvos = service().getAll();
    ASSERT_EQ(salvos.size(), 1u);
    EXPECT_EQ(salvos[0].descricao, QStringLiteral("Cozinha"));

    auto *aberto = editar(salvos[0], true);
    ASSERT_TRUE(aberto);
    QWidget *paginaAberta = aberto;
    testing_ui::whenModal([&](QWidget *sheet) { clicar(sheet, QStringLiteral("btn deletar sheet")); });
    QTest::mouseClick(aberto->scaffold()->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(testing_ui::waitFor([&] { return nav_->currentPage() != paginaAberta; }, espera(15000)));
    EXPECT_TRUE(service().getAll().empty());

    // Exactly one request for the save and one for the delete. Comparing the other two counters
    // with this one demands a turning loop and visible progress during both holds, not just one.
    EXPECT_EQ(tela.retidos.load(), 2) << "the save and the delete reached the cloud";
    EXPECT_EQ(tela.girou.load(), tela.retidos.load()) << "the window's loop stood still while the cloud held a request";
    EXPECT_EQ(tela.comProgresso.load(), tela.retidos.load()) << "no progress on screen while the cloud held a request";
}

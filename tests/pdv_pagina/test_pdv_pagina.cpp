// The counter page's remaining pieces: a fresh controller on every visit
// (also after the till-opening dialog), the customer's sale count at start,
// the last-sale card in the summary and the summary's line in the dialogs.

#include "tests/pdv/pdv_fixture.h"

#include "app/modules/pdv/components/dialogs_item/item_linha.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/components/ultima_venda/ultima_venda_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/modules/pdv/pdv_module.h"
#include "app/modules/pdv/pdv_controller_atendimento.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include <QToolButton>
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/pdv_menu/ui_testes.h"
#include "tests/pdv_menu/vendas_falsas.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <map>

namespace {

using ui_testes::quandoAbrir;
using ui_testes::salvar;

// An empty id stands for a customer not yet registered; the count test uses that to tell "unknown
// customer" from "customer with no sales".
std::shared_ptr<VendaClienteStore> cliente(const std::optional<QString> &id, const QString &nome) {
    auto c = std::make_shared<VendaClienteStore>();
    c->id = id;
    c->nome = nome;
    return c;
}

// A stored loose service "#Balcão".
VendaDto servicoAvulsoGravado() {
    VendaDto v{BaseDtoFields{}, {}, 1};
    v.base.id = QStringLiteral("v1");
    v.base.dataHoraCriado = QDateTime::currentDateTime();
    v.tipoVenda = EnumTipoVenda::atendimento;
    VendaAtendimentoDto a;
    // The same id as the sale's base, so that the service record and the sale belong together when
    // the store is built from this dto.
    a.idVenda = QStringLiteral("v1");
    a.identificador = QStringLiteral("#Balcão");
    v.atendimento = a;
    return v;
}

// The counter page of the stored loose service "#Balcão", on screen.
struct ServicoNoBalcao {
    // Takes the dependencies by value and moves them into the controller, so a caller can pass the
    // result of dependencias() directly. The page is built from the dto through VendaStoreFactory,
    // the same way as in the rename test, which needs its own hook and therefore doesn't use this
    // struct.
    explicit ServicoNoBalcao(PdvController::Dependencias d) : controller(std::make_shared<PdvController>(std::move(d))) {
        // The hooks object is in place before the page is built, so the page never meets a
        // controller without one.
        controller->ganchosAtendimento = std::make_shared<PdvAtendimentoGanchos>();
        page = std::make_unique<PdvPage>(controller, EnumTipoVenda::atendimento, std::nullopt,
                                         VendaStoreFactory::fromDto(servicoAvulsoGravado()));
        page->resize(1000, 700);
        page->show();
        // Runs the pending show and layout events, so that tests can look up, click and grab
        // widgets right after construction.
        QApplication::processEvents();
    }
    // Declared before the page: members are destroyed in reverse order, so the page goes first and
    // this reference still holds the controller while it does.
    std::shared_ptr<PdvController> controller;
    std::unique_ptr<PdvPage> page;
};

// A service in which one identifier is taken; it lets the rename test meet a refusal and then a
// success. The other answers are neutral: no open service, no sale built, the closing dto handed
// back unchanged.
class AtendimentosEmUso : public IVendaAtendimentoService {
public:
    std::shared_ptr<VendaStore> montarVendaComAtendimento(const std::optional<QString> &, const std::optional<QString> &,
                                                          const QString &) override {
        return nullptr;
    }
    bool existsAtendimentoAberto() override { return false; }
    bool existsAtendimentoAbertoEmMesaOuComanda() override { return false; }
    // True means the identifier is free: "#Varanda" gives false and is refused, "#Jardim" gives
    // true and is accepted.
    bool verificaIdentificadorDisponivelAtendimentoAvulso(const QString &id) override { return id != QStringLiteral("#Varanda"); }
    VendaAtendimentoDto updateEmFechamento(VendaAtendimentoDto r) override { return r; }
};

// ---- the customer's sale count at start --------------------------------------------------

class PdvPaginaTest : public PdvFixture {
protected:
    void SetUp() override {
        PdvFixture::SetUp();
        // Customer c1 has four earlier sales. Customer c9 is left out on purpose of the count
        // table below: it has no entry here and must come out as 0.
        vendas_->porCliente[QStringLiteral("c1")] = 4;
        // Puts the fake sales service into a set of dependencies; a test that assigns its own
        // ajustar_ replaces this one and has to set vendaService again.
        ajustar_ = [this](PdvController::Dependencias &d) { d.vendaService = vendas_; };
        // The tests pick products by position: 0 is the rice at 24,90 and 1 the beans at 8,50, so
        // the order matters.
        produtos_->lista = {produto("a", "Arroz 5kg", 24.9, {"7891000100103"}), produto("f", "Feijão carioca", 8.5, {"7896000000017"})};
    }
    // Created by the member initialiser, so it already exists when SetUp fills it; each test gets
    // its own fixture object and with it fresh counts.
    std::shared_ptr<VendasFalsas> vendas_ = std::make_shared<VendasFalsas>();
};

TEST_F(PdvPaginaTest, LoadCountsTheSalesOfTheSaleCustomer) {
    struct Caso {
        const char *nome;
        EnumTipoVenda tipo;
        std::shared_ptr<VendaClienteStore> clienteDelivery;
        std::shared_ptr<VendaClienteStore> clienteVenda;
        std::optional<int> esperado;
    };
    // The customer can arrive in two ways: as the delivery argument of load or inside a sale that
    // is being continued. An expected nullopt means that no count is known, which is different
    // from 0, a known customer without sales.
    const std::vector<Caso> casos = {
        {"new delivery with a customer", EnumTipoVenda::delivery, cliente(QStringLiteral("c1"), QStringLiteral("Maria")), nullptr, 4},
        {"table sale continued with a customer", EnumTipoVenda::atendimento, nullptr, cliente(QStringLiteral("c1"), QStringLiteral("Maria")),
         4},
        {"customer not registered yet", EnumTipoVenda::delivery, cliente(std::nullopt, QStringLiteral("Balcão")), nullptr, std::nullopt},
        {"no customer", EnumTipoVenda::negociacao, nullptr, nullptr, std::nullopt},
        {"customer without earlier sales", EnumTipoVenda::delivery, cliente(QStringLiteral("c9"), QStringLiteral("João")), nullptr, 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Forgets the questions of the previous case, as the emptiness check at the end of the
        // loop must see this case's questions alone.
        vendas_->perguntas.clear();
        PdvController &c = criar();
        VendaPtr existente;
        // Just the continued table sale gets an existing sale; in the other cases existente stays
        // null and load starts without one.
        if (caso.clienteVenda) {
            existente = std::make_shared<VendaStore>(false, 1);
            existente->setTipoVenda(caso.tipo);
            existente->setCliente(caso.clienteVenda);
        }
        c.load(caso.tipo, std::nullopt, existente, caso.clienteDelivery);
        // Read straight after load with no event loop in between, so the count and the end of
        // loading must both be settled when load returns.
        EXPECT_EQ(c.qtdVendasCliente.value(), caso.esperado);
        EXPECT_FALSE(c.isLoading.value());
        // Without a registered customer the service must not even be asked; an empty count alone
        // would not show that.
        if (!caso.esperado) {
            EXPECT_TRUE(vendas_->perguntas.isEmpty());
        }
    }
}

// ---- the last-sale card and the finish button ----------------------------------------------

TEST_F(PdvPaginaTest, LastSaleCardInTheSummaryUntilTheNextSaleStarts) {
    PdvController &c = carregado();
    PdvResumoWidget resumo(c);
    resumo.resize(520, 760);
    resumo.show();
    QApplication::processEvents();
    // No finished sale kept: no card, the totals and bottom bar show.
    EXPECT_EQ(resumo.ultimaVenda(), nullptr);
    EXPECT_TRUE(c.botaoConcluirVisible());
    EXPECT_TRUE(resumo.valores()->isVisible());

    // A finished sale kept by the counter.
    auto finalizada = std::make_shared<VendaStore>(false, 1);
    // The finish time and the id set below make this store look like a sale that was completed and
    // saved.
    finalizada->dataHoraFinalizada = QDateTime::currentDateTime();
    // The base fields are held as one value: they are copied out, changed and assigned back whole,
    // since changing the copy alone would leave the store as it was.
    BaseStoreFields base = finalizada->base.value();
    base.id = QStringLiteral("v-anterior");
    finalizada->base = base;
    auto ultima = std::make_shared<UltimaVendaStore>();
    ultima->setVenda(finalizada);
    c.ultimaVendaStore = ultima;
    // The kept sale is in place before the current one is cleared; the card is expected once the
    // counter stands empty with a last sale to show.
    c.limparVenda();
    QApplication::processEvents();
    // An assertion rather than an expectation, like the one on the widget below, because the
    // following lines use the card through its pointer.
    ASSERT_TRUE(c.ultimaVendaVisible());
    EXPECT_FALSE(c.botaoConcluirVisible());
    ASSERT_TRUE(resumo.ultimaVenda());
    EXPECT_TRUE(resumo.ultimaVenda()->isVisible());
    EXPECT_FALSE(resumo.valores()->isVisible());
    salvar(&resumo, QStringLiteral("pdv_resumo_ultima_venda"));

    // The next item with a price hides the card and brings the totals back.
    c.adicionarProduto(nullptr, produtos_->lista[1]);
    QApplication::processEvents();
    EXPECT_FALSE(c.ultimaVendaVisible());
    EXPECT_TRUE(c.botaoConcluirVisible());
    // The summary must give null again, so a card that is merely hidden would not pass.
    EXPECT_EQ(resumo.ultimaVenda(), nullptr);
    EXPECT_TRUE(resumo.valores()->isVisible());
}

// ---- the summary's line inside the dialogs --------------------------------------------------

TEST_F(PdvPaginaTest, ThePencilRenamesALooseService) {
    auto atendimentos = std::make_shared<AtendimentosEmUso>();
    // Replaces the fixture's adjustment, so the fake sales service is set here again beside the
    // identifier service.
    ajustar_ = [this, atendimentos](PdvController::Dependencias &d) {
        d.vendaService = vendas_;
        d.vendaAtendimentoService = atendimentos;
    };
    const VendaDto v = servicoAvulsoGravado();
    // The lambda is called on the spot: the dependencies are adjusted before the controller's
    // constructor receives them.
    auto controller = std::make_shared<PdvController>([&] {
        auto d = dependencias();
        ajustar_(d);
        return d;
    }());
    controller->ganchosAtendimento = std::make_shared<PdvAtendimentoGanchos>();
    // Captured by reference in the hook below, so assigning a new text later changes what the
    // second click is answered, with no need to install the hook again.
    QString resposta = QStringLiteral("#Varanda");
    controller->atendimentoGanchos().identificadorAvulso = [&](QWidget *, const std::optional<QString> &) { return resposta; };
    PdvPage page(controller, EnumTipoVenda::atendimento, std::nullopt, VendaStoreFactory::fromDto(v));
    page.resize(1000, 700);
    page.show();
    QApplication::processEvents();
    auto *lapis = page.findChild<QToolButton *>(QStringLiteral("Btn Editar Identificador"));
    ASSERT_TRUE(lapis);
    ASSERT_TRUE(lapis->isVisible());
    // The title is the first label beside the pencil. value(0) gives null on an empty list, which
    // the next assertion catches, where an index would be out of range.
    auto *titulo = lapis->parentWidget()->findChildren<QLabel *>().value(0);
    ASSERT_TRUE(titulo);
    const QString antes = titulo->text();
    QTest::mouseClick(lapis, Qt::LeftButton);
    // Compares the whole list, so exactly one error may have been shown; the title must then still
    // read as before the click.
    EXPECT_EQ(dialogos_->erros, QStringList{QStringLiteral("Identificador \"#Varanda\" já está sendo utilizado.")});
    EXPECT_EQ(titulo->text(), antes);
    resposta = QStringLiteral("#Jardim");
    QTest::mouseClick(lapis, Qt::LeftButton);
    // The accepted name has to reach both the sale's store and the title on screen.
    EXPECT_EQ(controller->venda.value()->atendimento.value()->identificador.value(), QStringLiteral("#Jardim"));
    EXPECT_NE(titulo->text(), antes);
    EXPECT_TRUE(titulo->text().contains(QStringLiteral("Jardim"))) << titulo->text().toStdString();
}

TEST_F(PdvPaginaTest, TheBarButtonsShowIconsOfTheFontInTheBarsTextColour) {
    ServicoNoBalcao servico(dependencias());
    PdvPage &page = *servico.page;
    for (const char *nome : {"Btn Editar Identificador", "BtnMenuPdvLandScape"}) {
        SCOPED_TRACE(nome);
        auto *b = page.findChild<QToolButton *>(QString::fromLatin1(nome));
        ASSERT_TRUE(b);
        // With no text on the button, whatever is drawn in the text colour below comes from the
        // icon.
        EXPECT_TRUE(b->text().isEmpty());
        ASSERT_FALSE(b->icon().isNull());
        // The glyph is drawn in the colour the button's text had.
        const QColor texto = b->palette().color(QPalette::ButtonText);
        const QImage tela = b->grab().toImage();
        int tinta = 0;
        // Counts the pixels that match the text colour exactly. Blended edge pixels do not match,
        // so the limit of 10 asks for some solid strokes and not for a full count.
        for (int y = 0; y < tela.height(); ++y)
            for (int x = 0; x < tela.width(); ++x) tinta += QColor(tela.pixel(x, y)).rgb() == texto.rgb();
        EXPECT_GT(tinta, 10);
    }
    salvar(&page, QStringLiteral("pdv_pagina_atendimento"));
}

// The tables counter names who served each line: every text it draws,
// the operator's mark included, is one the shipped fonts have glyphs for.
TEST_F(PdvPaginaTest, TheTablesCounterDrawsEveryTextWithTheShippedFonts) {
    ServicoNoBalcao servico(dependencias());
    PdvPage &page = *servico.page;
    PdvController &c = *servico.controller;
    c.filtrarProdutos();
    c.adicionarProduto(nullptr, produtos_->lista[0]);
    // The operator is written straight into the first line's store. The second product is added
    // afterwards and the events run before the picture is taken, so the picture holds one line
    // with an operator set here and one without.
    c.venda.value()->itens.value()[0]->operadorAtual = std::make_shared<VendaOperadorStore>(QStringLiteral("op"), QStringLiteral("Joana"));
    c.adicionarProduto(nullptr, produtos_->lista[1]);
    QApplication::processEvents();
    const QImage tela = screenshot::save(&page, pastaDeSaida() + QStringLiteral("/pdv_mesa_operador.png"));
    EXPECT_TRUE(screenshot::textDrawn(&page, tela, QStringLiteral("Joana")));
    auto *marca = page.findChild<QLabel *>(QStringLiteral("icone operador"));
    ASSERT_TRUE(marca) << "the operator's line carries its mark";
    // The property carries the icon as a number, hence the comparison as int.
    EXPECT_EQ(marca->property(app_icons::kIconProperty).toInt(), int(AppIcon::person));
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // texts that lack glyphs.
    EXPECT_EQ(screenshot::textsWithoutGlyph(&page), QStringList());
}

TEST_F(PdvPaginaTest, DialogsDrawTheSummaryLineAndFollowTheItem) {
    PdvController &c = carregado();
    PdvPage page(controller_, EnumTipoVenda::negociacao);
    c.adicionarProduto(nullptr, produtos_->lista[0]);
    const VendaItemPtr item = c.venda.value()->itens.value()[0];
    // criar hands back a bare pointer; the unique_ptr owns the widget from here on and frees it
    // even when an assertion leaves the test early.
    std::unique_ptr<QWidget> linha(item_linha::criar(*item));
    auto *resumo = linha->findChild<ResumoItemWidget *>();
    ASSERT_TRUE(resumo);
    EXPECT_TRUE(resumo->textos().join(QStringLiteral(" ")).contains(QStringLiteral("Arroz 5kg")));
    // The price goes from 24,90 to 30 on the item itself; the dialog's line has to follow without
    // being created again.
    item->setValorUnitario(30);
    // Looked up afresh, because the line may have replaced its summary widget on the change and
    // the earlier pointer could be stale.
    resumo = linha->findChild<ResumoItemWidget *>();
    ASSERT_TRUE(resumo);
    EXPECT_TRUE(resumo->textos().join(QStringLiteral(" ")).contains(QStringLiteral("30,00"))) << resumo->textos().join(" ").toStdString();
}

// ---- a fresh controller on every visit -------------------------------------------------------

struct Raiz : modular::Module {
    // Both services must be assigned before a ModularApp is built on this module, since binds
    // passes them on as they are at that moment; SetUp does so.
    std::shared_ptr<AppController> app;
    std::shared_ptr<PdvDialogos> dialogos;
    void binds(modular::Binds &b) override {
        b.instance<AppController>(app);
        b.instance<PdvDialogos>(dialogos);
        b.lazySingleton<ProdutoSincService, IProdutoSincService>();
    }
    void routes(modular::RouteTable &r) override {
        // A bare widget as the start page gives the navigator something to return to when the
        // counter page is popped.
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        r.module(QStringLiteral("/pdv"), std::make_shared<PdvModule>());
    }
};

class PdvVisitasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary base folder comes first, so that the database opened next is created
        // inside it.
        dir_ = std::make_unique<ScopedBaseDir>();
        db_ = SQFLiteHelper::getDb();
        raiz_->app = servicos_.app;
        raiz_->dialogos = servicos_.dialogos;
    }
    void TearDown() override {
        // The reverse of SetUp: release the handle, close the database, and then let the folder
        // go, so that no open file is left in it.
        db_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    PdvServicosFalsos servicos_;
    std::shared_ptr<Raiz> raiz_ = std::make_shared<Raiz>();
};

TEST_F(PdvVisitasTest, EveryVisitGetsAFreshControllerAlsoAfterTheTillDialog) {
    // Declared before the app and the navigator, so it is destroyed after both and the navigator's
    // pointer to it stays valid.
    QStackedWidget host;
    host.resize(1200, 800);
    modular::ModularApp app(raiz_);
    modular::Navigator nav(&host, app.root(), modular::Modular::injector());
    nav.navigate(QStringLiteral("/"));
    host.show();

    // A weak pointer watches the controller without keeping it alive. It starts empty, so the
    // expired check also holds on the first visit.
    std::weak_ptr<PdvController> anterior;
    for (int visita = 0; visita < 3; ++visita) {
        SCOPED_TRACE(visita);
        // The till is closed: the page opens the till dialog, which is left.
        int dialogos = 0;
        // Installed before the push, because the dialog runs its own event loop and the code after
        // the push might not be reached while it is open.
        quandoAbrir([&](QWidget *w) {
            ++dialogos;
            if (auto *d = qobject_cast<QDialog *>(w)) d->reject();
        });
        ASSERT_TRUE(nav.push(QStringLiteral("/pdv/")));
        const Guardado page = qobject_cast<PdvPage *>(nav.currentPage());
        ASSERT_TRUE(page);
        // Waits at most 50 times 10 ms for the dialog and stops as soon as it has been counted.
        for (int i = 0; i < 50 && !dialogos; ++i) QTest::qWait(10);
        EXPECT_EQ(dialogos, 1);
        EXPECT_FALSE(page->controller().temCaixaAberto.value());
        EXPECT_TRUE(anterior.expired()) << "the previous visit's controller is still alive";
        // A fresh controller starts at 1. Were the previous visit's controller reused, its mark of
        // 7 would show up here.
        EXPECT_EQ(page->controller().quantidadeItemAInserir.value(), 1);
        page->controller().setQuantidadeItemAInserir(7);  // a mark on this visit's controller
        // The injector must hand out the very object the page uses. The shared pointer it returns
        // lives until the end of this statement, so just the weak one remains.
        anterior = modular::Modular::get<PdvController>();
        EXPECT_EQ(anterior.lock().get(), &page->controller());
        nav.popPage(nav.currentPage());
        QApplication::processEvents();
        // processEvents does not carry out deleteLater requests made at this loop level, so they
        // are delivered by hand; otherwise a page released that way would keep its controller
        // alive into the next visit.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The loop checks each controller on the following visit, so the last one is checked here.
    EXPECT_TRUE(anterior.expired());
}

}  // namespace

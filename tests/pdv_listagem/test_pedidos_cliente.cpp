/*
 * Drives the page that lists a customer's past sales, checking which items a copy of a sale takes
 * along, which warnings the rows show and which sales are listed. Each test saves sales in the
 * test database, changes prices, stock or deletion state, then opens the page and compares the
 * sale with today's products. The page gets its controller and callbacks from the fixture, and
 * those callbacks write into fixture fields that the tests then read. Data must therefore be saved
 * before the page is opened, because opening it also loads the list.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_pedidos_cliente/pdv_listagem_pedidos_cliente_page.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/popup_menu/default_popup_menu.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/components/dialog_driver.h"
#include "tests/pdv_listagem/listagem_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using testing_ui::whenModal;

namespace {

// Builds an add-on line as a sale stores it. The lookup of today's price starts from the group id
// in idComplemento, while the group description is the same text for any group, even one that does
// not exist.
VendaItemComplementoItemDto complemento(const QString &grupo, const QString &descricao, double preco) {
    VendaItemComplementoItemDto c;
    c.base = BaseDtoFields{generateUuidV1(), std::nullopt, std::nullopt, std::nullopt};
    c.idComplemento = grupo;
    c.descricao = descricao;
    c.preco = preco;
    c.descricaoComplemento = QStringLiteral("Adicionais");
    return c;
}

}  // namespace

// The members are public because the case lambdas in CopyCases reach them through a plain
// PedidosCliente reference, which protected access would not allow from the derived test class.
class PedidosCliente : public ListagemBanco {
public:
    void SetUp() override {
        ListagemBanco::SetUp();
        precificar(QStringLiteral("p1"), 10);
        precificar(QStringLiteral("p2"), 10);
        novoProduto(QStringLiteral("sem"), 0, 7);
        // The pizza product itself costs 0, yet its composition can still be copied: it is the
        // prices of the flavours that decide.
        novoProduto(QStringLiteral("pizza"), 10, 0);
        // Flavours start at 20 today, so a test that sells them near 5 and wants no price change
        // must set them to 5 itself.
        novoProduto(QStringLiteral("mussarela"), 10, 20);
        novoProduto(QStringLiteral("calabresa"), 10, 20);
        ProdComplementoDto grupo;
        grupo.fields.id = QStringLiteral("g1");
        grupo.nome = QStringLiteral("Adicionais");
        // std::pair deduces const char pointers from both literals, so the two pairs share one
        // type despite the different text lengths, and fromUtf8 then decodes them. The option is
        // called "Bacon crocante" so that a sold "Bacon" finds no exact match.
        for (auto [descricao, preco] : {std::pair{"Bacon crocante", 3.0}, std::pair{"Queijo", 4.0}}) {
            ProdComplementoItemDto o;
            o.descricao = QString::fromUtf8(descricao);
            o.preco = preco;
            grupo.itens.push_back(o);
        }
        grupos[QStringLiteral("g1")] = grupo;
    }

    void precificar(const QString &id, double preco) {
        db_->execute(QStringLiteral("UPDATE produto SET preco_venda = ? WHERE id_produto = ?"), {preco, id});
    }
    // The product is created before it is priced, since the UPDATE in precificar changes nothing
    // while the row is absent.
    void novoProduto(const QString &id, double estoque, double preco) {
        produto(id, estoque);
        precificar(id, preco);
    }
    // Marks the row as deleted with a timestamp and leaves it in the table, so sales that refer to
    // the product keep their reference.
    void apagarProduto(const QString &id) {
        db_->execute(QStringLiteral("UPDATE produto SET data_hora_deletado = ? WHERE id_produto = ?"),
                     {dateTimeToIso(QDateTime::currentDateTime()), id});
    }

    // Builds a controller on the local sale service and product repository. Its lambdas capture
    // the fixture, so it must not be used after the fixture is gone.
    std::shared_ptr<PdvListagemPedidosClienteController> controller() {
        PdvListagemPedidosClienteController::Dependencias d;
        d.vendaService = std::make_shared<PdvListagemVendaServiceLocal>();
        d.produtoService =
            std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), std::make_shared<ProdutoSincService>());
        d.complementoPorId = [this](const QString &id) -> std::optional<ProdComplementoDto> {
            // Counted before the lookup, so a request for a missing group counts as a read too.
            ++leiturasGrupo;
            if (!grupos.contains(id)) return std::nullopt;
            return grupos[id];
        };
        // Reads the flag at each call, so a test may change the setting even after the controller
        // exists.
        d.apenasProdutosComEstoque = [this] { return apenasComEstoque; };
        d.recalcularItensMultissabor = [this](const ComposicaoPtr &c) { recalculadas << c->descricao.value_or(QString()); };
        return std::make_shared<PdvListagemPedidosClienteController>(std::move(d));
    }

    // Opens a page on a fresh controller and leaves that controller in the fixture field, so after
    // a second call the field belongs to the newer page. The default customer is the one pedido
    // saves its sales under.
    std::unique_ptr<PdvListagemPedidosClientePage> pagina(const QString &idCliente = QStringLiteral("c1")) {
        c = controller();
        auto p = std::make_unique<PdvListagemPedidosClientePage>(
            idCliente, PdvListagemPedidosClientePage::Dependencias{
                           c, [this](const VendaPtr &v) { copiada = v; },
                           [this](const QString &id) { resumos << id; }, [this](const VendaDto &) { ++eventos; }});
        p->resize(700, 900);
        // Shown before loading because the tests check isVisible on child widgets, which is false
        // while their window is hidden.
        p->show();
        p->load();
        return p;
    }

    // A finished sale of customer c1 with the given lines.
    VendaDto pedido(std::vector<VendaItemDto> itens, int minutos = 0, std::vector<VendaItemComposicaoDto> composicoes = {}) {
        VendaDto v = balcao(std::move(itens));
        v.cliente = clienteVenda(QStringLiteral("c1"), QStringLiteral("Maria Souza"));
        // Items made by pizza point at a composition by id, so that composition has to be handed
        // over here along with them.
        v.composicoes = std::move(composicoes);
        // The sale's time is shifted by minutos, which is what gives several sales a known order.
        // The saved sale is returned so that callers can read its id.
        return salvar(v, hoje(minutos));
    }
    // A two-flavour pizza sold at `mussarela` and `calabresa` a piece.
    static std::vector<VendaItemDto> pizza(VendaItemComposicaoDto &c, double mussarela, double calabresa) {
        c.base = BaseDtoFields{generateUuidV1(), std::nullopt, std::nullopt, std::nullopt};
        c.idProduto = QStringLiteral("pizza");
        c.descricao = QStringLiteral("Pizza");
        c.unidade = QStringLiteral("UN");
        // The total is the sum of both flavour prices: 5.01 and 4.99 give 10.
        c.valorTotalLiquido = mussarela + calabresa;
        auto a = item(QStringLiteral("mussarela"), 0.5, mussarela);
        auto b = item(QStringLiteral("calabresa"), 0.5, calabresa);
        // Both halves carry the id of the same composition, which is what ties them into one
        // pizza.
        a.idVendaItemComposicao = b.idVendaItemComposicao = c.base->id;
        return {a, b};
    }

    // Runs the copy of the first listed sale answering the dialog (when it
    // opens) with the button named `resposta`; gives the dialog's text. The
    // answer's state is its own, as the watch may outlive this call.
    struct Dialogo {
        QString texto;
        QStringList botoes;
    };
    // Needs at least one listed sale, and a page that came from the latest pagina call, because
    // the sale is taken from the current controller. If no dialog opens, the returned text and
    // buttons stay empty.
    Dialogo copiar(PdvListagemPedidosClientePage &p, const QString &resposta) {
        auto visto = std::make_shared<Dialogo>();
        // Registered before the copy starts, as the dialog has to be answered while copiarItens is
        // still running.
        whenModal([visto, resposta](QWidget *d) {
            for (auto *l : d->findChildren<QLabel *>()) visto->texto += l->text() + QStringLiteral("\n");
            for (auto *b : d->findChildren<QPushButton *>())
                if (b->isVisible()) visto->botoes << b->text();
            // A name that matches no button rejects the dialog, which is how a test closes it
            // without choosing.
            if (auto *b = d->findChild<QPushButton *>(resposta)) QTest::mouseClick(b, Qt::LeftButton);
            else qobject_cast<QDialog *>(d)->reject();
        });
        p.copiarItens(c->vendas.value().front());
        return *visto;
    }

    QMap<QString, ProdComplementoDto> grupos;
    // Requests for an add-on group, found or not.
    int leiturasGrupo = 0;
    bool apenasComEstoque = false;
    QStringList recalculadas;
    std::shared_ptr<PdvListagemPedidosClienteController> c;
    // The last sale handed to the copy callback; null means that nothing was copied.
    VendaPtr copiada;
    QStringList resumos;
    int eventos = 0;
};

TEST_F(PedidosCliente, CopyCases) {
    struct Caso {
        const char *nome;
        std::function<void(PedidosCliente &)> preparar;
        QString resposta;  // empty: no dialog expected
        QString textoContem;
        QStringList produtosCopiados;  // empty: nothing copied
    };
    const std::vector<Caso> casos{
        {"out of stock with the setting on asks and drops it",
         [](PedidosCliente &f) {
             f.apenasComEstoque = true;
             f.pedido({item(QStringLiteral("sem"), 1, 7), item(QStringLiteral("p1"), 1, 10)});
         },
         "CONTINUAR",
         "Este pedido possui produtos que foram deletados, estão com o valor zerado ou não possui estoque.\n"
         "Estes produtos não serão copiados.",
         {"p1"}},
        {"nothing left to copy offers only OK",
         [](PedidosCliente &f) {
             f.apenasComEstoque = true;
             f.pedido({item(QStringLiteral("sem"), 1, 7)});
         },
         "OK",
         "Neste pedido todos os produtos foram deletados, estão com o valor zerado ou estão sem estoque.\n"
         "O pedido não poderá ser copiado.",
         {}},
        {"deleted product, setting off",
         [](PedidosCliente &f) {
             f.pedido({item(QStringLiteral("p2"), 1, 10), item(QStringLiteral("p1"), 1, 10)});
             // Deleted only after the sale is saved, so the sale holds a product that has since
             // gone.
             f.apagarProduto(QStringLiteral("p2"));
         },
         "CONTINUAR",
         "Este pedido possui produtos que foram deletados ou estão com o valor zerado.\nEstes produtos não serão copiados.",
         {"p1"}},
        {"a flavour now at 0 removes its whole composition",
         [](PedidosCliente &f) {
             VendaItemComposicaoDto c;
             auto itens = pizza(c, 5, 5);
             itens.push_back(item(QStringLiteral("p1"), 1, 10));
             f.pedido(itens, 0, {c});
             // Mussarela still costs 20 and could be sold alone, but half a pizza makes no sense,
             // so it must go together with calabresa and leave only p1.
             f.precificar(QStringLiteral("calabresa"), 0);
         },
         "CONTINUAR", "Estes produtos não serão copiados.", {"p1"}},
        {"price risen: today's price, no discount, no question",
         [](PedidosCliente &f) { f.pedido({item(QStringLiteral("p1"), 2, 8)}); },
         {}, {}, {"p1"}},
        {"out of stock with the setting off is copied",
         [](PedidosCliente &f) { f.pedido({item(QStringLiteral("sem"), 1, 7)}); }, {}, {}, {"sem"}},
        {"flavours within 0.02 are recomputed by the counter",
         [](PedidosCliente &f) {
             VendaItemComposicaoDto c;
             auto sabores = pizza(c, 5.01, 4.99);
             f.pedido(sabores, 0, {c});
             // Sold at 5.01 and 4.99 and now 5 each, so either flavour is off by 0.01 and the
             // pizza is copied without a question.
             f.precificar(QStringLiteral("mussarela"), 5);
             f.precificar(QStringLiteral("calabresa"), 5);
         },
         {}, {}, {"mussarela", "calabresa"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The framework has already run SetUp once before the body, so each round tears down
        // first; the framework's own final TearDown then pairs with the last SetUp here.
        TearDown();
        SetUp();
        // SetUp does not touch these fields, so results from the previous case would leak into
        // this one without the resets.
        apenasComEstoque = false;
        recalculadas.clear();
        copiada.reset();
        eventos = 0;
        caso.preparar(*this);
        auto p = pagina();
        ASSERT_EQ(c->vendas.value().size(), 1u);
        // A discount given back then is not carried into today's copy.
        for (const auto &i : c->vendas.value().front()->itens.value()) i->descontoPercentual = 10;
        Dialogo dialogo;
        if (caso.resposta.isEmpty()) p->copiarItens(c->vendas.value().front());
        else dialogo = copiar(*p, caso.resposta);
        if (caso.resposta.isEmpty()) {
            EXPECT_TRUE(dialogo.texto.isEmpty()) << dialogo.texto.toStdString();
        } else {
            EXPECT_TRUE(dialogo.texto.contains(caso.textoContem)) << dialogo.texto.toStdString();
            // With nothing left to copy there is nothing to continue with, so the dialog must not
            // offer that button.
            if (caso.resposta == QStringLiteral("OK")) {
                EXPECT_FALSE(dialogo.botoes.contains(QStringLiteral("CONTINUAR")));
            }
        }
        if (caso.produtosCopiados.isEmpty()) {
            EXPECT_FALSE(copiada);
            EXPECT_EQ(eventos, 0);
            continue;
        }
        ASSERT_TRUE(copiada);
        EXPECT_EQ(eventos, 1);
        QStringList ids;
        for (const auto &i : copiada->itens.value()) {
            ids << i->idProduto;
            // The expected price and description come from the product as the controller knows it
            // now, not from the sale.
            const ProdutoDto *produto = c->produto(i->idProduto);
            ASSERT_TRUE(produto);
            EXPECT_DOUBLE_EQ(i->valorUnitario.value(), produto->precoVenda);
            EXPECT_EQ(i->descricao.value(), produto->descricao);
            EXPECT_DOUBLE_EQ(i->descontoPercentual.value(), 0);
        }
        EXPECT_EQ(ids, caso.produtosCopiados);
        if (caso.produtosCopiados.contains(QStringLiteral("mussarela"))) {
            // Two flavours lead to one recalculation, since it is asked for per composition and
            // not per item.
            EXPECT_EQ(recalculadas, QStringList{"Pizza"});
        } else {
            EXPECT_TRUE(recalculadas.isEmpty());
        }
    }
}

TEST_F(PedidosCliente, ClosingTheDialogLeavesThePageAsItWas) {
    apenasComEstoque = true;
    pedido({item(QStringLiteral("sem"), 1, 7), item(QStringLiteral("p1"), 1, 10)});
    auto p = pagina();
    // No button is called "nenhum", so the helper rejects the dialog after reading its text.
    EXPECT_TRUE(copiar(*p, QStringLiteral("nenhum")).texto.contains(QStringLiteral("Estes produtos não serão copiados.")));
    EXPECT_FALSE(copiada);
    EXPECT_EQ(eventos, 0);
    // Both items are still there: leaving out the unavailable one must not alter the listed sale
    // itself.
    EXPECT_EQ(c->vendas.value().front()->itens.value().size(), 2);
}

TEST_F(PedidosCliente, AddOnPricesAreReadOncePerGroupAndKeptWhenTheOptionWasRenamed) {
    auto a = item(QStringLiteral("p1"), 1, 10);
    a.vendaItemComplementoItems = {complemento(QStringLiteral("g1"), QStringLiteral("Bacon"), 2),
                                   complemento(QStringLiteral("g1"), QStringLiteral("Queijo"), 1)};
    auto b = item(QStringLiteral("p2"), 1, 10);
    b.vendaItemComplementoItems = {complemento(QStringLiteral("g1"), QStringLiteral("Queijo"), 1),
                                   complemento(QStringLiteral("gone"), QStringLiteral("Ovo"), 1.5)};
    pedido({a, b});
    auto p = pagina();
    // Calls the controller directly, without the page's dialog, to look at the add-on prices
    // alone.
    auto params = c->atualizarVenda(*c->vendas.value().front());
    ASSERT_EQ(params.venda->itens.value().size(), 2);
    QStringList precos;
    for (const auto &i : params.venda->itens.value())
        for (const auto &comp : i->complementoItens())
            precos << comp->descricao.value() + "=" + QString::number(comp->preco.value().value_or(-1));
    precos.sort();
    // Queijo rises from 1 to 4 on both items. Bacon keeps 2 because the group now only has "Bacon
    // crocante", and Ovo keeps 1.5 because its group does not exist.
    EXPECT_EQ(precos, (QStringList{"Bacon=2", "Ovo=1.5", "Queijo=4", "Queijo=4"}));
    // g1 read once and kept; the missing group asked each time it is met.
    EXPECT_EQ(leiturasGrupo, 2);
    c->atualizarVenda(*c->vendas.value().front());
    // The second run adds a single read, for the missing group; g1 is still remembered from the
    // first.
    EXPECT_EQ(leiturasGrupo, 3);
}

TEST_F(PedidosCliente, RowsWarnWhatChangedSinceTheSale) {
    VendaItemComposicaoDto tolerada, alterada, apagada;
    auto itens = pizza(tolerada, 5.01, 4.99);
    // At 5.05 against today's 5 this flavour is off by 0.05, beyond what the first pizza is
    // allowed, so a warning is due.
    auto outra = pizza(alterada, 5.05, 5);
    itens.insert(itens.end(), outra.begin(), outra.end());
    auto terceira = pizza(apagada, 5, 5);
    // No product with this id is created here, so the flavour counts as deleted and the warning
    // falls on both halves.
    terceira[1].idProduto = QStringLiteral("sumiu");
    itens.insert(itens.end(), terceira.begin(), terceira.end());
    itens.push_back(item(QStringLiteral("p1"), 1, 8));
    itens.push_back(item(QStringLiteral("p2"), 1, 10));
    itens.push_back(item(QStringLiteral("sem"), 1, 7));
    // Sold at 1 against today's 10, which would be a price change, but a cancelled item gets no
    // warning.
    auto cancelado = item(QStringLiteral("p1"), 1, 1);
    cancelado.cancelado = true;
    itens.push_back(cancelado);
    pedido(itens, 0, {tolerada, alterada, apagada});
    precificar(QStringLiteral("mussarela"), 5);
    precificar(QStringLiteral("calabresa"), 5);
    apagarProduto(QStringLiteral("p2"));
    apenasComEstoque = true;

    auto p = pagina();
    const auto venda = c->vendas.value().front();
    QStringList avisos;
    for (const auto &i : venda->itens.value()) avisos << p->aviso(i);
    // One entry per item in sale order, ten in all; both flavours of a pizza share the same text,
    // and an empty entry means no warning.
    EXPECT_EQ(avisos, (QStringList{{}, {}, "Este produto tem sabores com preço alterado.",
                                   "Este produto tem sabores com preço alterado.", "Este produto tem sabores deletados.",
                                   "Este produto tem sabores deletados.", "Alteração no preço", "Este produto foi deletado.",
                                   "Este produto está sem estoque.", {}}));
    // One row per composition, the cancelled item drawn not at all.
    EXPECT_EQ(p->findChildren<QWidget *>(QStringLiteral("Linha Item")).size(), 6);
    auto *painel = p->findChild<QWidget *>(QStringLiteral("Alteracao Preco"));
    ASSERT_TRUE(painel);
    const QString precos = painel->findChild<QLabel *>(QStringLiteral("precos"))->text();
    EXPECT_TRUE(precos.contains(QStringLiteral("line-through")));
    // The price paid, 8, and today's price, 10, both appear. They are escaped before comparing
    // because the label holds HTML.
    EXPECT_TRUE(precos.contains(ext::money(8).toHtmlEscaped()));
    EXPECT_TRUE(precos.contains(ext::money(10).toHtmlEscaped()));
    // The icon of a row pops its warning up.
    QString popup;
    // Stands in for the user's choice in the popup and gathers its text from labels and actions
    // alike, so the check does not depend on which of them shows the warning.
    setPopupMenuChooserForTesting([&](QWidget *menu) {
        for (auto *l : menu->findChildren<QLabel *>()) popup += l->text();
        for (auto *a : menu->findChildren<QAction *>()) popup += a->text();
        for (auto *a : menu->actions()) popup += a->text();
        return -1;
    });
    auto icones = p->findChildren<QToolButton *>(QStringLiteral("Info Aviso"));
    // Six rows less the tolerated pizza leave five icons, and the last one belongs to the
    // out-of-stock item.
    ASSERT_EQ(icones.size(), 5);
    icones.last()->click();
    // The hook writes to a local string by reference, so it has to be removed before this test
    // ends.
    setPopupMenuChooserForTesting({});
    EXPECT_TRUE(popup.contains(QStringLiteral("Este produto está sem estoque."))) << popup.toStdString();
    foto(p.get(), QStringLiteral("pedidos_cliente"));

    p->findChild<QPushButton *>(QStringLiteral("VER DETALHES"))->click();
    EXPECT_EQ(resumos, QStringList{*venda->base.value().id});
}

TEST_F(PedidosCliente, AtMostFifteenNewestAndAnEmptyCustomerListsNothing) {
    QStringList ids;
    // Sales are saved at minutes 0 to 16 and each id is put in front, so the list runs from newest
    // to oldest. Its first 15 entries leave out minutes 1 and 0.
    for (int i = 0; i < 17; ++i) ids.prepend(*pedido({item(QStringLiteral("p1"), 1, 10)}, i).base.id);
    auto p = pagina();
    QStringList listados;
    for (const auto &v : c->vendas.value()) listados << *v->base.value().id;
    EXPECT_EQ(listados, ids.mid(0, 15));
    EXPECT_FALSE(c->loading.value());

    auto vazia = pagina(QString());
    // This reads the controller of the second page, as pagina has just replaced the field.
    EXPECT_TRUE(c->vendas.value().empty());
    auto *nenhum = vazia->findChild<NenhumRegistroWidget *>();
    ASSERT_TRUE(nenhum);
    EXPECT_TRUE(nenhum->isVisible());
    foto(vazia.get(), QStringLiteral("pedidos_cliente_vazio"));
}

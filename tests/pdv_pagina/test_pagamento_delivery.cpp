// The delivery payment page: what it asks for before confirming, the fee
// rules by the number of registered fees, the delivery kind switch, and the
// two ways out (charged in advance, or saved to be charged on delivery).

#include "tests/pdv/pdv_fixture.h"
#include "tests/pdv_menu/ui_testes.h"

#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/components/form/form_field.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Stands in for the source of the fees and for the delivery board. A test fills taxas before the
// page opens, then reads buscas, how often the fees were asked for, and pedidos, the sales put on
// the board in order.
class TaxasFalsas : public IDeliveryPedidos {
public:
    std::vector<TaxaDeliveryDto> taxas;
    std::vector<VendaPtr> pedidos;
    int buscas = 0;
    std::vector<TaxaDeliveryDto> buscarTaxaDelivery() override {
        ++buscas;
        return taxas;
    }
    void adicionarNovoPedido(const VendaPtr &v) override { pedidos.push_back(v); }
};

TaxaDeliveryDto taxa(const QString &nome, double valor) {
    TaxaDeliveryDto t;
    t.nome = nome;
    t.valor = valor;
    return t;
}

// Opens the page on a delivery sale with one product and replaces questions, routes and saving
// with recorders. confirmar_ and salvar_ are read at the moment of the call, so a test can change
// an answer between two clicks. The recorded lists keep growing until a test clears them.
class PagamentoDeliveryTest : public PdvFixture {
public:
    void SetUp() override {
        PdvFixture::SetUp();
        produtos_->lista = {produto("p", "Pizza grande", 62)};
    }
    // Can be called more than once in a test: a delivery sale is loaded again and page_ is
    // replaced, so pointers to the earlier page or its widgets are dead afterwards. The fees go in
    // first because the page asks for them while it opens.
    PdvPagamentoDeliveryPage *abrir(std::vector<TaxaDeliveryDto> taxas = {}) {
        delivery_->taxas = std::move(taxas);
        PdvController &c = carregado(EnumTipoVenda::delivery);
        c.adicionarProduto(nullptr, produtos_->lista[0]);
        auto &g = c.ganchos();
        g.confirmar = [this](QWidget *, const QString &, const QString &texto, const QString &, const std::optional<QString> &) {
            perguntas_ << texto;
            return confirmar_;
        };
        g.abrirRota = [this](const QString &rota, std::function<void()>) { rotas_ << rota; };
        // The flags are noted as finalizar/emitir, so 0/0 means neither. The sale goes into salva_
        // before the refusal is looked at, so salva_ can be set although the save was refused. On
        // success the returned copy carries the id d1, which tells the saved sale from the one
        // sent.
        g.finalizacao = [this](QWidget *, bool finalizar, bool emitir, const VendaDto &v) -> std::optional<VendaDto> {
            finalizacoes_ << QStringLiteral("%1/%2").arg(finalizar).arg(emitir);
            salva_ = v;
            if (!salvar_) return std::nullopt;
            VendaDto r = v;
            r.base.id = QStringLiteral("d1");
            return r;
        };
        PdvPagamentoDeliveryPage::Dependencias d;
        d.controller = controller_;
        d.deliveryController = [this] { return std::static_pointer_cast<IDeliveryPedidos>(delivery_); };
        d.voltarAoDelivery = [this] { ++voltas_; };
        page_ = std::make_unique<PdvPagamentoDeliveryPage>(std::move(d));
        page_->resize(520, 900);
        page_->show();
        return page_.get();
    }
    // Changes the sale directly, without going through the page, so the page is rebuilt
    // afterwards. Needs a page opened by abrir.
    void cliente(const QString &nome) {
        auto c = std::make_shared<VendaClienteStore>();
        c->nome = nome;
        controller_->venda.value()->setCliente(c);
        page_->reconstruir();
    }
    VendaDeliveryStore &delivery() { return *controller_->venda.value()->delivery.value(); }
    // Null when the page has no such button; the fee tests use that to check that one is absent.
    QPushButton *linha(const QString &chave) { return page_->findChild<QPushButton *>(chave); }
    // Looks the button up at each click, because a choice can rebuild the page and a kept pointer
    // would go stale. ASSERT_TRUE returns from this function alone, so after a missing button the
    // test is marked as failed but its body goes on.
    void clicar(const QString &chave) {
        QPushButton *b = linha(chave);
        ASSERT_TRUE(b) << chave.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // An empty text means that podeFinalizar raised no AppException; an exception of another type
    // passes through.
    QString erro() {
        try {
            page_->podeFinalizar();
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }

    std::shared_ptr<TaxasFalsas> delivery_ = std::make_shared<TaxasFalsas>();
    std::unique_ptr<PdvPagamentoDeliveryPage> page_;
    QStringList perguntas_, rotas_, finalizacoes_;
    bool confirmar_ = true;
    bool salvar_ = true;
    std::optional<VendaDto> salva_;
    int voltas_ = 0;
};

// The message names the first gap, not all of them: in "no customer" the moment of the charge is
// missing as well, yet the customer is asked for.
TEST_F(PagamentoDeliveryTest, PodeFinalizarAsksForTheFirstMissingItem) {
    struct Caso {
        const char *nome;
        int taxas;
        std::function<void(PagamentoDeliveryTest &)> preparar;
        QString erro;
    };
    const auto entregaComCliente = [](PagamentoDeliveryTest &t) {
        t.clicar(QStringLiteral("listTileEntrega"));
        t.cliente(QStringLiteral("Ana"));
    };
    const std::vector<Caso> casos = {
        {"nothing chosen", 0, [](PagamentoDeliveryTest &t) { t.cliente(QStringLiteral("Ana")); }, QStringLiteral("Informe o tipo de entrega.")},
        {"no customer", 0, [](PagamentoDeliveryTest &t) { t.clicar(QStringLiteral("listTileRetirada")); }, QStringLiteral("Informe o cliente.")},
        {"blank name", 0,
         [](PagamentoDeliveryTest &t) {
             // A name made of spaces counts as no name.
             t.clicar(QStringLiteral("listTileRetirada"));
             t.cliente(QStringLiteral("   "));
         },
         QStringLiteral("Informe o cliente.")},
        {"no moment", 0, entregaComCliente, QStringLiteral("Informe o momento da cobrança.")},
        {"no method on delivery", 0,
         [&](PagamentoDeliveryTest &t) {
             entregaComCliente(t);
             t.clicar(QStringLiteral("listTileCobrancaEntregaOuRetirada"));
         },
         QStringLiteral("Informe o método de pagamento na Entrega.")},
        {"pick-up charged on pick-up", 3,
         [](PagamentoDeliveryTest &t) {
             // Three fees exist and neither a fee nor a method is chosen, yet nothing is missing:
             // a pick-up needs no delivery fee and no method of payment on delivery.
             t.clicar(QStringLiteral("listTileRetirada"));
             t.cliente(QStringLiteral("Ana"));
             t.clicar(QStringLiteral("listTileCobrancaEntregaOuRetirada"));
         },
         QString()},
        {"two fees, none chosen", 2,
         [&](PagamentoDeliveryTest &t) {
             // Charged in advance, the sale needs no method here, which leaves the fee as the gap:
             // with two on offer the page does not pick one by itself.
             entregaComCliente(t);
             t.clicar(QStringLiteral("listTileCobrancaAntecipada"));
         },
         QStringLiteral("Informe a taxa de entrega")},
        {"one fee, set by Entrega", 1,
         [&](PagamentoDeliveryTest &t) {
             entregaComCliente(t);
             t.clicar(QStringLiteral("listTileCobrancaAntecipada"));
         },
         QString()},
        {"no registered fee", 0,
         [&](PagamentoDeliveryTest &t) {
             entregaComCliente(t);
             t.clicar(QStringLiteral("listTileCobrancaEntregaOuRetirada"));
             t.clicar(QStringLiteral("listTilePix"));
         },
         QString()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::vector<TaxaDeliveryDto> taxas;
        for (int i = 0; i < caso.taxas; ++i) taxas.push_back(taxa(QStringLiteral("Zona %1").arg(i + 1), 5 + i));
        // The cases rely on a fresh sale: "no customer" runs right after a case that set Ana and
        // would otherwise still find her. The fees are Zona 1 at 5, Zona 2 at 6, Zona 3 at 7.
        abrir(taxas);
        caso.preparar(*this);
        EXPECT_EQ(erro(), caso.erro);
    }
}

TEST_F(PagamentoDeliveryTest, FeeGroupByTheNumberOfRegisteredFees) {
    // One fee: "Entrega" sets it; no "* ", no "LIMPAR".
    abrir({taxa(QStringLiteral("Centro"), 8)});
    EXPECT_EQ(delivery_->buscas, 1);
    EXPECT_FALSE(linha(QStringLiteral("Btn taxa entrega")));  // no group before "Entrega"
    clicar(QStringLiteral("listTileEntrega"));
    ASSERT_TRUE(delivery().taxaEntrega.value());
    EXPECT_EQ(delivery().taxaEntrega.value()->nome.value(), QStringLiteral("Centro"));
    QString texto = ui_testes::textoDe(page_.get());
    EXPECT_TRUE(texto.contains(QStringLiteral("Taxa de entrega"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("* Taxa de entrega")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Centro (R$")));
    EXPECT_FALSE(linha(QStringLiteral("Btn limpar taxa")));
    EXPECT_EQ(linha(QStringLiteral("Btn taxa entrega"))->text(), QStringLiteral("ALTERAR"));

    // Two fees: required, cleared by "LIMPAR".
    abrir({taxa(QStringLiteral("Centro"), 8), taxa(QStringLiteral("Bairro"), 12)});
    clicar(QStringLiteral("listTileEntrega"));
    EXPECT_FALSE(delivery().taxaEntrega.value());
    texto = ui_testes::textoDe(page_.get());
    EXPECT_TRUE(texto.contains(QStringLiteral("* Taxa de entrega")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Selecione uma taxa de entrega")));
    // Put into the store directly in place of a choice in a dialog; the rebuild then brings up the
    // clear button that the next click needs.
    delivery().setTaxaEntrega(VendaDeliveryTaxaEntregaStoreFactory::fromTaxaEntregaDto(taxa(QStringLiteral("Bairro"), 12)));
    page_->reconstruir();
    clicar(QStringLiteral("Btn limpar taxa"));
    EXPECT_FALSE(delivery().taxaEntrega.value());

    // None registered.
    abrir();
    clicar(QStringLiteral("listTileEntrega"));
    EXPECT_TRUE(ui_testes::textoDe(page_.get()).contains(QStringLiteral("Nenhuma taxa de entrega informada")));
}

// The status and the fee follow different rules: the status moves with the click whatever the
// answer, while a sale that has a fee keeps its kind of delivery and its fee until the question
// gets a yes.
TEST_F(PagamentoDeliveryTest, SwitchingToPickUpAsksBeforeRemovingTheFeeAndMovesTheStatus) {
    abrir({taxa(QStringLiteral("Centro"), 8)});
    delivery().setStatus(EnumDeliveryPedidoStatus::prontoParaEntregar);
    clicar(QStringLiteral("listTileEntrega"));
    ASSERT_TRUE(delivery().taxaEntrega.value());
    // Declined: the status moved, the fee and kind stay.
    confirmar_ = false;
    clicar(QStringLiteral("listTileRetirada"));
    EXPECT_EQ(perguntas_, QStringList{QStringLiteral("Ao fazer isso o sistema irá remover a taxa de entrega.")});
    EXPECT_EQ(delivery().status.value(), std::optional(EnumDeliveryPedidoStatus::prontoParaRetirar));
    EXPECT_EQ(delivery().tipoEntrega.value(), std::optional(EnumDeliveryTipoEntrega::entregaNoEndereco));
    EXPECT_TRUE(delivery().taxaEntrega.value());
    confirmar_ = true;
    clicar(QStringLiteral("listTileRetirada"));
    EXPECT_EQ(delivery().tipoEntrega.value(), std::optional(EnumDeliveryTipoEntrega::retiradaNoLocal));
    EXPECT_FALSE(delivery().taxaEntrega.value());
    // Back to "Entrega": ready for delivery again; without a fee, no question.
    clicar(QStringLiteral("listTileEntrega"));
    EXPECT_EQ(delivery().status.value(), std::optional(EnumDeliveryPedidoStatus::prontoParaEntregar));
    // The click on "Entrega" set the single fee again, so it is taken out to reach the case
    // without one. The list still holds the two questions asked above, hence the clear.
    delivery().setTaxaEntrega(nullptr);
    perguntas_.clear();
    clicar(QStringLiteral("listTileRetirada"));
    EXPECT_TRUE(perguntas_.isEmpty());
}

// Confirming hands over to the payment page and stops there: no save was requested and nothing is
// on the board. The NFC-e mark is on, unlike in the sale charged on delivery below.
TEST_F(PagamentoDeliveryTest, ChargedInAdvanceOpensThePaymentPage) {
    abrir();
    clicar(QStringLiteral("listTileRetirada"));
    cliente(QStringLiteral("Ana"));
    clicar(QStringLiteral("listTileCobrancaAntecipada"));
    clicar(QStringLiteral("btnConfirmarPedido"));
    EXPECT_TRUE(dialogos_->erros.isEmpty()) << dialogos_->erros.join("; ").toStdString();
    EXPECT_EQ(rotas_, QStringList{QStringLiteral("./pdv_pagamento")});
    EXPECT_TRUE(delivery().emitirNFCeDelivery.value());
    EXPECT_TRUE(finalizacoes_.isEmpty());
    EXPECT_TRUE(delivery_->pedidos.empty());
}

TEST_F(PagamentoDeliveryTest, ChargedOnDeliveryIsSavedUnfinishedForTheBoard) {
    abrir();
    clicar(QStringLiteral("listTileEntrega"));
    cliente(QStringLiteral("Ana"));
    clicar(QStringLiteral("listTileCobrancaEntregaOuRetirada"));
    clicar(QStringLiteral("listTileDinheiro"));
    ASSERT_TRUE(page_->campoTroco()->isVisible());
    EXPECT_TRUE(ui_testes::textoDe(page_.get()).contains(QStringLiteral("O valor total do pedido é de R$")));
    // Digits fill from the right; letters are refused.
    page_->campoTroco()->edit()->clear();
    QTest::keyClicks(page_->campoTroco()->edit(), QStringLiteral("1x0000"));
    EXPECT_EQ(page_->campoTroco()->text(), QStringLiteral("100,00"));
    ui_testes::salvar(page_.get(), QStringLiteral("pdv_pagamento_delivery"));

    // The first save is refused by the step dialog: the page stays, nothing on the board.
    salvar_ = false;
    clicar(QStringLiteral("btnConfirmarPedido"));
    EXPECT_EQ(finalizacoes_, QStringList{QStringLiteral("0/0")});
    EXPECT_TRUE(delivery_->pedidos.empty());
    EXPECT_EQ(voltas_, 0);
    salvar_ = true;
    // F9 has to do the same as the button. The refused try left the page and its choices in place,
    // so nothing is filled in again.
    QTest::keyClick(page_.get(), Qt::Key_F9);
    EXPECT_TRUE(dialogos_->erros.isEmpty()) << dialogos_->erros.join("; ").toStdString();
    ASSERT_TRUE(salva_);
    ASSERT_TRUE(salva_->delivery && salva_->delivery->pagamento);
    EXPECT_DOUBLE_EQ(salva_->delivery->pagamento->troco, 100.0);
    EXPECT_FALSE(salva_->dataHoraFinalizada);
    // The test for an empty list comes first and ends the expression there, so index 0 is not read
    // when the board got nothing.
    EXPECT_FALSE(delivery_->pedidos.empty() || delivery_->pedidos[0]->delivery.value()->emitirNFCeDelivery.value());
    ASSERT_EQ(delivery_->pedidos.size(), 1u);
    // The id d1 is given by the save hook, so finding it here shows that the board received the
    // saved result and not the sale as it was sent.
    EXPECT_EQ(delivery_->pedidos[0]->base.value().id, std::optional<QString>(QStringLiteral("d1")));
    // The sale is still unfinished, so it must not turn up as the last sale.
    EXPECT_FALSE(controller_->ultimaVendaStore.value()->venda.value());
    EXPECT_EQ(voltas_, 1);
}

TEST_F(PagamentoDeliveryTest, ChangeTypedForCashStaysAfterSwitchingToPix) {
    abrir();
    clicar(QStringLiteral("listTileEntrega"));
    cliente(QStringLiteral("Ana"));
    clicar(QStringLiteral("listTileCobrancaEntregaOuRetirada"));
    clicar(QStringLiteral("listTileDinheiro"));
    // The point groups thousands and the comma starts the cents, so this reads 1234.5. With the
    // save refused the page stays open, and confirming has written the amount to the payment
    // record all the same.
    page_->campoTroco()->setText(QStringLiteral("1.234,50"));
    salvar_ = false;
    clicar(QStringLiteral("btnConfirmarPedido"));
    // The same record is read until the end of the test, so the page has to update it in place and
    // not put a new one on the sale.
    auto p = delivery().pagamento.value();
    EXPECT_DOUBLE_EQ(p->troco.value(), 1234.5);
    clicar(QStringLiteral("listTilePix"));
    EXPECT_FALSE(page_->campoTroco()->isVisible());
    clicar(QStringLiteral("btnConfirmarPedido"));
    EXPECT_EQ(p->formaPagamentoEntrega.value(), std::optional(EnumDeliveryFormaPagamentoEntrega::pix));
    EXPECT_DOUBLE_EQ(p->troco.value(), 1234.5);
    ASSERT_TRUE(salva_);
    EXPECT_DOUBLE_EQ(salva_->delivery->pagamento->troco, 1234.5);

    // An empty field stores 0; over the maximum the form stops before saving.
    clicar(QStringLiteral("listTileDinheiro"));
    page_->campoTroco()->setText(QString());
    clicar(QStringLiteral("btnConfirmarPedido"));
    EXPECT_DOUBLE_EQ(p->troco.value(), 0.0);
    // Earlier confirmations are still in the list, so it is emptied to see whether the next one
    // gets as far as saving. The amount is refused before it reaches the record, which keeps the 0
    // stored just before.
    finalizacoes_.clear();
    page_->campoTroco()->setText(QStringLiteral("1.000.000.000.000,00"));
    QTest::keyClick(page_.get(), Qt::Key_F9);
    EXPECT_TRUE(finalizacoes_.isEmpty());
    EXPECT_DOUBLE_EQ(p->troco.value(), 0.0);
}

TEST_F(PagamentoDeliveryTest, OpensWithTheStoredChangeAndBrand) {
    // Without a payment record both fields open empty.
    PdvController &c = carregado(EnumTipoVenda::delivery);
    {
        PdvPagamentoDeliveryPage::Dependencias d;
        // Only the controller is given here and the other callbacks stay empty functions, so
        // opening the page must not call them unchecked.
        d.controller = controller_;
        PdvPagamentoDeliveryPage vazia(std::move(d));
        EXPECT_EQ(vazia.campoTroco()->text(), QString());
    }
    auto p = std::make_shared<VendaDeliveryPagamentoStore>();
    // The record goes in before the second page is built, which reads it on opening. Its amount is
    // not set in this test and shows as 0,00, unlike the empty text of a sale with no record.
    c.venda.value()->delivery.value()->pagamento = p;
    p->bandeiraCartao = QStringLiteral("Visa");
    PdvPagamentoDeliveryPage::Dependencias d;
    d.controller = controller_;
    PdvPagamentoDeliveryPage page(std::move(d));
    EXPECT_EQ(page.campoTroco()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(page.campoBandeira()->text(), QStringLiteral("Visa"));
    EXPECT_EQ(page.botaoConfirmar()->text(), QStringLiteral("F9 - Confirmar pedido"));
    EXPECT_TRUE(ui_testes::textoDe(&page).contains(QStringLiteral("Nenhum endereço informado")));
}

}  // namespace

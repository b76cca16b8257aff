// A delivery order keyed in at the counter: its delivery payment page driven
// by clicks and keys, the order stored in the real file by the sale service,
// and the open board (not a stand-in list) taking it.
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/components/form/form_field.h"
#include "tests/delivery_board/board_fixture.h"
#include "tests/delivery_board/dialogos_driver.h"
#include "tests/pdv/pdv_fakes.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_widget.h"
#include "tests/support/janela.h"
#include "tests/support/screenshot_checks.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using S = EnumDeliveryPedidoStatus;

// Joins two halves that meet in one place: the counter's PdvController, running on fake services,
// and the board fixture's service and controller. The finalisation hook set in SetUp is that link,
// so an order confirmed on the page goes through the sale service before the board is checked.
class BalcaoDelivery : public DeliveryBoard {
protected:
    // The base set-up goes first because the hook uses its service_. When a test starts, the sale
    // is already in delivery mode with one pizza of 42.5, so the tests begin at the payment step.
    void SetUp() override {
        DeliveryBoard::SetUp();
        balcao_.produtos->lista = {::produto(QStringLiteral("p1"), QStringLiteral("Pizza grande"), 42.5)};
        pdv_ = std::make_shared<PdvController>(balcao_.dependencias());
        pdv_->load(EnumTipoVenda::delivery);
        pdv_->adicionarProduto(nullptr, balcao_.produtos->lista[0]);
        // The finalisation steps store the order through the sale service.
        pdv_->ganchos().finalizacao = [this](QWidget *, bool finalizar, bool, const VendaDto &v) -> std::optional<VendaDto> {
            EXPECT_FALSE(finalizar) << "charged on delivery: saved, not finalised";
            // What the service returns is handed back to the controller, which therefore goes on
            // with the sale as stored, id included.
            return service_->saveOrUpdate(v);
        };
    }
    // The reverse of the set-up: the page lets go of the controller it was given, then the
    // controller goes with its hook, which captured this fixture, and the base is torn down last.
    void TearDown() override {
        page_.reset();
        pdv_.reset();
        DeliveryBoard::TearDown();
    }
    void clicar(const QString &chave) {
        // A choice redraws the page: the old lines go first.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the deferred deletions have been carried out, a short turn of the event loop lets
        // the redrawn page settle before a button is looked up. Without the flush, findChild could
        // return an old button of the same object name that is waiting to be deleted.
        QTest::qWait(20);
        auto *b = page_->findChild<QPushButton *>(chave);
        // An ASSERT in a helper returns from the helper only: when a button is missing the test is
        // marked failed, but its body carries on with the next line.
        ASSERT_TRUE(b) << chave.toStdString();
        pela_janela::clicar(b);
    }

    PdvServicosFalsos balcao_;
    std::shared_ptr<PdvController> pdv_;
    std::unique_ptr<PdvPagamentoDeliveryPage> page_;
};

TEST_F(BalcaoDelivery, ChargedOnDeliveryReachesTheOpenBoard) {
    // Dated 1800 s, half an hour, before agora_, so that the order keyed in later has to come
    // ahead of it on the board.
    const VendaDto antiga = salvar(pedido(S::emPreparo, agora_.addSecs(-1800)));
    controller().load();
    ASSERT_EQ(controller().pedidos.value().size(), 1);

    int voltas = 0;
    PdvPagamentoDeliveryPage::Dependencias d;
    d.controller = pdv_;
    // The controller is fetched through a function when the page asks for it. It is the same
    // object the test inspects, so what the page does to the board can be seen without a second
    // controller.
    d.deliveryController = [this]() -> std::shared_ptr<IDeliveryPedidos> { return controller_; };
    d.voltarAoDelivery = [&] { ++voltas; };
    page_ = std::make_unique<PdvPagamentoDeliveryPage>(std::move(d));
    page_->resize(520, 900);
    page_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));

    clicar(QStringLiteral("listTileEntrega"));
    // The customer and address as the counter's customer page leaves them.
    pdv_->venda.value()->setCliente(VendaClienteStoreFactory::fromDto(*pedido(S::aberto, agora_).cliente));
    // The customer was set directly on the sale, not through the page, so the page is rebuilt by
    // hand before the next tile is clicked.
    page_->reconstruir();
    clicar(QStringLiteral("listTileCobrancaEntregaOuRetirada"));
    clicar(QStringLiteral("listTileDinheiro"));
    ASSERT_TRUE(page_->campoTroco()->isVisible());
    pela_janela::clicar(page_->campoTroco()->edit());
    // Selecting the text first makes the typed digits replace it. The last two digits are the
    // cents: "5000" shows as "50,00" and is stored as 50.0 further down.
    page_->campoTroco()->edit()->selectAll();
    pela_janela::digitar(page_.get(), QStringLiteral("5000"));
    EXPECT_EQ(page_->campoTroco()->text(), QStringLiteral("50,00"));
    dialogos::foto(page_.get(), QStringLiteral("delivery_balcao_pagamento"));
    clicar(QStringLiteral("btnConfirmarPedido"));
    EXPECT_TRUE(balcao_.dialogos->erros.isEmpty()) << balcao_.dialogos->erros.join("; ").toStdString();
    EXPECT_EQ(voltas, 1) << "back to the board";

    // On the board, newest first, and open in its panel.
    const auto pedidos = controller().pedidos.value();
    // No load() runs between the confirming click and this reading, so the second order is here
    // because confirming put it on the live board.
    ASSERT_EQ(pedidos.size(), 2);
    const auto novo = pedidos[0];
    ASSERT_TRUE(novo->base.value().id);
    EXPECT_NE(novo->base.value().id, antiga.base.id);
    EXPECT_TRUE(novo->delivery.value()->timerAtivo());
    ASSERT_TRUE(pedido_->pedido.value());
    EXPECT_EQ(pedido_->pedido.value()->base.value().id, novo->base.value().id);

    // Stored as the board reads it back.
    const auto gravada = completo_.getById(novo->base.value().id);
    // The checks from here on read the sale back by id, not from the board's objects, so a value
    // that was only kept in memory would fail them.
    ASSERT_TRUE(gravada && gravada->delivery && gravada->delivery->pagamento);
    EXPECT_FALSE(gravada->dataHoraFinalizada);
    EXPECT_EQ(gravada->delivery->tipoEntrega, EnumDeliveryTipoEntrega::entregaNoEndereco);
    EXPECT_EQ(gravada->delivery->pagamento->formaPagamentoEntrega, EnumDeliveryFormaPagamentoEntrega::dinheiro);
    EXPECT_DOUBLE_EQ(gravada->delivery->pagamento->troco, 50.0);
    // Rebuilding the list from the store must give the same two orders in the same sequence as the
    // live update did.
    controller().load();
    EXPECT_EQ(idsNoQuadro(), (QStringList{*novo->base.value().id, *antiga.base.id}));
}

// An order switched from delivery to pickup keeps nothing the courier was to
// collect: no cash method, no change, on the stored order and in the panel.
TEST_F(BalcaoDelivery, SwitchedToPickupTheOrderKeepsNoCashToCollect) {
    controller().load();
    PdvPagamentoDeliveryPage::Dependencias d;
    d.controller = pdv_;
    d.deliveryController = [this]() -> std::shared_ptr<IDeliveryPedidos> { return controller_; };
    d.voltarAoDelivery = [] {};
    page_ = std::make_unique<PdvPagamentoDeliveryPage>(std::move(d));
    page_->resize(520, 900);
    page_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    pdv_->venda.value()->setCliente(VendaClienteStoreFactory::fromDto(*pedido(S::aberto, agora_).cliente));
    page_->reconstruir();
    clicar(QStringLiteral("listTileEntrega"));
    clicar(QStringLiteral("listTileCobrancaEntregaOuRetirada"));
    clicar(QStringLiteral("listTileDinheiro"));
    pela_janela::clicar(page_->campoTroco()->edit());
    page_->campoTroco()->edit()->selectAll();
    pela_janela::digitar(page_.get(), QStringLiteral("5000"));
    // Cash and change for 50,00 are already chosen at this point, so the switch to pickup has
    // something to clear; choosing pickup at the start would prove nothing.
    clicar(QStringLiteral("listTileRetirada"));
    EXPECT_FALSE(page_->findChild<QPushButton *>(QStringLiteral("listTileDinheiro"))) << "no method to collect for a pickup";
    clicar(QStringLiteral("btnConfirmarPedido"));
    EXPECT_TRUE(balcao_.dialogos->erros.isEmpty()) << balcao_.dialogos->erros.join("; ").toStdString();

    ASSERT_EQ(controller().pedidos.value().size(), 1);
    const auto novo = controller().pedidos.value().first();
    const auto gravada = completo_.getById(novo->base.value().id);
    ASSERT_TRUE(gravada && gravada->delivery && gravada->delivery->pagamento);
    EXPECT_EQ(gravada->delivery->tipoEntrega, EnumDeliveryTipoEntrega::retiradaNoLocal);
    EXPECT_FALSE(gravada->delivery->pagamento->formaPagamentoEntrega);
    EXPECT_DOUBLE_EQ(gravada->delivery->pagamento->troco, 0.0);
    EXPECT_TRUE(gravada->delivery->statusDataHora) << "the new order counts its time from now";

    // The panel shares the fixture's controller and selected order, so it draws what confirming
    // left open there.
    DeliveryPedidoWidget painel(&controller(), pedido_.get());
    painel.resize(600, 900);
    const QImage shot = screenshot::take(&painel);
    // The text that must be present is checked on the same image as the two that must be absent;
    // it shows that the panel was drawn with this order, and an empty picture cannot pass.
    EXPECT_TRUE(screenshot::textDrawn(&painel, shot, QStringLiteral("Retirada no local")));
    EXPECT_FALSE(screenshot::textDrawn(&painel, shot, QStringLiteral("Troco para")));
    EXPECT_FALSE(screenshot::textDrawn(&painel, shot, QStringLiteral("Dinheiro")));
}

}  // namespace

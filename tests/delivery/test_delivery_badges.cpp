// The delivery board's status badge and payment-order row: colours, texts,
// the elapsed time and its one-second ticker, on live sale stores.
#include "app/modules/integracoes/delivery/pages/components/delivery_ordem_pagamento_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_status_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_status_ordem_pagamento_widget.h"
#include "app/modules/pdv/submodules/venda/stores/venda_delivery_relogio.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using S = EnumDeliveryPedidoStatus;

// The expected text colours. The colour for a sale without status, blueGrey, is the one whose
// background is not made from the same shade.
const QColor red(0xE5, 0x39, 0x35), indigo(0x39, 0x49, 0xAB), cyan(0x00, 0xAC, 0xC1), orange(0xFB, 0x8C, 0x00),
    blue(0x1E, 0x88, 0xE5), purple(0x8E, 0x24, 0xAA), green(0x43, 0xA0, 0x47), blueGrey(0x54, 0x6E, 0x7A);

// Comparing two QColor values looks at 16-bit channels, so the expected background is made with
// the fraction 0.1; an 8-bit alpha of 25 or 26 would not compare equal.
QColor aDezPorCento(QColor c) {
    c.setAlphaF(0.1f);
    return c;
}

// What a test case says about a sale; designated initialisers let a row name just the fields that
// differ, in the order declared here. The two cancellation fields count only together with iFood,
// and semDelivery makes everything but excluido irrelevant.
struct Pedido {
    std::optional<S> status{};
    bool excluido = false;
    bool iFood = false;
    std::optional<bool> solicitouCancelamento{};
    std::optional<bool> canceladoPeloIFood{};
    std::optional<QDateTime> statusDataHora{};
    bool semDelivery = false;
};

// Builds the sale as a DTO and passes it through the store factory, so the badges under test get a
// live store. A deleted sale is one with a deletion time, and semDelivery leaves the whole
// delivery part absent, which is a different case from a delivery without status.
VendaPtr venda(const Pedido &p) {
    VendaDto v(BaseDtoFields{}, {}, 1);
    v.tipoVenda = EnumTipoVenda::delivery;
    if (p.excluido) v.base.dataHoraDeletado = QDateTime::currentDateTime();
    if (!p.semDelivery) {
        VendaDelivery d;
        d.status = p.status;
        d.statusDataHora = p.statusDataHora;
        if (p.iFood) {
            d.iFood = VendaDeliveryIFood{};
            d.iFood->id = QStringLiteral("if-1");
            d.iFood->consumidorSolicitouCancelamento = p.solicitouCancelamento;
            d.iFood->canceladoPeloIFood = p.canceladoPeloIFood;
        }
        v.delivery = d;
    }
    return VendaStoreFactory::fromDto(v);
}

// Saves a picture of the widget in a screenshots folder beside the test program. The events are
// processed after adjustSize so that pending layout work is done before the grab. No test compares
// the picture with anything.
QString foto(Guardado<QWidget> w, const QString &nome) {
    w->adjustSize();
    QApplication::processEvents();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString caminho = dir + QLatin1Char('/') + nome + QStringLiteral(".png");
    w->grab().save(caminho);
    return caminho;
}

TEST(DeliveryBadges, TextAndColourOfEachState) {
    // 303 seconds ago reads as 5 minutes and goes on doing so for another 57 seconds, so a slow
    // run does not change the expected text.
    const QDateTime cincoMinutos = QDateTime::currentDateTime().addSecs(-5 * 60 - 3);
    struct Caso {
        const char *nome;
        Pedido pedido;
        QString texto;
        QColor cor, fundo;
        bool relogio;
    };
    // Base of the background when there is no status; the text uses the darker blueGrey.
    const QColor blueGrey500(0x60, 0x7D, 0x8B);
    // The rows also fix which fact wins. A cancellation request hides the status "Em preparo", and
    // if iFood has cancelled as well, the text stays "Cancelamento solicitado" but turns red. A
    // deleted or cancelled sale hides "Aberto" in the same way. The last field expects the clock
    // for a sale still under way or without status, and none for a finished, deleted or cancelled
    // one or one with a cancellation request.
    const Caso casos[] = {
        {"cancel requested", {.status = S::emPreparo, .iFood = true, .solicitouCancelamento = true}, "Cancelamento solicitado",
         orange, aDezPorCento(orange), false},
        {"cancel requested, cancelled",
         {.status = S::emPreparo, .iFood = true, .solicitouCancelamento = true, .canceladoPeloIFood = true},
         "Cancelamento solicitado", red, aDezPorCento(red), false},
        {"deleted", {.status = S::aberto, .excluido = true}, "Excluído", red, aDezPorCento(red), false},
        {"cancelled by iFood", {.status = S::aberto, .iFood = true, .solicitouCancelamento = false, .canceladoPeloIFood = true},
         "Cancelado pelo iFood", red, aDezPorCento(red), false},
        {"finished", {.status = S::finalizado, .statusDataHora = cincoMinutos}, "Finalizado", green, aDezPorCento(green), false},
        {"no status", {}, "", blueGrey, aDezPorCento(blueGrey500), true},
        {"no delivery data", {.semDelivery = true}, "", blueGrey, aDezPorCento(blueGrey500), true},
        {"waiting", {.status = S::aguardandoConfirmacao}, "Aguardando confirmação", indigo, aDezPorCento(indigo), true},
        {"open", {.status = S::aberto}, "Aberto", cyan, aDezPorCento(cyan), true},
        {"preparing, 5 minutes", {.status = S::emPreparo, .statusDataHora = cincoMinutos}, "Em preparo 5 minutos", orange,
         aDezPorCento(orange), true},
        {"ready to pick up", {.status = S::prontoParaRetirar}, "Pronto para retirar", blue, aDezPorCento(blue), true},
        {"ready to deliver", {.status = S::prontoParaEntregar}, "Pronto para entregar", blue, aDezPorCento(blue), true},
        {"out for delivery", {.status = S::saiuParaEntrega}, "Saiu para entrega", purple, aDezPorCento(purple), true},
    };
    QWidget coluna;
    coluna.setStyleSheet(QStringLiteral("background: white;"));
    auto *col = new QVBoxLayout(&coluna);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Created without a parent; adding it to the layout makes coluna its owner, which deletes
        // it at the end of the test.
        auto *b = new DeliveryPedidoStatusWidget(venda(c.pedido));
        col->addWidget(b, 0, Qt::AlignLeft);
        // The text joins the status and the elapsed time, as in "Em preparo 5 minutos". Rows
        // without statusDataHora show the status alone, even where the clock is expected.
        EXPECT_EQ(b->textoMostrado(), c.texto);
        EXPECT_EQ(b->conteudo().cor, c.cor);
        EXPECT_EQ(b->conteudo().fundo, c.fundo);
        EXPECT_EQ(b->conteudo().relogio, c.relogio);
    }
    coluna.show();
    foto(&coluna, QStringLiteral("delivery_status_badges"));
}

// The badge follows the sale: a status change and each second's tick redraw
// it; the ticker runs while a badge of that sale lives, and a badge keeps its
// sale alive when the board has let it go. The ticker reads a clock set here,
// so a tick shows the time set however late it comes.
TEST(DeliveryBadges, FollowsTheSaleAndItsTickerGoesWithTheLastBadge) {
    QDateTime agora = QDateTime::currentDateTime();
    venda_delivery_relogio::setRelogio([&agora] { return agora; });
    // Takes the test clock away on every way out, including a failed ASSERT, because the lambda
    // refers to the local agora. Being declared after agora, volta is destroyed before it.
    struct Volta {
        ~Volta() { venda_delivery_relogio::setRelogio({}); }
    } volta;
    // A bound only for a ticker that never ticks: one comes each second.
    const auto mostra = [](Guardado<DeliveryPedidoStatusWidget> b, const QString &texto) {
        return QTest::qWaitFor([&] { return b->textoMostrado() == texto; }, 60000);
    };

    VendaPtr v = venda({.status = S::aberto, .statusDataHora = agora.addSecs(-3)});
    std::weak_ptr<VendaStore> fraca = v;
    // Held apart from the sale so the ticker can still be asked about after the sale has gone; the
    // last check shows that this pointer does not keep the sale alive.
    const DeliveryPtr delivery = v->delivery.value();
    auto *cartao = new DeliveryPedidoStatusWidget(v);
    auto *detalhe = new DeliveryPedidoStatusWidget(v);
    EXPECT_TRUE(delivery->timerAtivo());
    EXPECT_EQ(cartao->textoMostrado(), QStringLiteral("Aberto 3 segundos"));
    // Only the clock moves here. The status time lies 3 seconds back, so the next tick must show 4
    // seconds.
    agora = agora.addSecs(1);
    ASSERT_TRUE(mostra(cartao, QStringLiteral("Aberto 4 segundos"))) << cartao->textoMostrado().toStdString();
    EXPECT_EQ(cartao->findChild<QLabel *>(QStringLiteral("tempo"))->text(), QStringLiteral("4 segundos"));

    // No events run between the change and the checks, so the badge has to follow a status change
    // at once, without waiting for a tick.
    delivery->setStatus(S::emPreparo);
    EXPECT_EQ(detalhe->findChild<QLabel *>(QStringLiteral("status"))->text(), QStringLiteral("Em preparo"));
    EXPECT_EQ(detalhe->conteudo().cor, orange);
    delivery->setStatus(S::finalizado);
    EXPECT_EQ(detalhe->textoMostrado(), QStringLiteral("Finalizado"));
    // The badge was never shown on screen, so isVisible would be false in any case; isVisibleTo
    // tells whether the label itself was hidden.
    EXPECT_FALSE(detalhe->findChild<QLabel *>(QStringLiteral("relogio"))->isVisibleTo(detalhe));
    // Going back to a status under way must leave the ticker running, which the steps below rely
    // on.
    delivery->setStatus(S::saiuParaEntrega);
    ASSERT_TRUE(delivery->timerAtivo());

    v.reset();  // the board reloaded: only the badges hold the sale now
    ASSERT_FALSE(fraca.expired());
    // The badges have no parent and are deleted by hand, one at a time, to show that the ticker
    // stops with the last one and not with the first.
    delete detalhe;
    EXPECT_TRUE(delivery->timerAtivo()) << "the card's badge still shows it";
    // A full minute more takes the text from seconds to minutes, with the singular "1 minuto".
    agora = agora.addSecs(60);
    EXPECT_TRUE(mostra(cartao, QStringLiteral("Saiu para entrega 1 minuto"))) << cartao->textoMostrado().toStdString();
    delete cartao;
    EXPECT_FALSE(delivery->timerAtivo());
    EXPECT_TRUE(fraca.expired());
}

TEST(DeliveryBadges, PaymentOrderRowAndStatusLabel) {
    struct Caso {
        EnumStatusOrdemPagamento status;
        QString texto;
        QColor cor;
    };
    const Caso casos[] = {
        {EnumStatusOrdemPagamento::pendente, "Pendente", orange},
        {EnumStatusOrdemPagamento::cancelada, "Cancelada", red},
        {EnumStatusOrdemPagamento::importada, "Importada", green},
        {EnumStatusOrdemPagamento::finalizada, "Finalizada", green},
    };
    QWidget coluna;
    coluna.setStyleSheet(QStringLiteral("background: white;"));
    coluna.setFixedWidth(420);
    auto *col = new QVBoxLayout(&coluna);
    for (const Caso &c : casos) {
        VendaOrdemPagamentoDto d;
        d.status = c.status;
        // A pending order is left without base fields and so has no creation time; its row must
        // show "Data não disponível" instead of a date.
        if (c.status != EnumStatusOrdemPagamento::pendente) {
            d.base = BaseDtoFields{};
            d.base->dataHoraCriado = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
        }
        auto ordem = VendaOrdemPagamentoStoreFactory::fromDto(d);
        auto *linha = new DeliveryOrdemPagamentoWidget(ordem);
        col->addWidget(linha);
        auto *rotulo = linha->findChild<DeliveryStatusOrdemPagamentoWidget *>();
        ASSERT_TRUE(rotulo);
        EXPECT_EQ(rotulo->text(), c.texto);
        EXPECT_EQ(rotulo->cor(), c.cor);
        EXPECT_EQ(linha->findChild<QLabel *>(QStringLiteral("criado em"))->text(),
                  c.status == EnumStatusOrdemPagamento::pendente ? QStringLiteral("Data não disponível")
                                                                : QStringLiteral("05/03/2026 14:07"));
    }
    coluna.show();
    foto(&coluna, QStringLiteral("delivery_ordens_pagamento"));

    // The label follows the order's status.
    auto ordem = VendaOrdemPagamentoStoreFactory::fromDto(VendaOrdemPagamentoDto{});
    DeliveryStatusOrdemPagamentoWidget rotulo(ordem);
    EXPECT_EQ(rotulo.cor(), orange);
    // A plain assignment to the store's field must reach the label, again with no events run in
    // between. The order made from an empty DTO started as pending, hence the orange before.
    ordem->status = EnumStatusOrdemPagamento::cancelada;
    EXPECT_EQ(rotulo.text(), QStringLiteral("Cancelada"));
    EXPECT_EQ(rotulo.cor(), red);
}

}  // namespace

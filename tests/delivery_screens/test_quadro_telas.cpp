// The board as a desktop shows it: both layouts and the order page, each
// screenshot checked for what it must show (the cards with their status and
// its time, the open order, the actions offered), and written to the
// program's test-output folder for a look.
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_status_widget.h"
#include "tests/delivery_screens/quadro_fixture.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QToolButton>

namespace {

using quadro_delivery::QuadroDelivery;

// Handles pending events and then waits 50 ms, so that layout and painting caused by the last
// change can finish before the picture is taken. The picture is of the whole window that holds the
// widget, even when a page inside it is passed.
QImage foto(Guardado<QWidget> w, const QString &nome) {
    QApplication::processEvents();
    QTest::qWait(50);
    return screenshot::save(w->window(), pastaDeSaida() + QStringLiteral("/delivery_quadro_") + nome + QStringLiteral(".png"));
}

// The visible button of that text, and whether it can be pressed.
std::optional<bool> botao(QWidget *raiz, const QString &texto) {
    // The first visible button whose text matches exactly decides. An empty result means the
    // action is not offered, while false means it is shown but disabled, so a comparison with
    // std::optional(true) demands both shown and enabled. Visibility is judged relative to the
    // root.
    for (auto *b : raiz->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(raiz) && b->text() == texto) return b->isEnabled();
    return std::nullopt;
}

class QuadroTelas : public QuadroDelivery {
protected:
    // An order whose status began when it was taken, as the counter and the imports store it.
    VendaDto salvarDesde(S status, int segundos, EnumDeliveryTipoEntrega tipo = EnumDeliveryTipoEntrega::entregaNoEndereco,
                         const std::optional<QString> &dispositivo = std::nullopt) {
        // The same instant serves as the order's time and as the start of its status, so the badge
        // counts the age given here: 900 seconds must read as 15 minutes.
        VendaDto v = pedido(status, agora_.addSecs(-segundos), tipo);
        v.delivery->statusDataHora = agora_.addSecs(-segundos);
        // Without a terminal given, the order keeps the one pedido() put in it.
        if (dispositivo) v.idDispositivo = dispositivo;
        return salvar(v);
    }
    // Each card's status badge as drawn: its text, and its time when it counts one.
    static QStringList badges(Guardado<QWidget> page, const QImage &shot) {
        // Texts are gathered in the order cards() returns the cards, so a caller comparing the
        // whole list checks the sorting as well as the wording.
        QStringList r;
        for (auto *card : cards(page)) {
            auto *badge = card->findChild<DeliveryPedidoStatusWidget *>();
            // Only the first word is looked for in the picture, for example "Em" of "Em preparo 15
            // minutos". The time is a label of its own and is checked separately below.
            EXPECT_TRUE(screenshot::textDrawn(page, shot, badge->textoMostrado().section(QLatin1Char(' '), 0, 0)));
            auto *tempo = badge->findChild<QLabel *>(QStringLiteral("tempo"));
            // The time label has to exist in every badge, since it is used without a null check; a
            // status that counts no time merely hides it.
            if (tempo->isVisibleTo(badge)) {
                EXPECT_TRUE(screenshot::textDrawn(page, shot, tempo->text())) << tempo->text().toStdString();
            }
            r << badge->textoMostrado();
        }
        return r;
    }
};

TEST_F(QuadroTelas, BothLayoutsAndTheOrderPageShowTheOrdersTheirTimesAndTheirActions) {
    // Saved from oldest to newest, so the newest-first list expected below is the reverse of the
    // saving order. The ages of 1800, 900 and 60 seconds become 30 minutes, 15 minutes and 1
    // minute.
    salvarDesde(S::finalizado, 3600);
    salvarDesde(S::saiuParaEntrega, 1800, EnumDeliveryTipoEntrega::entregaNoEndereco, QStringLiteral("outro-dispositivo"));
    salvarDesde(S::emPreparo, 900, EnumDeliveryTipoEntrega::retiradaNoLocal);
    const VendaDto novo = salvarDesde(S::aberto, 60);

    // At 1100 wide the board has room for the list and the order panel side by side. The test
    // selects nothing, yet the newest order must already be open.
    auto *page = abrir(1100);
    ASSERT_TRUE(page);
    ASSERT_EQ(idAberto(), *novo.base.id);
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    DispositivoClienteDto outro;
    outro.idDispositivo = QStringLiteral("outro-dispositivo");
    outro.nome = QStringLiteral("Caixa da varanda");
    // The controller's list of terminals is filled by hand with the id stored in the second order,
    // so that its card can show a name for it.
    page->controller()->dispositivos = QList<DispositivoClienteDto>{outro};
    QImage shot = foto(page, QStringLiteral("paisagem"));
    EXPECT_TRUE(screenshot::textDrawn(page, shot, QStringLiteral("Caixa da varanda"))) << "the order of another terminal says whose";
    // Newest first; every status but the final one counts its time.
    EXPECT_EQ(badges(page, shot), (QStringList{QStringLiteral("Aberto 1 minuto"), QStringLiteral("Em preparo 15 minutos"),
                                               QStringLiteral("Saiu para entrega 30 minutos"), QStringLiteral("Finalizado")}));
    auto *painel = page->findChild<QWidget *>(QStringLiteral("DeliveryPedidoWidget"));
    ASSERT_TRUE(painel && painel->isVisible());
    // The picture is cut down to the panel's rectangle, in page coordinates, so a text that
    // appears only on a card in the list does not count. "Venda - " is matched without what
    // follows it.
    for (const QString &t : {QStringLiteral("Venda - "), QStringLiteral("Pedido realizado no Aplicativo"), QStringLiteral("Ana"),
                             QStringLiteral("Rua das Flores, 12"), QStringLiteral("Total a pagar"), QStringLiteral("Cartão")})
        EXPECT_TRUE(screenshot::textDrawn(painel, shot.copy(QRect(painel->mapTo(page, QPoint()), painel->size())), t))
            << t.toStdString();
    EXPECT_EQ(botao(painel, QStringLiteral("INICIAR PREPARO")), std::optional(true));
    EXPECT_EQ(botao(painel, QStringLiteral("EXCLUIR")), std::optional(true));
    EXPECT_EQ(botao(painel, QStringLiteral("EDITAR")), std::optional(true)) << "an open order is edited from the panel";
    EXPECT_TRUE(page->findChild<QToolButton *>(QStringLiteral("BtnImprimir"))->isVisible());
    EXPECT_TRUE(page->findChild<QToolButton *>(QStringLiteral("BtnCompartilhar"))->isVisible());

    // At 600 wide there is room for one pane only, so the order that was open must move to a page
    // of its own. The change of route is awaited for up to 3 seconds.
    host_->resize(600, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath() == QStringLiteral("/delivery/visualizar"); }, 3000));
    // A changed path does not prove that the new page has finished drawing, hence the extra wait
    // before the picture.
    QTest::qWait(200);
    const Guardado<QWidget> pagina = nav_->currentPage();
    shot = foto(pagina, QStringLiteral("pagina_pedido"));
    for (const QString &t : {QStringLiteral("Pedido"), QStringLiteral("Venda - "), QStringLiteral("Aberto"),
                             QStringLiteral("INICIAR PREPARO")})
        EXPECT_TRUE(screenshot::textDrawn(pagina, shot, t)) << t.toStdString();
    EXPECT_TRUE(pagina->findChild<QToolButton *>(QStringLiteral("BtnImprimir"))->isVisible());

    // Leaving the order page must also clear the open order. Otherwise the narrow board would
    // still have one selected, and the print and share buttons checked below belong to an open
    // order.
    nav_->popPage(nav_->currentPage());
    quadro_delivery::assentar();
    ASSERT_EQ(aberto(), nullptr);
    shot = foto(page, QStringLiteral("retrato"));
    EXPECT_EQ(badges(page, shot).size(), 4);
    EXPECT_FALSE(page->findChild<QWidget *>(QStringLiteral("DeliveryPedidoWidget"))) << "one pane in portrait";
    EXPECT_FALSE(page->findChild<QToolButton *>(QStringLiteral("BtnImprimir"))->isVisible());
    EXPECT_FALSE(page->findChild<QToolButton *>(QStringLiteral("BtnCompartilhar"))->isVisible());
}

// A finished order the courier was paid for in cash, with change: the panel
// shows what was paid and, below it, the change.
TEST_F(QuadroTelas, AFinishedOrderPaidWithChangeShowsTheChange) {
    // Taken an hour ago and finished ten minutes ago.
    VendaDto v = pedido(S::finalizado, agora_.addSecs(-3600));
    v.delivery->statusDataHora = agora_.addSecs(-600);
    v.delivery->pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaNaEntrega,
                                                   EnumDeliveryFormaPagamentoEntrega::dinheiro, 50, {}};
    v.dataHoraFinalizada = agora_.addSecs(-600);
    VendaFormaPagamentoDto dinheiro;
    dinheiro.formaPagamento = EnumFormaPagamento::dinheiro;
    dinheiro.idDispositivo = v.idDispositivo.value_or(QString());
    dinheiro.valor = 50;
    // The sale is worth 42.50 and 50 was handed over, leaving 50 - 42.50 = 7.50 as change. The
    // three amounts differ, so a value shown beside the wrong caption fails the test.
    dinheiro.valorVenda = 42.5;
    v.pagamento.formasPagamento = {dinheiro};
    v.valorPago = 50;
    v.valorTroco = 7.5;
    const VendaDto salvo = salvar(v);
    auto *page = abrir(1100);
    ASSERT_TRUE(page);
    ASSERT_EQ(idAberto(), *salvo.base.id);
    auto *painel = page->findChild<QWidget *>(QStringLiteral("DeliveryPedidoWidget"));
    ASSERT_TRUE(painel && painel->isVisible());
    // Visible, non-empty labels in child order. The checks below rely on an amount's label coming
    // directly after its caption in this list.
    QStringList textos;
    for (auto *l : painel->findChildren<QLabel *>())
        if (l->isVisibleTo(painel) && !l->text().isEmpty()) textos << l->text();
    foto(page, QStringLiteral("finalizado_com_troco"));
    // Returns the text that follows a caption. With the caption last, value() gives an empty
    // string; with the caption absent, indexOf gives -1 and the first text of the list comes back.
    // The joined list in the last check's message helps to tell these apart.
    const auto depois = [&](const QString &rotulo) { return textos.value(textos.indexOf(rotulo) + 1); };
    EXPECT_EQ(depois(QStringLiteral("Total a pagar")), ext::money(42.5));
    EXPECT_EQ(depois(QStringLiteral("Total pago")), ext::money(50));
    EXPECT_EQ(depois(QStringLiteral("Troco")), ext::money(7.5)) << textos.join(u'|').toStdString();
}

TEST_F(QuadroTelas, TheEmptyBoardSaysSoAndOffersANewOrder) {
    auto *page = abrir(600);
    ASSERT_TRUE(page);
    const QImage shot = foto(page, QStringLiteral("retrato_vazio"));
    EXPECT_TRUE(screenshot::textDrawn(page, shot, QStringLiteral("Nenhum pedido encontrado.")));
    EXPECT_TRUE(screenshot::textDrawn(page, shot, QStringLiteral("Delivery")));
    int novos = 0;
    // Adds 1 for each visible button of that name. Hidden ones may exist, but exactly one may be
    // on screen.
    for (auto *b : page->findChildren<QToolButton *>(QStringLiteral("BtnNovoDelivery"))) novos += b->isVisible();
    EXPECT_EQ(novos, 1);
}

}  // namespace

// The delivery order card: its panes for each origin and state, taps and
// slides, the frame's lines, the highlight, the next-status button moving a
// stored order, and the card keeping its sale alive across a reload.
#include "tests/delivery_card/card_fixture.h"

#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_informacoes_auxiliares.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_status_widget.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using S = EnumDeliveryPedidoStatus;
using T = EnumDeliveryTipoEntrega;

// Each row builds one order, shows its card and reads both panes by dragging right, then left. The
// labels are compared as ordered lists, so a pane with the right actions in the wrong order fails
// too.
TEST_F(DeliveryCard, PanesForEachOriginAndState) {
    enum Origem { proprio, ifood, catalogoOnline };
    struct Caso {
        const char *nome;
        Origem origem;
        S status;
        // The labels expected in the start pane and in the end pane; an empty list means that the
        // drag must open nothing.
        QStringList inicio, fim;
        // From here on the fields have defaults, so a row gives values only as far as the last one
        // it changes. In the row with the cancellation asked, the four values after the status
        // lists' type are excluido, pago, finalizada and then solicitouCancelamento, which is
        // true.
        T tipo = T::entregaNoEndereco;
        bool excluido = false, pago = false, finalizada = false;
        std::optional<bool> solicitouCancelamento{};
        bool comNota = false;
    };
    const Caso casos[] = {
        {"own, waiting", proprio, S::aguardandoConfirmacao, {"EXCLUIR", "EDITAR"}, {"CONFIRMAR PEDIDO"}},
        {"own, open: no EDITAR on the card", proprio, S::aberto, {"EXCLUIR"}, {"INICIAR PREPARO"}},
        {"own, preparing, delivered", proprio, S::emPreparo, {"EXCLUIR", "EDITAR"}, {"CONCLUIR PREPARO"}},
        {"own, preparing, paid", proprio, S::emPreparo, {"EXCLUIR"}, {"CONCLUIR PREPARO"}, T::entregaNoEndereco, false, true},
        {"own, deleted", proprio, S::emPreparo, {}, {}, T::entregaNoEndereco, true},
        {"own, out for delivery", proprio, S::saiuParaEntrega, {"EXCLUIR"}, {"FINALIZAR"}},
        {"own, finished with NFC-e to send", proprio, S::finalizado, {"EXCLUIR"}, {"TRANSMITIR NFC-e"},
         T::retiradaNoLocal, false, true, true},
        {"iFood, waiting", ifood, S::aguardandoConfirmacao, {"EXCLUIR"}, {"CONFIRMAR PEDIDO"}},
        {"iFood, cancellation asked", ifood, S::emPreparo, {}, {"REJEITAR", "ACEITAR", "CONCLUIR PREPARO"},
         T::retiradaNoLocal, false, false, false, true},
        {"iFood, finished", ifood, S::finalizado, {}, {"TRANSMITIR NFC-e"}, T::entregaNoEndereco, false, true, true},
        {"iFood, finished, NFC-e issued", ifood, S::finalizado, {}, {}, T::entregaNoEndereco, false, true, true, {}, true},
        {"catalogue, ready for pick-up", catalogoOnline, S::prontoParaRetirar, {"EXCLUIR"}, {"FINALIZAR"}, T::retiradaNoLocal},
        {"catalogue, preparing", catalogoOnline, S::emPreparo, {"EXCLUIR", "EDITAR"}, {"CONCLUIR PREPARO"}},
    };
    // Lets the finished orders offer TRANSMITIR NFC-e. The row with a note already issued shows
    // the other half of the rule: same status, empty end pane.
    controller().podeEmitirNFCe = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The changes go into the DTO before the store is made from it, so the card is born in the
        // state under test and no later update is involved.
        VendaDto v = novo(c.status, c.tipo);
        if (c.origem == ifood) iFood(v, c.solicitouCancelamento);
        if (c.origem == catalogoOnline) catalogo(v);
        if (c.excluido) v.base.dataHoraDeletado = agora_;
        if (c.pago) pago(v);
        if (c.finalizada) v.dataHoraFinalizada = agora_;
        if (c.comNota) v.idNotaFiscal = QStringLiteral("nf-1");
        // No delete is needed: mostrar hands the card to its window, and the window of the next
        // row replaces this one.
        auto *card = new DeliveryPedidoItemWidget(VendaStoreFactory::fromDto(v), &controller());
        mostrar(card, {500, 200});
        // painel closes the card after reading it, so the second drag starts from the middle again
        // and not from an open start pane.
        EXPECT_EQ(painel(card, 200), c.inicio);
        EXPECT_EQ(painel(card, -200), c.fim);
    }
}

TEST_F(DeliveryCard, ATapSelectsASlideDoesNot) {
    auto *card = new DeliveryPedidoItemWidget(VendaStoreFactory::fromDto(novo(S::emPreparo)), &controller());
    mostrar(card, {500, 200});
    QSignalSpy toques(card, &DeliveryPedidoItemWidget::tocado);
    // The click lands on a label inside the card, not on the card itself, and must still count as
    // a tap on the card.
    pela_janela::clicar(card->findChild<QLabel *>(QStringLiteral("cliente")));
    EXPECT_EQ(toques.count(), 1);
    // Compares pointers, so the signal must carry the very store the card shows and not an equal
    // copy. ASSERT, as the later counts rest on this first tap.
    ASSERT_EQ(toques.first().first().value<VendaPtr>(), card->pedido());

    arrastar(card, 200);
    EXPECT_EQ(card->deslizante()->ladoAberto(), SlideToRevealItem::Lado::inicio);
    EXPECT_EQ(toques.count(), 1) << "a slide is no tap";
    // A tap on an open card only closes it.
    pela_janela::clicar(card, QPoint(card->width() - 30, card->height() / 2));
    // Waits for the pane to close before its side is read. The tap count must stay at 1, since
    // this click was spent on closing.
    QTest::qWait(300);
    EXPECT_EQ(card->deslizante()->ladoAberto(), SlideToRevealItem::Lado::nenhum);
    EXPECT_EQ(toques.count(), 1);
}

// One order gets everything the frame can show at once: iFood origin, a foreign terminal, two
// pending payment orders and an issued note. A plain catalogue order then shows which of these
// marks disappear.
TEST_F(DeliveryCard, FrameLinesTerminalMarkerAndStrip) {
    VendaDto v = novo(S::emPreparo);
    iFood(v);
    // An id other than this terminal's makes the card show the terminal box; the name in it comes
    // from the controller's list, matched by id.
    v.idDispositivo = QStringLiteral("outro-terminal");
    // Two pending orders, created at 14:07 and 15:00. The tooltip has to name the 14:07 one, which
    // is both the first in the list and the earlier.
    auto o1 = VendaOrdemPagamentoDto::novo(std::nullopt, 11, v.base.id, QStringLiteral("POS Balcão"), EnumStatusOrdemPagamento::pendente);
    o1.base->dataHoraCriado = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
    auto o2 = VendaOrdemPagamentoDto::novo(std::nullopt, 12, v.base.id, QStringLiteral("POS Rua"), EnumStatusOrdemPagamento::pendente);
    o2.base->dataHoraCriado = QDateTime(QDate(2026, 3, 5), QTime(15, 0));
    v.ordensPagamento = {o1, o2};
    v.idNotaFiscal = QStringLiteral("nf-1");
    DispositivoClienteDto outro;
    outro.idDispositivo = QStringLiteral("outro-terminal");
    outro.nome = QStringLiteral("Caixa 2");
    controller().dispositivos = QList<DispositivoClienteDto>{outro};

    auto venda = VendaStoreFactory::fromDto(v);
    auto *card = new DeliveryPedidoItemWidget(venda, &controller());
    mostrar(card, {500, 260});
    // Looked up once and kept, because the same marker is checked again after the payment orders
    // change.
    const Guardado marcador = card->findChild<QWidget *>(QStringLiteral("marcadorOrdemPagamento"));
    ASSERT_TRUE(marcador);
    EXPECT_TRUE(marcador->isVisible());
    EXPECT_EQ(marcador->toolTip(), QStringLiteral("Ordem de pagamento criada em 05/03/2026 14:07 no POS \"POS Balcão\""));
    EXPECT_EQ(card->findChild<DeliveryPedidoInformacoesAuxiliares *>()->textoMostrado(), QStringLiteral("iFood | Código 4821"));
    EXPECT_TRUE(card->findChild<QLabel *>(QStringLiteral("nfceEmitida"))->isVisible());
    EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("nomeDispositivo"))->text(), QStringLiteral("Caixa 2"));
    EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("entrega"))->text(), venda->cliente.value()->endereco.value()->enderecoCompleto());

    // The marker follows the payment orders; the name box follows the terminal list.
    for (const auto &o : venda->ordensPagamento.value()) o->status = EnumStatusOrdemPagamento::finalizada;
    controller().dispositivos = QList<DispositivoClienteDto>{};
    // Lets pending updates reach the widgets before they are read; the card is not rebuilt, so a
    // change here proves that it follows the store and the controller.
    QApplication::processEvents();
    EXPECT_FALSE(marcador->isVisible());
    EXPECT_TRUE(card->findChild<QWidget *>(QStringLiteral("dispositivo"))->isVisible()) << "the icon stays without a name";
    // With an empty terminal list the id finds no name, so the text is cleared rather than left at
    // the old name.
    EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("nomeDispositivo"))->text(), QString());

    VendaDto c = novo(S::aberto, T::retiradaNoLocal);
    catalogo(c);
    auto *outroCard = new DeliveryPedidoItemWidget(VendaStoreFactory::fromDto(c), &controller());
    // Destroys the first window with its card, so neither card nor marcador may be used below.
    mostrar(outroCard, {500, 200});
    EXPECT_EQ(outroCard->findChild<DeliveryPedidoInformacoesAuxiliares *>()->textoMostrado(),
              QStringLiteral("Catálogo Online | Código 77"));
    EXPECT_EQ(outroCard->findChild<QLabel *>(QStringLiteral("entrega"))->text(), QStringLiteral("Retirada no local"));
    // novo gives the order this terminal's own id, so there is no other terminal to name.
    EXPECT_FALSE(outroCard->findChild<QWidget *>(QStringLiteral("dispositivo"))->isVisible());
    EXPECT_FALSE(outroCard->findChild<QWidget *>(QStringLiteral("marcadorOrdemPagamento"))->isVisible());
}

// White marks the selected card. After the turn to vertical the selection is unchanged, yet
// neither card may be white, so the highlight depends on the orientation as well as on the id.
TEST_F(DeliveryCard, OnlyTheSelectedCardIsHighlightedInLandscape) {
    auto a = VendaStoreFactory::fromDto(novo(S::emPreparo));
    auto b = VendaStoreFactory::fromDto(novo(S::aberto));
    auto *lista = new QWidget;
    auto *l = new QVBoxLayout(lista);
    auto *cardA = new DeliveryPedidoItemWidget(a, &controller());
    auto *cardB = new DeliveryPedidoItemWidget(b, &controller());
    l->addWidget(cardA);
    l->addWidget(cardB);
    mostrar(lista, {500, 400});
    // Samples a pixel near the top left corner, where the card's background shows and no text is
    // expected.
    auto fundo = [](DeliveryPedidoItemWidget *c) { return c->grab().toImage().pixelColor(3, 3); };
    // The selection is the order page's copy: same id, another store.
    pedido_->setPedido(VendaStoreFactory::fromDto(a->toDto()));
    // The selection is matched by id: cardA and the order page hold different stores, so comparing
    // pointers would highlight nothing.
    QApplication::processEvents();
    EXPECT_EQ(fundo(cardA), QColor(Qt::white));
    EXPECT_NE(fundo(cardB), QColor(Qt::white));
    // Changes the orientation on the controller alone; the window keeps its size.
    controller().orientation = Qt::Vertical;
    QApplication::processEvents();
    EXPECT_NE(fundo(cardA), QColor(Qt::white));
    EXPECT_NE(fundo(cardB), QColor(Qt::white));
}

// The cloud check of another terminal's finished order: it takes the cloud's
// copy over and refuses, as the real check does (tested with the board).
struct VerificacaoRecusada : IDeliveryService {
    // The service that answers while copia is empty. It must be set before the first call, as the
    // calls are passed on without a check.
    std::shared_ptr<IDeliveryService> real;
    // The switch between the two behaviours: empty passes the checks on to real, set makes the
    // next check refuse with this copy.
    std::optional<VendaDto> copia;
    void validarVendasComCloud(VendaStore *v) override {
        if (!copia) return real->validarVendasComCloud(v);
        // The copy is taken over before the throw. Since the store passed in is the one being
        // shown, the screen changes to the cloud's state even though the action itself is refused.
        v->copyWith(*VendaStoreFactory::fromDto(*copia));
        throw AppException(QStringLiteral("A venda foi finalizada por outro dispositivo."));
    }
    std::optional<VendaDto> copiaMaisNovaDaNuvem(const std::optional<VendaDto> &v) override {
        // Hands out the prepared copy whatever order is asked about, which is enough for a test
        // with a single order.
        return copia ? copia : real->copiaMaisNovaDaNuvem(v);
    }
    bool validarVersoesVendasCloud(const std::optional<VendaDto> &v) override { return real->validarVersoesVendasCloud(v); }
    std::optional<VendaDto> buscarVersoesAtualizadasCloud(const std::optional<VendaDto> &v) override {
        return real->buscarVersoesAtualizadasCloud(v);
    }
    // Printing and sharing do nothing here, so that moving an order on opens neither a printer nor
    // a share dialog.
    void imprimirComprovantes(QWidget *, const VendaDto &) override {}
    std::optional<SharePluginResponse> compartilharComprovantes(const VendaDto &) override { return std::nullopt; }
};

// Two clicks on the same card. The first passes the check and moves the order from aberto to
// emPreparo, in the database and on the badge. The second is refused, and there the two part: the
// database keeps emPreparo while the badge shows Finalizado.
TEST_F(DeliveryCard, NextStatusMovesTheStoredOrderAndARefusedCheckStopsIt) {
    const VendaDto salvo = salvar(novo(S::aberto));
    auto nuvemRecusa_ = std::make_shared<VerificacaoRecusada>();
    nuvemRecusa_->real = delivery_;
    auto d = dependencias();
    d.deliveryService = nuvemRecusa_;
    // The controller receives its services when built, so it is replaced by one with the refusing
    // service. This has to come before the card is made, because the card keeps a pointer to the
    // controller.
    controller_ = std::make_shared<DeliveryController>(d);
    controller().load();
    // Must stop the test when the order was not loaded, since first() on an empty list is not
    // allowed.
    ASSERT_EQ(controller().pedidos.value().size(), 1);
    auto *card = new DeliveryPedidoItemWidget(controller().pedidos.value().first(), &controller());
    mostrar(card, {500, 200});
    arrastar(card, -200);
    // Guarded because the click changes the order's status, and the pane's buttons may be rebuilt
    // while this is still in scope.
    Guardado<QPushButton> b = botao(card, QStringLiteral("INICIAR PREPARO"));
    ASSERT_TRUE(b);
    pela_janela::clicar(b);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(progresso, QStringList{QStringLiteral("Atualizando a negociação...")});
    // The status is stored as the number of its enum value, so it is compared as that number in
    // text form.
    EXPECT_EQ(statusGravado(*salvo.base.id), QString::number(int(S::emPreparo)));
    EXPECT_EQ(card->findChild<DeliveryPedidoStatusWidget *>()->conteudo().texto, QStringLiteral("Em preparo"));

    // Another terminal finished it meanwhile: the check takes the cloud's
    // copy over and refuses; nothing moves.
    VendaDto nuvem = completo_.getById(salvo.base.id).value();
    // A higher version makes this copy newer than the one stored here.
    nuvem.versao += 5;
    nuvem.dataHoraFinalizada = agora_;
    nuvem.delivery->status = S::finalizado;
    // From here the check refuses. Set after the first click, which needed the real check to pass.
    nuvemRecusa_->copia = nuvem;
    QTest::qWait(300);
    arrastar(card, -200);
    // The label has moved on with the order: emPreparo for an address now offers CONCLUIR PREPARO.
    // The button is looked up anew, as the earlier one belonged to the previous status.
    b = botao(card, QStringLiteral("CONCLUIR PREPARO"));
    ASSERT_TRUE(b);
    pela_janela::clicar(b);
    EXPECT_EQ(erros, QStringList{QStringLiteral("A venda foi finalizada por outro dispositivo.")});
    // Unchanged from the first click: the exception ended the move before anything was written.
    EXPECT_EQ(statusGravado(*salvo.base.id), QString::number(int(S::emPreparo)));
    EXPECT_EQ(card->findChild<DeliveryPedidoStatusWidget *>()->conteudo().texto, QStringLiteral("Finalizado"))
        << "the card shows the cloud's copy";
}

TEST_F(DeliveryCard, ACancellationAnswerOnlyPointsToIFood) {
    VendaDto v = novo(S::emPreparo);
    iFood(v, true);
    auto *card = new DeliveryPedidoItemWidget(VendaStoreFactory::fromDto(v), &controller());
    mostrar(card, {500, 200});
    // The pane is dragged open and the button looked up again for each label, because the first
    // click may have closed the pane.
    for (const QString &rotulo : {QStringLiteral("REJEITAR"), QStringLiteral("ACEITAR")}) {
        arrastar(card, -200);
        QPushButton *b = botao(card, rotulo);
        ASSERT_TRUE(b);
        pela_janela::clicar(b);
        QTest::qWait(300);
    }
    // One notice per button, so neither answer was swallowed; the empty lists below show that
    // neither led on to a question or an error.
    EXPECT_EQ(avisos.size(), 2);
    EXPECT_TRUE(confirmacoes.isEmpty()) << "no NFC-e is offered for it";
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(DeliveryCard, TheCardKeepsItsSaleAliveAcrossAReloadAndStopsItsTicker) {
    salvar(novo(S::emPreparo));
    controller().load();
    // Weak pointers, so that the test does not itself keep the sale alive. Besides the
    // controller's list, the card must be the one holding it.
    std::weak_ptr<VendaStore> antiga = controller().pedidos.value().first();
    std::weak_ptr<VendaDeliveryStore> delivery = antiga.lock()->delivery.value();
    // The locked pointer is a temporary that ends with this statement; from then on the card needs
    // a reference of its own.
    auto *card = new DeliveryPedidoItemWidget(antiga.lock(), &controller());
    mostrar(card, {500, 200});
    // Replaces the list, and with it the controller's reference to the old store.
    controller().load();
    ASSERT_NE(controller().pedidos.value().first(), antiga.lock()) << "the reload built new stores";
    ASSERT_FALSE(antiga.expired()) << "the card holds the sale it shows";
    // Locking without a check is fine here, as the sale was just found alive and holds its
    // delivery store.
    EXPECT_FALSE(delivery.lock()->timerAtivo()) << "the board stopped the old copy's ticker";
    // The stale card still draws a live store.
    QTest::qWait(1100);
    EXPECT_TRUE(card->findChild<DeliveryPedidoStatusWidget *>()->textoMostrado().startsWith(QStringLiteral("Em preparo")));
    // Deletes the window and the card in it, which drops the last reference. An observer or
    // closure still holding the sale would keep it alive and fail the next check.
    janela_.reset();
    EXPECT_TRUE(antiga.expired()) << "gone with its card";
    EXPECT_TRUE(delivery.expired());
}

// Every kind of card, each screenshot checked for what it must show: the
// status badge with its time (or the word that replaces it), the origin strip,
// the other terminal's name, the note and payment-order marks, and the
// actions of the end pane.
TEST_F(DeliveryCard, ScreenshotsOfEveryKindOfCard) {
    struct Foto {
        const char *nome;
        // Turns the common order, which is in preparation, into the kind this row shows. It runs
        // before the store is made.
        std::function<void(VendaDto &)> preparar;
        QString badge;            // the badge as shown, its time included
        QStringList textos;       // drawn on the card
        QStringList fim;          // the end pane's actions
        bool marcador = false;    // the pending payment-order mark
    };
    // Follows from the status time set below: 300 seconds before agora_ is 5 minutes.
    const QString cincoMinutos = QStringLiteral("Em preparo 5 minutos");
    const Foto fotos[] = {
        {"card_cancelled", [this](VendaDto &v) { v.base.dataHoraDeletado = agora_; }, QStringLiteral("Excluído"),
         {QStringLiteral("Ana")}, {}},
        {"card_cancellation_requested", [](VendaDto &v) { iFood(v, true); }, QStringLiteral("Cancelamento solicitado"),
         {QStringLiteral("iFood | Código 4821")}, {QStringLiteral("REJEITAR"), QStringLiteral("ACEITAR"), QStringLiteral("CONCLUIR PREPARO")}},
        {"card_scheduled",
         [](VendaDto &v) {
             iFood(v);
             v.delivery->iFood->agendado = true;
             // 2 January 2026 is a Friday, hence "Sex." in the strip, followed by the start and
             // end times.
             v.delivery->iFood->dataHoraInicioAgendamento = QDateTime(QDate(2026, 1, 2), QTime(19, 30));
             v.delivery->iFood->dataHoraFinalAgendamento = QDateTime(QDate(2026, 1, 2), QTime(20, 0));
         },
         cincoMinutos, {QStringLiteral("iFood | Código 4821 | Agendado: Sex. 19:30 - 20:00")}, {QStringLiteral("CONCLUIR PREPARO")}},
        {"card_other_terminal", [](VendaDto &v) { v.idDispositivo = QStringLiteral("outro-terminal"); }, cincoMinutos,
         {QStringLiteral("Caixa da varanda"), QStringLiteral("Rua das Flores, 12")}, {QStringLiteral("CONCLUIR PREPARO")}},
        {"card_pending_payment_order",
         [](VendaDto &v) {
             // A pending order brings up the marker, and the note id set below brings up the NFC-e
             // text; this is the one row that expects both.
             v.ordensPagamento = {VendaOrdemPagamentoDto::novo(std::nullopt, 11, v.base.id, QStringLiteral("POS"),
                                                               EnumStatusOrdemPagamento::pendente)};
             v.idNotaFiscal = QStringLiteral("nf-1");
         },
         cincoMinutos, {QStringLiteral("NFC-e Emitida")}, {QStringLiteral("CONCLUIR PREPARO")}, true},
    };
    DispositivoClienteDto outro;
    outro.idDispositivo = QStringLiteral("outro-terminal");
    outro.nome = QStringLiteral("Caixa da varanda");
    controller().dispositivos = QList<DispositivoClienteDto>{outro};
    auto *lista = new QWidget;
    auto *l = new QVBoxLayout(lista);
    l->setSpacing(1);
    QList<DeliveryPedidoItemWidget *> cards;
    for (const Foto &f : fotos) {
        VendaDto v = novo(S::emPreparo);
        // In preparation for five minutes.
        v.delivery->statusDataHora = agora_.addSecs(-300);
        // Called after the status time is set, so a row could still change it.
        f.preparar(v);
        cards << new DeliveryPedidoItemWidget(VendaStoreFactory::fromDto(v), &controller());
        l->addWidget(cards.last());
    }
    mostrar(lista, {400, 900});
    for (int i = 0; i < cards.size(); ++i) {
        // Cards and rows were added in the same order, so one index serves both.
        const Foto &f = fotos[i];
        SCOPED_TRACE(f.nome);
        foto(cards[i], QString::fromUtf8(f.nome));
        // Taken before the end pane is dragged open further down, so that the card is shown
        // closed.
        const QImage shot = screenshot::take(cards[i]);
        auto *badge = cards[i]->findChild<DeliveryPedidoStatusWidget *>();
        EXPECT_EQ(badge->textoMostrado(), f.badge);
        // The first two words, as status and time are drawn in separate labels: "Em preparo 5
        // minutos" gives "Em preparo", and "Excluído" stays whole.
        EXPECT_TRUE(screenshot::textDrawn(cards[i], shot, f.badge.section(QLatin1Char(' '), 0, 1)));
        auto *tempo = badge->findChild<QLabel *>(QStringLiteral("tempo"));
        if (f.badge == cincoMinutos) {
            EXPECT_TRUE(screenshot::textDrawn(cards[i], shot, QStringLiteral("5 minutos"))) << "the badge draws its time";
        } else {
            // Cancelled and cancellation-requested badges have no time. Visibility is asked
            // relative to the badge, so the answer does not depend on whether the window itself is
            // showing.
            EXPECT_FALSE(tempo->isVisibleTo(badge));
        }
        for (const QString &t : f.textos) EXPECT_TRUE(screenshot::textDrawn(cards[i], shot, t)) << t.toStdString();
        EXPECT_EQ(cards[i]->findChild<QWidget *>(QStringLiteral("marcadorOrdemPagamento"))->isVisibleTo(cards[i]), f.marcador);
        // Last for this card, because it drags the pane open and closes it again.
        EXPECT_EQ(painel(cards[i], -200), f.fim);
    }
    foto(lista, QStringLiteral("cards"));
    // Index 1 is the row with the cancellation asked, the one with three actions. It is opened
    // with arrastar rather than painel, since painel would close it before the picture is taken.
    arrastar(cards[1], -200);
    const QImage pane = screenshot::take(cards[1]);
    foto(cards[1], QStringLiteral("card_end_pane"));
    for (const QString &t : fotos[1].fim) EXPECT_TRUE(screenshot::textDrawn(cards[1], pane, t)) << t.toStdString();
    // Three actions share half a card: each label stays inside its button,
    // whose edges show nothing but its colour.
    for (auto *b : cards[1]->deslizante()->botoes()) {
        const QImage img = b->grab().toImage();
        // Looks at the first and last pixel columns of the button, where a label too wide for it
        // would run into the edge.
        for (const int x : {0, img.width() - 1}) {
            bool limpa = true;
            // Each pixel is compared with the top one of its own column, so the button's colour
            // need not be known. A single differing pixel, such as part of a cut letter, makes the
            // column fail.
            for (int y = 0; y < img.height(); ++y) limpa = limpa && img.pixel(x, y) == img.pixel(x, 0);
            EXPECT_TRUE(limpa) << b->text().toStdString() << " is cut at x=" << x;
        }
    }
}

}  // namespace

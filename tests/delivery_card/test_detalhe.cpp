// The order detail view: the options zone at 500 and 501 pixels, the texts
// of its sections, the next-status button on a stored order and the iFood
// address warning.
#include "tests/delivery_card/card_fixture.h"

#include "app/modules/integracoes/delivery/pages/components/delivery_button_widget.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/shared/components/popup_menu/default_popup_menu.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using S = EnumDeliveryPedidoStatus;
using T = EnumDeliveryTipoEntrega;

// Every text the view shows, money with plain spaces.
QStringList textos(QWidget *w) {
    // Only labels that would show once the view is on screen count, and no-break spaces become
    // plain ones, so a test can type "R$ 100,00" with an ordinary space.
    QStringList r;
    for (auto *l : w->findChildren<QLabel *>())
        if (l->isVisibleTo(w) && !l->text().isEmpty()) r << l->text().replace(QChar(0x00A0), u' ');
    return r;
}

// Adds to the card fixture what the detail view needs: a way to open the view on an order, and two
// helpers that shape an order's total and its payment on delivery.
class DeliveryDetalhe : public DeliveryCard {
public:
    // The menu chooser outlives a test, and the one installed below captures that test's local
    // variables by reference. It must be cleared here, or a later menu would call into variables
    // that are gone.
    void TearDown() override {
        setPopupMenuChooserForTesting({});
        DeliveryCard::TearDown();
    }
    // The order goes into pedido_ first and the view is then built on that same store. Views
    // opened one after another in a test therefore share pedido_, and the last call decides which
    // order it holds. The default width of 700 is above the 500 pixel limit, so the options show
    // as a row.
    DeliveryPedidoWidget *abrir(const VendaDto &v, int largura = 700) {
        pedido_->setPedido(VendaStoreFactory::fromDto(v));
        auto *w = new DeliveryPedidoWidget(&controller(), pedido_.get());
        mostrar(w, {largura, 900});
        return w;
    }
    // Replaces all items with a single one of quantity 1, so its price is the order's total. It
    // works on a copy, and everything but the items is kept.
    static VendaDto comTotal(VendaDto v, double total) {
        v.itens = {item(QStringLiteral("p1"), 1, total)};
        return v;
    }
    // Replaces the whole payment, so a detail such as the card's brand has to be set after this
    // call. The order must already have its delivery part, which is dereferenced without a check.
    static void naEntrega(VendaDto &v, EnumDeliveryFormaPagamentoEntrega forma, double troco = 0,
                          EnumDeliveryMomentoCobranca m = EnumDeliveryMomentoCobranca::cobrancaNaEntrega) {
        v.delivery->pagamento = VendaDeliveryPagamento{m, forma, troco, {}};
    }
};

// Goes from 500 to 501 and back to 500 pixels on the same view, so the limit is checked in both
// directions: 500 still gives the menu, 501 already gives the row.
TEST_F(DeliveryDetalhe, OptionsZoneIsOneMenuAtFiveHundredPixelsAndARowAbove) {
    VendaDto v = novo(S::aberto);
    QStringList itensDoMenu;
    QList<bool> habilitados;
    // Stands in for the user at the menu: it records each entry's text and enabled state, then
    // returns -1, which is no entry's index. The cast is unchecked, so it relies on being handed a
    // QMenu.
    setPopupMenuChooserForTesting([&](QWidget *menu) {
        for (QAction *a : static_cast<QMenu *>(menu)->actions()) {
            itensDoMenu << a->text();
            habilitados << a->isEnabled();
        }
        return -1;
    });
    auto *w = abrir(v, 500);
    ASSERT_EQ(w->width(), 500);
    EXPECT_FALSE(botao(w, QStringLiteral("EXCLUIR")));
    QPushButton *mais = botao(w, QStringLiteral("MAIS OPÇÕES"));
    ASSERT_TRUE(mais);
    pela_janela::clicar(mais);
    // An open order of this terminal can be edited here, unlike on its card.
    EXPECT_EQ(itensDoMenu, (QStringList{QStringLiteral("EXCLUIR"), QStringLiteral("EDITAR")}));
    EXPECT_EQ(habilitados, (QList<bool>{true, true}));

    // The window is resized, not the view, and the events have to run before the new layout can be
    // seen. The buttons are looked up again after each resize instead of being kept.
    janela_->resize(501, 900);
    QApplication::processEvents();
    EXPECT_FALSE(botao(w, QStringLiteral("MAIS OPÇÕES")));
    ASSERT_TRUE(botao(w, QStringLiteral("EXCLUIR")));
    ASSERT_TRUE(botao(w, QStringLiteral("EDITAR")));
    EXPECT_TRUE(botao(w, QStringLiteral("EDITAR"))->isEnabled());
    EXPECT_FALSE(botao(w, QStringLiteral("TRANSMITIR NFC-e"))) << "no certificate, no NFC-e";

    janela_->resize(500, 900);
    QApplication::processEvents();
    EXPECT_TRUE(botao(w, QStringLiteral("MAIS OPÇÕES")));
}

// The menu of "MAIS OPÇÕES" as it opens on screen: "EXCLUIR" drawn red while
// it may be chosen, grey when it may not; "EDITAR" never red.
TEST_F(DeliveryDetalhe, DeleteIsRedInTheOptionsMenuWhileEnabled) {
    // vermelho is both the expected colour and the expected enabled state, since the entry must be
    // red exactly while it can be chosen.
    struct Caso {
        const char *nome;
        std::optional<bool> solicitou;
        bool vermelho;
    };
    const std::vector<Caso> casos{{"iFood order", std::nullopt, true}, {"cancellation asked", true, false}};
    // Pixels of the entry's place close to the red of the delete buttons.
    const auto vermelhos = [](const QImage &img, const QRect &r) {
        // Both edges of the rectangle are included, as QRect's right() and bottom() are its last
        // pixels. A pixel of (200, 40, 40) counts, while a grey of (150, 150, 150) fails on all
        // three limits.
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 110 && c.blue() < 110) ++n;
            }
        return n;
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        VendaDto v = novo(S::aberto);
        iFood(v, caso.solicitou);
        auto *w = abrir(v, 480);
        const Guardado<QPushButton> mais = botao(w, QStringLiteral("MAIS OPÇÕES"));
        ASSERT_TRUE(mais);
        // Both counts start at -1, a value none of the checks below accept, so an entry missing
        // from the menu fails the test instead of passing as "no red".
        int noExcluir = -1, noEditar = -1;
        // Starts as the opposite of what is expected, so the check only passes if the entry was
        // found and its state was read.
        bool habilitado = !caso.vermelho;
        // Queued before the click because the click does not return while the menu is open; the
        // callback runs from the menu's own event loop. A failed ASSERT in here leaves only the
        // lambda, and the starting values above then fail the checks after the click.
        QTimer::singleShot(0, [&] {
            Guardado<QMenu> menu = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                return menu && menu->isVisible();
            }));
            QTest::qWait(50);
            const QImage img = menu->grab().toImage();
            // The loop variable refers to the vector's own element, so the subtraction gives its
            // index and the images end in 0 and 1. With a copy in the loop this would not work.
            img.save(pastaDeSaida() + QStringLiteral("/delivery_mais_opcoes_") + QString::number(&caso - casos.data()) +
                     QStringLiteral(".png"));
            // actionGeometry is in logical pixels but the grabbed image is in device pixels. At a
            // ratio of 2, an entry from (4, 30) to (203, 59) is looked for from (8, 60) to (406,
            // 118).
            const qreal dpr = img.devicePixelRatio();
            for (QAction *a : menu->actions()) {
                const QRect r = menu->actionGeometry(a);
                const QRect px(QPoint(int(r.left() * dpr), int(r.top() * dpr)), QPoint(int(r.right() * dpr), int(r.bottom() * dpr)));
                if (a->text() == QStringLiteral("EXCLUIR")) {
                    noExcluir = vermelhos(img, px);
                    habilitado = a->isEnabled();
                }
                if (a->text() == QStringLiteral("EDITAR")) noEditar = vermelhos(img, px);
            }
            // Closes the menu without choosing an entry, which lets the click below return.
            QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
        });
        pela_janela::clicar(mais);
        EXPECT_EQ(habilitado, caso.vermelho);
        // The red text has smoothed edges whose pixels may miss the limits, so the enabled case
        // asks for more than 15 and not for an exact count. The disabled entry must have none at
        // all.
        if (caso.vermelho) { EXPECT_GT(noExcluir, 15); }
        else EXPECT_EQ(noExcluir, 0);
        EXPECT_EQ(noEditar, 0);
    }
}

TEST_F(DeliveryDetalhe, NfceOfferedButDisabledWhileIssuingIsOffAndAPaidOrderCannotBeEdited) {
    // Two separate switches: the first makes the button appear, the second decides whether it can
    // be pressed. Both are set before the view is opened.
    controller().mostrarBotaoEmitirNFCe = true;
    controller().podeEmitirNFCe = false;
    VendaDto v = novo(S::saiuParaEntrega);
    pago(v);
    v.dataHoraFinalizada = agora_;
    auto *w = abrir(v, 700);
    const Guardado<QPushButton> nfce = botao(w, QStringLiteral("TRANSMITIR NFC-e"));
    ASSERT_TRUE(nfce);
    EXPECT_FALSE(nfce->isEnabled());
    QPushButton *editar = botao(w, QStringLiteral("EDITAR"));
    ASSERT_TRUE(editar);
    EXPECT_FALSE(editar->isEnabled());
    // Both clicks go to disabled buttons; if either got through, it would show up as a progress or
    // a confirmation recorded by the fixture.
    pela_janela::clicar(editar);
    pela_janela::clicar(nfce);
    EXPECT_TRUE(progresso.isEmpty()) << "a disabled button does nothing";
    EXPECT_TRUE(confirmacoes.isEmpty());
}

TEST_F(DeliveryDetalhe, TextsOfTheSections) {
    using F = EnumDeliveryFormaPagamentoEntrega;
    struct Caso {
        const char *nome;
        // Changes a fresh order in preparation before it is opened, so no case sees what another
        // one did.
        std::function<void(VendaDto &)> preparar;
        QStringList mostra, naoMostra;
    };
    // The texts are compared with whole labels, not with parts of them. That is why "Pix" can be
    // listed as not shown while "Cobrança na Entrega - Pix" is, and "Forma de pagamento" tells the
    // unpaid order from "Forma de pagamento (PAGO)".
    const Caso casos[] = {
        {"cash with change to take",
         [](VendaDto &v) {
             // With a total of 62.50 and a customer paying with 100.00, the change to take is
             // 100.00 - 62.50 = 37.50.
             v = comTotal(v, 62.5);
             naEntrega(v, F::dinheiro, 100);
         },
         {"Venda - 002.157", "Pedido realizado no Aplicativo", "Dinheiro", "Troco para: R$ 100,00, levar R$ 37,50",
          "Cobrança na entrega"},
         {"Forma de pagamento"}},
        {"cash without change", [](VendaDto &v) { naEntrega(v, F::dinheiro, 0); }, {"Troco para: R$ 0,00"}, {}},
        {"pix on delivery", [](VendaDto &v) { naEntrega(v, F::pix); }, {"Cobrança na Entrega - Pix"}, {"Pix"}},
        {"pix on pick-up",
         [](VendaDto &v) {
             // The payment is the same as in the case before; the delivery type alone turns
             // "Entrega" into "Retirada" in the text.
             v.delivery->tipoEntrega = T::retiradaNoLocal;
             naEntrega(v, F::pix);
         },
         {"Cobrança na Retirada - Pix", "Retirada no local"}, {}},
        {"pix in advance",
         [](VendaDto &v) { naEntrega(v, F::pix, 0, EnumDeliveryMomentoCobranca::cobrancaAntecipada); },
         {"Cobrança antecipada - Pix"}, {}},
        {"card with brand",
         [](VendaDto &v) {
             naEntrega(v, F::cartao);
             v.delivery->pagamento->bandeiraCartao = QStringLiteral("Elo");
         },
         {"Cartão", "Bandeira: Elo"}, {}},
        {"paid: kinds of payment, no change line",
         [](VendaDto &v) {
             // The change is asked for first and the order paid afterwards, so the case proves
             // that payment hides the change line even though its value is still there.
             naEntrega(v, F::dinheiro, 100);
             pago(v);
         },
         {"Forma de pagamento (PAGO)", "Pix", "Total pago"}, {"Troco para: R$ 100,00"}},
        {"discount and note",
         [](VendaDto &v) {
             v.descontoPercentual = 10;
             // Marks the discount as given in percent, so the 10 above is shown as "10,00%" and
             // not as an amount in reais.
             v.informadoDescontoPercentualOuReais = true;
             v.observacao = QStringLiteral("Sem cebola");
             v.numeroAtendimento = 31;
         },
         {"Desconto (10,00%)", "Observação", "Sem cebola", "Número de atendimento: 31", "Taxa de entrega"}, {}},
        {"deleted with its note", [this](VendaDto &v) {
             // Only the two together give "NFC-e Cancelada": the id says that a note exists, the
             // deletion date that it no longer stands.
             v.idNotaFiscal = QStringLiteral("nf-1");
             v.base.dataHoraDeletado = agora_;
         },
         {"NFC-e Cancelada", "Excluído"}, {"NFC-e Emitida"}},
        {"other terminal",
         [](VendaDto &v) { v.idDispositivo = QStringLiteral("outro-terminal"); },
         {"Caixa 2"}, {}},
    };
    // The order carries only the terminal's id. The view finds the name "Caixa 2" in the
    // controller's list, which is therefore filled before any order is opened.
    DispositivoClienteDto outro;
    outro.idDispositivo = QStringLiteral("outro-terminal");
    outro.nome = QStringLiteral("Caixa 2");
    controller().dispositivos = QList<DispositivoClienteDto>{outro};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        VendaDto v = novo(S::emPreparo);
        c.preparar(v);
        auto *w = abrir(v);
        const QStringList t = textos(w);
        // On failure the full list of shown texts is printed, which tells a changed wording from a
        // section that is missing.
        for (const QString &m : c.mostra) EXPECT_TRUE(t.contains(m)) << m.toStdString() << "\n" << t.join(u'|').toStdString();
        for (const QString &m : c.naoMostra) EXPECT_FALSE(t.contains(m)) << m.toStdString();
    }
}

TEST_F(DeliveryDetalhe, OneSummaryForAMultiFlavourComposition) {
    VendaDto v = novo(S::emPreparo);
    VendaItemComposicaoDto comp;
    comp.base = BaseDtoFields{};
    // base is optional and has to be given a value before its id can be set; the flavours below
    // point to this id.
    comp.base->id = QStringLiteral("comp-1");
    comp.descricao = QStringLiteral("Pizza 3 sabores");
    comp.valorUnitario = 60;
    v.composicoes = {comp};
    v.itens.clear();
    // The drink stands between the flavours on purpose: the flavours must be gathered by their
    // composition's id, and grouping only neighbours would give more than two lines.
    for (const char *s : {"calabresa", "refri", "mussarela", "portuguesa"}) {
        // Each flavour is a third of the pizza. The names are compared as std::string because ==
        // on two char pointers would compare addresses.
        VendaItemDto i = item(QString::fromUtf8(s), std::string(s) == "refri" ? 1 : 1.0 / 3, 20);
        if (std::string(s) != "refri") i.idVendaItemComposicao = QStringLiteral("comp-1");
        v.itens.push_back(i);
    }
    auto *w = abrir(v);
    const auto linhas = w->findChildren<ResumoItemWidget *>();
    ASSERT_EQ(linhas.size(), 2) << "the composition once, at its first item, and the drink";
    EXPECT_EQ(linhas[0]->item()->idProduto, QStringLiteral("calabresa"));
    EXPECT_EQ(linhas[1]->item()->idProduto, QStringLiteral("refri"));
    // Each flavour's share of the pizza in Brazilian numbers, as a quantity is shown.
    const QStringList t = textos(linhas[0]);
    // One label per flavour, each starting with its share: 1/3 is cut to three decimals and
    // written "0,333 UN ".
    EXPECT_EQ(t.filter(QStringLiteral(" UN ")).size(), 3) << t.join(u'|').toStdString();
    for (const QString &linha : t.filter(QStringLiteral(" UN ")))
        EXPECT_TRUE(linha.startsWith(QStringLiteral("0,333 UN "))) << linha.toStdString();
}

TEST_F(DeliveryDetalhe, FlavourSharesAreWrittenAsQuantities) {
    struct Caso {
        double qtd;
        int casas;  // of the flavour's unit
        const char *texto;
    };
    // Without decimals in the unit, a share shows up to three and drops the zeros at the end: 0.5
    // is "0,5" and 1.0 is "1". With two decimals they are kept, so the same 0.5 becomes "0,50".
    const Caso casos[] = {{1.0 / 3, 0, "0,333"}, {0.5, 0, "0,5"}, {1.0, 0, "1"}, {0.5, 2, "0,50"}, {0.34, 2, "0,34"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // The stores are built by hand and given straight to the line's widget, so only the
        // writing of the quantity is tested, without an order or a view.
        auto comp = std::make_shared<VendaItemComposicaoStore>();
        comp->descricao = QStringLiteral("Pizza");
        auto sabor = std::make_shared<VendaItemStore>();
        sabor->descricao = QStringLiteral("Calabresa");
        sabor->descricaoUnidade = QStringLiteral("UN");
        sabor->casasDecimaisUnidade = c.casas;
        sabor->qtd = c.qtd;
        sabor->valorUnitario = 60;
        sabor->composicao = comp;
        // The two are linked both ways: the flavour shares ownership of the composition, which
        // points back with a plain pointer. The flavour must therefore stay alive while the
        // composition's list is in use.
        comp->itens = QList<VendaItemStore *>{sabor.get()};
        ResumoItemWidget linha(sabor, false, false, false, {sabor}, nullptr, ResumoItemWidget::QuantidadeSabor::comoQuantidade);
        // The unit is part of the comparison, so "0,5" cannot match a label that says "0,50". If
        // no label has the unit, value(0) is an empty text and the check fails without reading
        // past the list.
        EXPECT_TRUE(textos(&linha).filter(QStringLiteral(" UN ")).value(0).startsWith(QString::fromLatin1(c.texto) + QStringLiteral(" UN ")))
            << textos(&linha).join(u'|').toStdString();
    }
}

// Short drink lines, then pizzas of three flavours several times as tall:
// the panel's lines not made yet count far from what they measure.
TEST_F(DeliveryDetalhe, AnOrderScrolledDownStaysWhereItWasWhenAnotherOrderArrives) {
    VendaDto v = novo(S::emPreparo);
    v.itens.clear();
    // 120 drinks and 40 pizzas of three flavours make 240 items but 160 lines, since each pizza is
    // one line.
    for (int i = 0; i < 120; ++i) v.itens.push_back(item(QStringLiteral("refri-%1").arg(i), 1, 6));
    for (int c = 0; c < 40; ++c) {
        VendaItemComposicaoDto comp;
        comp.base = BaseDtoFields{};
        comp.base->id = QStringLiteral("comp-%1").arg(c);
        comp.idProduto = QStringLiteral("pizza");
        comp.descricao = QStringLiteral("Pizza %1").arg(c);
        comp.unidade = QStringLiteral("UN");
        comp.valorUnitario = 60;
        comp.valorTotalBruto = 60;
        comp.valorTotalLiquido = 60;
        comp.observacao = QStringLiteral("Sem cebola, borda recheada");
        v.composicoes.push_back(comp);
        for (const char *s : {"calabresa", "mussarela", "portuguesa"}) {
            // The pizza's number is part of the product id ("calabresa-0", "calabresa-1"), so an
            // id names exactly one line when the view's position is compared below.
            VendaItemDto i = item(QStringLiteral("%1-%2").arg(QString::fromLatin1(s)).arg(c), 1.0 / 3, 60);
            i.idVendaItemComposicao = comp.base->id;
            v.itens.push_back(i);
        }
    }
    // The order is stored and loaded back, not set directly, because the reload below can only
    // hand out again what is in the database.
    const VendaDto salvo = salvar(v);
    controller().load();
    pedido_->setPedido(controller().pedidos.value().first());
    ASSERT_EQ(pedido_->pedido.value()->base.value().id, salvo.base.id);
    auto *w = new DeliveryPedidoWidget(&controller(), pedido_.get());
    mostrar(w, {700, 900});
    // The panel's scroll (a redrawn panel's old one waits hidden for its deletion).
    auto rolagem = [w]() -> QScrollArea * {
        for (auto *r : w->findChildren<QScrollArea *>(QStringLiteral("rolagem")))
            if (r->isVisible()) return r;
        return nullptr;
    };
    ASSERT_TRUE(rolagem());
    // The line at the middle of the panel's view and where it starts.
    auto noMeio = [&]() -> std::pair<QString, int> {
        // childAt gives the innermost widget at that point, often a label, so the parents are
        // climbed until the line itself is reached. The y is relative to the view and negative
        // when the line starts above its top edge.
        QWidget *vp = rolagem()->viewport();
        for (QWidget *x = vp->childAt(QPoint(40, vp->height() / 2)); x; x = x->parentWidget())
            if (auto *l = qobject_cast<ResumoItemWidget *>(x)) return {l->item()->idProduto, l->mapTo(vp, QPoint()).y()};
        return {QString(), 0};
    };
    // The steps add up: the second round scrolls on from where the first one stopped, 150 steps
    // down in all.
    for (int passos : {-30, -120}) {
        SCOPED_TRACE(passos);
        pela_janela::rolar(rolagem()->viewport(), passos);
        // Both the scroll value and the line in the middle are kept. If lines changed height in
        // the redraw, the same value could show another line, and the same line could sit at
        // another value.
        const int valor = rolagem()->verticalScrollBar()->value();
        const auto antes = noMeio();
        ASSERT_FALSE(antes.first.isEmpty());
        // The reload has to bring a new object for the same order, otherwise the panel would not
        // be redrawn and the checks after it would prove nothing.
        const VendaPtr aberto = pedido_->pedido.value();
        // Another order arrives and the board reloads.
        salvar(novo(S::aberto));
        controller().load();
        QApplication::processEvents();
        ASSERT_NE(pedido_->pedido.value(), aberto) << "the reload handed the same order";
        EXPECT_EQ(rolagem()->verticalScrollBar()->value(), valor);
        EXPECT_EQ(noMeio(), antes);
    }
}

TEST_F(DeliveryDetalhe, EmptyCancelledAndFinishedFooters) {
    // No order has been set in this test yet, so the view opens on an empty store: a message, and
    // no footer at all.
    auto *vazio = new DeliveryPedidoWidget(&controller(), pedido_.get());
    mostrar(vazio, {700, 600});
    EXPECT_TRUE(textos(vazio).contains(QStringLiteral("Nenhum pedido selecionado.")));
    EXPECT_FALSE(vazio->findChild<QWidget *>(QStringLiteral("rodape")));

    VendaDto cancelada = novo(S::emPreparo);
    iFood(cancelada);
    // The call above creates the iFood part that this line writes to, so their order matters. The
    // status stays "in preparation"; the cancellation alone must take away both the delete and the
    // next-status button.
    cancelada.delivery->iFood->canceladoPeloIFood = true;
    auto *w = abrir(cancelada);
    EXPECT_FALSE(botao(w, QStringLiteral("EXCLUIR")));
    EXPECT_FALSE(w->findChild<QWidget *>(QStringLiteral("btnProximoStatus")));

    auto *saiu = abrir(novo(S::saiuParaEntrega));
    auto *b = saiu->findChild<DeliveryButtonWidget *>(QStringLiteral("btnProximoStatus"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->label(), QStringLiteral("FINALIZAR"));

    // A finished order has no status to move to, so the button is gone, while an order out for
    // delivery still offers "FINALIZAR".
    auto *fim = abrir(novo(S::finalizado));
    EXPECT_FALSE(fim->findChild<QWidget *>(QStringLiteral("btnProximoStatus")));
}

TEST_F(DeliveryDetalhe, NextStatusButtonMovesTheStoredOrder) {
    // The pick-up type matters: it makes the next step "ready for pick-up", which the check on the
    // stored status expects.
    const VendaDto salvo = salvar(novo(S::emPreparo, T::retiradaNoLocal));
    controller().load();
    pedido_->setPedido(controller().pedidos.value().first());
    auto *w = new DeliveryPedidoWidget(&controller(), pedido_.get());
    mostrar(w, {700, 900});
    Guardado b = w->findChild<DeliveryButtonWidget *>(QStringLiteral("btnProximoStatus"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->label(), QStringLiteral("CONCLUIR PREPARO"));
    // The click goes to the push button inside the widget, through the window. Its effect is then
    // checked twice: in the stored status and in the redrawn button.
    pela_janela::clicar(b->botao());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(statusGravado(*salvo.base.id), QString::number(int(S::prontoParaRetirar)));
    // Redrawn for the new status: picked up next.
    b = w->findChild<DeliveryButtonWidget *>(QStringLiteral("btnProximoStatus"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->label(), QStringLiteral("FINALIZAR"));
}

TEST_F(DeliveryDetalhe, IFoodOrderWithoutAddressAsksForTheCustomer) {
    // Built and stored in a lambda called at once, so that the stored order, with the id needed
    // for the query at the end, can be const.
    const VendaDto base = [this] {
        VendaDto v = novo(S::aberto, T::retiradaNoLocal);
        iFood(v);
        v.cliente->endereco.reset();
        return salvar(v);
    }();
    controller().load();
    pedido_->setPedido(controller().pedidos.value().first());
    auto *w = new DeliveryPedidoWidget(&controller(), pedido_.get());
    mostrar(w, {700, 900});
    EXPECT_TRUE(textos(w).contains(QStringLiteral("O endereço do cliente não foi encontrado.")));
    ClienteDto bruno;
    bruno.fields.id = QStringLiteral("cli-bruno");
    bruno.nome = QStringLiteral("Bruno");
    // The answer the fixture gives when a customer is asked for, so it must be set before the
    // button is clicked.
    clienteEscolhido = bruno;
    QPushButton *selecionar = botao(w, QStringLiteral("SELECIONAR CLIENTE"));
    ASSERT_TRUE(selecionar);
    pela_janela::clicar(selecionar);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(sucessos, QStringList{QStringLiteral("O cliente do pedido foi atualizado.")});
    EXPECT_TRUE(textos(w).contains(QStringLiteral("Bruno")));
    foto(w, QStringLiteral("detail_ifood_address_warning"));
    // The view alone could show the new name without it being saved, so the order's row in the
    // database is read as well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT nome_cliente FROM venda WHERE id_venda = ?"), {*base.base.id}).toString(),
              QStringLiteral("Bruno"));
}

// The detail view's screenshots, wide and narrow, checked for what they show:
// the status badge with its time, the sections, the payment order, the change
// to take and the footer's actions.
TEST_F(DeliveryDetalhe, ScreenshotOfTheDetailView) {
    VendaDto v = comTotal(novo(S::emPreparo), 62.5);
    // 300 seconds before the test's current time, which the status badge has to show as "5
    // minutos".
    v.delivery->statusDataHora = agora_.addSecs(-300);
    naEntrega(v, EnumDeliveryFormaPagamentoEntrega::dinheiro, 100);
    v.observacao = QStringLiteral("Interfone quebrado, ligar ao chegar.");
    v.ordensPagamento = {VendaOrdemPagamentoDto::novo(std::nullopt, 11, v.base.id, QStringLiteral("POS"),
                                                      EnumStatusOrdemPagamento::pendente)};
    auto *w = abrir(v, 700);
    // The view is made tall enough for all sections and the footer to be drawn at once, as the
    // checks below look for the texts in the image itself.
    w->setMinimumHeight(1250);
    janela_->resize(700, 1250);
    QApplication::processEvents();
    foto(w, QStringLiteral("detail"));
    QImage shot = screenshot::take(w);
    // The amounts come from ext::money and are not typed, because these texts are compared without
    // the replacement of no-break spaces that textos does. The change is again 100 - 62.50 =
    // 37.50.
    for (const QString &t : {QStringLiteral("Venda - 002.157"), QStringLiteral("Em preparo"), QStringLiteral("5 minutos"),
                             QStringLiteral("Observação"), QStringLiteral("Interfone quebrado, ligar ao chegar."),
                             QStringLiteral("Ordem de pagamento"), QStringLiteral("Pendente"), QStringLiteral("Total a pagar"),
                             ext::money(62.5), QStringLiteral("Troco para: ") + ext::money(100) + QStringLiteral(", levar ") + ext::money(37.5),
                             QStringLiteral("CONCLUIR PREPARO")})
        EXPECT_TRUE(screenshot::textDrawn(w, shot, t)) << t.toStdString();
    for (const QString &acao : {QStringLiteral("EXCLUIR"), QStringLiteral("EDITAR"), QStringLiteral("CONCLUIR PREPARO")}) {
        QPushButton *b = botao(w, acao);
        ASSERT_TRUE(b) << acao.toStdString();
        EXPECT_TRUE(b->isEnabled()) << acao.toStdString();
    }
    // 480 is below the 500 pixel limit, so the same view now has to put its options into the menu.
    janela_->resize(480, 1250);
    QApplication::processEvents();
    foto(w, QStringLiteral("detail_narrow"));
    // The image has to be taken again after the resize; the earlier one still shows the wide
    // layout.
    shot = screenshot::take(w);
    EXPECT_TRUE(botao(w, QStringLiteral("MAIS OPÇÕES")));
    EXPECT_FALSE(botao(w, QStringLiteral("EDITAR"))) << "narrow, the options are one menu";
    EXPECT_TRUE(screenshot::textDrawn(w, shot, QStringLiteral("MAIS OPÇÕES")));
    EXPECT_TRUE(screenshot::textDrawn(w, shot, QStringLiteral("5 minutos")));
}

}  // namespace

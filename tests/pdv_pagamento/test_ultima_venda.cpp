/*
 * Checks the card that shows the last sale: its amounts, its print and share buttons, and the
 * banner it plays after a sale is finished. The ultima helper builds a store holding a sale with
 * one cash payment, the card reads that store, and the buttons report through callbacks that note
 * their name in a list. The store's animation flag starts the banner, and the card clears the flag
 * when it takes it up.
 */
#include "app/modules/pdv/components/ultima_venda/ultima_venda_widget.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "tests/pdv_pagamento/controlador_teste.h"
#include "tests/pdv_pagamento/pagamento_support.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QToolButton>

using namespace pagamento_teste;

namespace {
// The change is not passed in but follows from the two amounts: 60 paid on 57.30 shows 2.70, and
// 10 on 10 shows 0.
std::shared_ptr<UltimaVendaStore> ultima(double total, double pago) {
    auto s = std::make_shared<UltimaVendaStore>();
    auto v = ControladorTeste::vendaDe(total);
    pdv_pagamento::adicionarFormaPagamento(*v, EnumFormaPagamento::dinheiro, pago, false, std::nullopt, QStringLiteral("d"), {});
    s->setVenda(v);
    return s;
}
}  // namespace

TEST(UltimaVenda, ValoresTrocoEmVermelhoECompartilhar) {
    auto s = ultima(57.3, 60);
    QStringList chamadas;
    UltimaVendaWidget::Acoes a{[&](QWidget *) { chamadas << QStringLiteral("reimprimir"); },
                               [&](QWidget *) { chamadas << QStringLiteral("nao fiscal"); },
                               [&](QWidget *) { chamadas << QStringLiteral("nfce"); }};
    UltimaVendaWidget w(s, false, a);
    w.resize(360, 120);
    w.show();
    EXPECT_EQ(texto(&w, QStringLiteral("Total")), ext::money(57.3));
    EXPECT_EQ(texto(&w, QStringLiteral("Pago")), ext::money(60));
    EXPECT_EQ(texto(&w, QStringLiteral("Troco")), ext::money(2.7));
    EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("Troco"))->styleSheet().contains(QStringLiteral("color")));
    w.findChild<QToolButton *>(QStringLiteral("Compartilhar"))->click();
    // The note id is set with the card already built, so the next click has to go by the store as
    // it is now: without an id it reports nao fiscal, with one nfce.
    s->venda.value()->idNotaFiscal = QStringLiteral("nf-1");
    w.findChild<QToolButton *>(QStringLiteral("Compartilhar"))->click();
    w.findChild<QToolButton *>(QStringLiteral("Imprimir"))->click();
    EXPECT_EQ(chamadas, QStringList({QStringLiteral("nao fiscal"), QStringLiteral("nfce"), QStringLiteral("reimprimir")}));
    // An exact payment shows the change in the normal colour; no sale shows zeros.
    UltimaVendaWidget exato(ultima(10, 10), false, a);
    EXPECT_EQ(texto(&exato, QStringLiteral("Troco")), ext::money(0));
    EXPECT_TRUE(exato.findChild<QLabel *>(QStringLiteral("Troco"))->styleSheet().isEmpty());
    UltimaVendaWidget vazio(std::make_shared<UltimaVendaStore>(), false, a);
    EXPECT_EQ(texto(&vazio, QStringLiteral("Total")), ext::money(0));
}

TEST(UltimaVenda, BannerUmaVezSoEComPendencia) {
    // The times belong to the class, not to one card, so the test shortens them before building
    // and puts 400 and 5000 back at its end.
    UltimaVendaWidget::setTempos(40, 150);
    auto s = ultima(30, 30);
    s->setAnimation(true);
    s->setFinalizadaComPendencia(true, QStringLiteral("NFC-e não vinculada"));
    QWidget host;
    host.resize(380, 320);
    auto *w = new UltimaVendaWidget(s, false, {}, false, &host);
    w->setGeometry(10, 180, 360, 120);
    host.show();
    EXPECT_TRUE(w->animando());
    EXPECT_FALSE(s->animation.value());
    EXPECT_EQ(texto(w->banner(), QStringLiteral("pendencia")), QStringLiteral("NFC-e não vinculada"));
    // 80 ms is past the first time of 40 and short of the second of 150, so the banner should
    // still be up, and setting the geometry again must not hide it.
    QTest::qWait(80);
    w->setGeometry(10, 180, 360, 120);
    EXPECT_TRUE(w->banner()->isVisible());
    foto(&host, QStringLiteral("ultima_venda_banner"));
    ASSERT_TRUE(testing_ui::waitFor([&] { return !w->animando(); }));
    EXPECT_FALSE(w->banner()->isVisible());
    // Built again: the banner does not replay; a delivery in progress suppresses it.
    UltimaVendaWidget denovo(s, false, {});
    EXPECT_FALSE(denovo.animando());
    s->setAnimation(true);
    UltimaVendaWidget delivery(s, true, {});
    EXPECT_FALSE(delivery.animando());
    // Removing the card during the hold ends the sequence quietly.
    s->setAnimation(true);
    auto *removido = new UltimaVendaWidget(s, false, {});
    EXPECT_TRUE(removido->animando());
    delete removido;
    // 250 ms outlast 40 and 150 together, so a timer that survived the card would fire within this
    // test and reach a deleted object.
    QTest::qWait(250);
    UltimaVendaWidget::setTempos(400, 5000);
}

// The card's printer is the icon font's, drawn like the share glyph beside it.
TEST(UltimaVenda, ImprimirMostraAImpressoraDaFonte) {
    UltimaVendaWidget w(ultima(10, 10), false, {});
    auto *imprimir = w.findChild<QToolButton *>(QStringLiteral("Imprimir"));
    ASSERT_TRUE(imprimir);
    EXPECT_EQ(imprimir->icon().pixmap(24).toImage(),
              app_icons::icon(AppIcon::print, AppTheme::primary(), 24).pixmap(24).toImage());
}

// The board as a desktop shows it: screenshots of both layouts and of the
// order page, written to the program's test-output folder for a look.
#include "tests/delivery_screens/quadro_fixture.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"

#include <QDir>

namespace {

using quadro_delivery::QuadroDelivery;

void foto(QWidget *w, const QString &nome) {
    QApplication::processEvents();
    QTest::qWait(50);
    EXPECT_TRUE(w->window()->grab().save(pastaDeSaida() + QStringLiteral("/delivery_quadro_") + nome + QStringLiteral(".png")));
}

TEST_F(QuadroDelivery, ScreenshotsOfBothLayoutsAndTheOrderPage) {
    salvar(pedido(S::finalizado, agora_.addSecs(-3600)));
    VendaDto outro = pedido(S::saiuParaEntrega, agora_.addSecs(-1800));
    outro.idDispositivo = QStringLiteral("outro-dispositivo");
    salvar(outro);
    salvar(pedido(S::emPreparo, agora_.addSecs(-900), EnumDeliveryTipoEntrega::retiradaNoLocal));
    const VendaDto novo = salvar(pedido(S::aberto, agora_.addSecs(-60)));

    auto *page = abrir(1100);
    ASSERT_TRUE(page);
    ASSERT_EQ(idAberto(), *novo.base.id);
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    foto(page, QStringLiteral("paisagem"));

    host_->resize(600, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath() == QStringLiteral("/delivery/visualizar"); }, 3000));
    QTest::qWait(200);
    foto(nav_->currentPage(), QStringLiteral("pagina_pedido"));
    nav_->pop();
    quadro_delivery::assentar();
    ASSERT_EQ(aberto(), nullptr);
    foto(page, QStringLiteral("retrato"));
}

TEST_F(QuadroDelivery, ScreenshotOfTheEmptyBoard) {
    auto *page = abrir(600);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("delivery vazio"))->isVisible());
    foto(page, QStringLiteral("retrato_vazio"));
}

}  // namespace

// The iFood parts of the board: the store's block above the orders (and above
// the empty notice) and the banner of menu changes waiting for iFood.
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/ifood_merchant_data_store.h"
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/merchant_detail_widget.h"
#include "tests/delivery_board/dialogos_driver.h"
#include "tests/delivery_screens/quadro_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTimer>

namespace {

using quadro_delivery::QuadroDelivery;

// A service that answers empty to all three calls, so a store built on it has no status and no
// further details to show beyond what loja() hands in.
struct LojaFixa : IMerchantIFoodService {
    std::vector<MerchantIFood> listMerchants() override { return {}; }
    MerchantIFoodDetail getDetails(const std::optional<QString> &) override { return {}; }
    std::vector<MerchantIFoodStatus> listStatus(const std::optional<QString> &) override { return {}; }
};

std::shared_ptr<IFoodMerchantDataStore> loja() {
    IFoodMerchantDados d;
    d.merchant.id = QStringLiteral("loja-1");
    d.merchant.name = QStringLiteral("Pizzaria Centro");
    return std::make_shared<IFoodMerchantDataStore>(std::make_shared<LojaFixa>(), std::move(d));
}

// Counts blocks by isVisibleTo(page), which leaves out any that is hidden itself or sits in a
// hidden parent. A size of 1 therefore means one block shown, even if the page holds hidden ones
// too.
QList<MerchantDetailWidget *> blocosVisiveis(QWidget *page) {
    QList<MerchantDetailWidget *> r;
    for (auto *b : page->findChildren<MerchantDetailWidget *>())
        if (b->isVisibleTo(page)) r << b;
    return r;
}

TEST_F(QuadroDelivery, TheStoresBlockSitsAboveTheOrdersAndAboveTheEmptyNotice) {
    auto *page = abrir(600);
    ASSERT_TRUE(page);
    EXPECT_TRUE(blocosVisiveis(page).isEmpty()) << "no store data, no block";

    // Set on the controller of an open board without calling load(), so the block has to follow
    // the property by itself.
    page->controller()->iFoodMerchantData = loja();
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocosVisiveis(page).size() == 1; }, 3000)) << "empty portrait board";
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("delivery vazio"))->isVisible());

    salvar(pedido(S::aberto, agora_.addSecs(-60)));
    page->controller()->load();
    host_->resize(1100, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards(page).size() == 1 && blocosVisiveis(page).size() == 1; }, 3000));
    auto *bloco = blocosVisiveis(page).first();
    // The block and the card can have different parents, so both corners are mapped to the page
    // before their heights are compared; the smaller y is the higher one.
    EXPECT_LT(bloco->mapTo(page, QPoint()).y(), cards(page).first()->mapTo(page, QPoint()).y());
    dialogos::foto(page, QStringLiteral("delivery_quadro_loja_ifood"));

    page->controller()->iFoodMerchantData = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return blocosVisiveis(page).isEmpty(); }, 3000));
}

TEST_F(QuadroDelivery, WaitingMenuChangesShowTheBannerAndSyncNowPushesThem) {
    ConfiguracaoIFoodDto f;
    f.iFoodHabilitado = true;
    f.accessToken = QStringLiteral("token");
    // Settings and the two pending changes are in place before abrir(), because the banner is
    // looked for straight after opening, with no wait.
    ifood_->config = f;
    cardapio_->pendentes = 2;
    auto *page = abrir(1100);
    ASSERT_TRUE(page);
    auto *banner = page->findChild<QWidget *>(QStringLiteral("banner sincronizacao ifood"));
    ASSERT_TRUE(banner && banner->isVisible());

    // The success dialog (after the progress one) is answered by its button.
    QString mensagem;
    // The timer is armed before the click on the button: it keeps firing inside a modal dialog's
    // own loop, where the lines after the click would not yet run.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *d = QApplication::activeModalWidget();
        if (!d || !d->isVisible()) return;
        QString texto;
        for (auto *l : d->findChildren<QLabel *>()) texto += l->text() + QLatin1Char('\n');
        // A dialog without the success sentence, such as the progress one, is left alone and
        // looked at again 10 ms later.
        if (!texto.contains(QStringLiteral("Sincronização realizada com sucesso!"))) return;
        // The text is kept and the timer stopped before the click, since the click may close the
        // dialog and a later tick must not answer twice.
        mensagem = texto;
        vigia.stop();
        for (auto *b : d->findChildren<QAbstractButton *>())
            if (b->isVisible()) return QTest::mouseClick(b, Qt::LeftButton);
    });
    vigia.start(10);
    auto *botao = page->findChild<QPushButton *>(QStringLiteral("BtnSincronizarAgora"));
    ASSERT_TRUE(botao);
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_TRUE(dialogos::esperar([&] { return !mensagem.isEmpty(); }, 5000));
    EXPECT_EQ(cardapio_->envios, 1);
    // The push reloads the board: nothing waits any more, the banner goes.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Looks at all widgets of that name, because a reload may leave the old banner hidden
            // beside a new one; one visible banner is enough to keep waiting.
            for (auto *b : page->findChildren<QWidget *>(QStringLiteral("banner sincronizacao ifood")))
                if (b->isVisibleTo(page)) return false;
            return true;
        },
        3000));
}

}  // namespace

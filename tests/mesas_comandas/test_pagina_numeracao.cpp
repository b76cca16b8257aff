/*
 * Drives the numbering page for tables, from its empty state through adding and removing ranges to
 * leaving without saving and sharing QR codes. The range dialogs are modal, so each answer is
 * registered with whenModal before the call that opens the dialog. A confirmed range changes the
 * grid at once but reaches the repository only on save. That is why the first test ends with the
 * five rows it stored itself.
 */
#include "app/modules/administrativo/config_mesas_comandas/components/card_config_mesa_comanda.h"
#include "app/modules/administrativo/config_mesas_comandas/pages/numeracao_page.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "tests/components/dialog_driver.h"
#include "tests/mesas_comandas/mesas_fixture.h"

#include "platform/os/installation_settings.h"

#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace testing_ui;

namespace {

class PaginaNumeracao : public MesasFixture {
protected:
    std::shared_ptr<MesaConfigService> service_ = std::make_shared<MesaConfigService>(std::make_shared<MesaConfigRepositoryLocal>());
};

TEST_F(PaginaNumeracao, AdicionarPropoeOProximoNumero) {
    {
        // The factory returns a bare pointer and the page has no parent, so the unique_ptr owns
        // it. The block destroys this page before any table is stored.
        std::unique_ptr<NumeracaoPage> vazia(novaMesaConfigPage(std::make_shared<MesaConfigController>(service_, nullptr)));
        vazia->resize(480, 400);
        vazia->show();
        // corpo() is null until the page has loaded, so the wait has to come before the body's
        // type is checked.
        ASSERT_TRUE(waitFor([&] { return vazia->corpo() != nullptr; }));
        EXPECT_TRUE(qobject_cast<NenhumRegistroWidget *>(vazia->corpo()));
        EXPECT_TRUE(vazia->adicionarSimples()->isVisible());
        EXPECT_FALSE(vazia->acoes()->isVisible());
        AdministrativoFixture::screenshot(vazia.get(), QStringLiteral("mesas_vazia"));
    }
    for (int n = 1; n <= 5; ++n) {
        MesaConfigDto m;
        m.numero = n;
        service_->saveOrUpdate(m);
    }
    std::unique_ptr<NumeracaoPage> page(novaMesaConfigPage(std::make_shared<MesaConfigController>(service_, nullptr)));
    page->resize(480, 400);
    page->show();
    ASSERT_TRUE(waitFor([&] { return page->findChild<GridConfigMesasComandas *>() != nullptr; }));
    EXPECT_EQ(page->findChild<GridConfigMesasComandas *>()->cards().size(), 5);
    EXPECT_TRUE(page->acoes()->isVisible());

    int inicial = 0, final_ = 0;
    whenModal([&](QWidget *d) {
        // The proposed numbers are copied while the dialog exists and compared after it has
        // closed. With tables 1 to 5 stored, both boxes start at 6.
        inicial = d->findChild<QSpinBox *>(QStringLiteral("inicial"))->value();
        final_ = d->findChild<QSpinBox *>(QStringLiteral("final"))->value();
        d->findChild<QSpinBox *>(QStringLiteral("final"))->setValue(8);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btn confirmar faixa")), Qt::LeftButton);
    });
    page->abrirAdicionar();
    EXPECT_EQ(inicial, 6);
    EXPECT_EQ(final_, 6);
    // Adding 6 to 8 to the five tables gives eight cards. The grid is looked up again on each poll
    // and checked for null, so no pointer is held while the page redraws.
    ASSERT_TRUE(waitFor([&] {
        auto *g = page->findChild<GridConfigMesasComandas *>();
        return g && g->cards().size() == 8;
    }));
    AdministrativoFixture::screenshot(page.get(), QStringLiteral("mesas"));

    // Removing: the dialog opens at 1 to 1; a start above the end is refused there.
    whenModal([&](QWidget *d) {
        EXPECT_EQ(d->findChild<QSpinBox *>(QStringLiteral("inicial"))->value(), 1);
        // Raising the start from 1 to 7 pulls the end up to 7 as well. The end is then set to 8,
        // so tables 7 and 8 go and six of the eight cards remain.
        d->findChild<QSpinBox *>(QStringLiteral("inicial"))->setValue(7);
        EXPECT_EQ(d->findChild<QSpinBox *>(QStringLiteral("final"))->value(), 7) << "the end follows the start";
        d->findChild<QSpinBox *>(QStringLiteral("final"))->setValue(8);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btn confirmar faixa")), Qt::LeftButton);
    });
    page->abrirRemover();
    ASSERT_TRUE(waitFor([&] {
        auto *g = page->findChild<GridConfigMesasComandas *>();
        return g && g->cards().size() == 6;
    }));

    // Leaving with changes asks; discarding stores nothing.
    whenModal([](QWidget *s) { QTest::mouseClick(s->findChild<QPushButton *>("btn descartar sheet"), Qt::LeftButton); });
    EXPECT_TRUE(page->requestBack());
    // The added tables 6 to 8 and the removal of 7 and 8 existed only in the page, so discarding
    // leaves the five original rows.
    EXPECT_EQ(MesaConfigRepositoryLocal().getNumberOfRows(true), 5);
}

// Supplies an enabled digital menu, without which the controller refuses to generate QR codes.
struct Menu : IMenuDigitalConfigSource {
    std::optional<MenuDigitalConfig> getFirstMenuDigital() const override { return MenuDigitalConfig{true, QStringLiteral("loja")}; }
};
// Keeps the files it is handed, so the test can look at them without any sharing taking place. A
// later call replaces the earlier list.
struct ShareGravado : SharePlugin {
    QList<QFileInfo> arquivos;
    std::optional<SharePluginResponse> shareFiles(const QList<QFileInfo> &f, const QString &,
                                                  std::optional<EnumSharingMode>) override {
        arquivos = f;
        return std::nullopt;
    }
};

TEST_F(PaginaNumeracao, GerarQRCodesDaFaixa) {
    os::InstallationSettings::setForTesting(QStringLiteral("MENU_DIGITAL_DOMINIO"), QStringLiteral("menu.exemplo.com.br"));
    for (int n = 1; n <= 3; ++n) {
        MesaConfigDto m;
        m.numero = n;
        service_->saveOrUpdate(m);
    }
    std::unique_ptr<NumeracaoPage> page(
        novaMesaConfigPage(std::make_shared<MesaConfigController>(service_, std::make_shared<Menu>())));
    ShareGravado share;
    // Set before gerarQRCodes() runs, so that the files end up in this double.
    page->share = &share;
    page->show();
    ASSERT_TRUE(waitFor([&] { return page->findChild<GridConfigMesasComandas *>() != nullptr; }));
    int final_ = 0;
    whenModal([&](QWidget *d) {
        // The proposed end is read before the start is changed. Moving the start to 2 leaves
        // tables 2 and 3, and more than one code is shared as a single zip.
        final_ = d->findChild<QSpinBox *>(QStringLiteral("final"))->value();
        d->findChild<QSpinBox *>(QStringLiteral("inicial"))->setValue(2);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btn confirmar faixa")), Qt::LeftButton);
    });
    page->gerarQRCodes();
    // Cleared before the checks, because a failing ASSERT_EQ leaves the test at once and the
    // domain would then stay set for later tests.
    os::InstallationSettings::setForTesting(QStringLiteral("MENU_DIGITAL_DOMINIO"), std::nullopt);
    EXPECT_EQ(final_, 3) << "the range ends at the last table";
    ASSERT_EQ(share.arquivos.size(), 1);
    EXPECT_EQ(share.arquivos[0].fileName(), QStringLiteral("QR Codes.zip"));
}

}  // namespace

// The catalogue settings as the rest of the program sees them through the
// root module, on a database the program created.
#include "app/app_controller.h"
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/config_mesas_comandas/controllers/numeracao_controller.h"
#include "app/modules/administrativo/config_mesas_comandas/utils/qr_code_mesas_comandas_utils.h"
#include "app/modules/configuracoes/configuracoes_page.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_page.h"
#include "app/shared/components/menu/menu_item_habilitado_widget.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/root_app.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QDir>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using root_app::Root;
using root_app::settle;
using root_app::esperarPrimeiraTela;

// Polls for up to 3 seconds until the current page is a P. dynamic_cast gives null for a page of
// another type, so after a timeout the failure is recorded and null still comes back. Callers must
// assert on the result before they use it.
template <class P>
P *pagina(Root &root) {
    P *p = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (p = dynamic_cast<P *>(root.nav().currentPage())) != nullptr; }, 3000));
    return p;
}

// Scrolls the form to the box and clicks it where its check mark is.
void clicar(Guardado<QAbstractButton> b) {
    // Walks up through every ancestor, so the box is brought into view even when scroll areas are
    // nested.
    for (QWidget *w = b->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(b);
    // Waits until the layout has given the box a real height and part of it is unclipped. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->isVisible() && b->height() > 10 && !b->visibleRegion().isEmpty(); }, 3000))
        << b->objectName().toStdString();
    // The click lands 8 pixels from the left edge at mid height, so a box 40 pixels high is hit at
    // (8, 20).
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Renders the widget to a PNG in the output folder. No check compares the picture, so it has no
// say in the test result.
void foto(QWidget *w, const QString &nome) {
    w->grab().save(pastaDeSaida() + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

TEST(CatalogoNaRaiz, HubBadgesProductFormAndTableQrCodeFollowTheStoredSettings) {
    Root root;
    root.widget->resize(900, 800);
    root.widget->show();
    esperarPrimeiraTela(root);

    // Saved straight through the repository and before any page is opened, so the pages below
    // start from stored settings. With the catalogue on, save() wants a subdomain and both
    // colours.
    ConfiguracaoCatalogoDto c;
    c.catalogoHabilitado = true;
    c.menuDigitalHabilitado = true;
    c.subdominio = QStringLiteral("lojadaana");
    c.corPrimaria = QStringLiteral("ffff5252");
    c.corSecundaria = QStringLiteral("ff000000");
    modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>()->save(c);

    // The settings hub: both items carry the "habilitado" badge.
    root.nav().push(QStringLiteral("/configuracoes/"));
    auto *hub = pagina<ConfiguracoesPage>(root);
    ASSERT_TRUE(hub);
    // Finds the menu item by its title and looks for a badge among its descendants. False means
    // either no badge or no item with that title.
    const auto marcado = [hub](const QString &titulo) {
        for (auto *w : hub->findChildren<menu::MenuItemWidget *>())
            if (w->item().title == titulo) return w->findChild<MenuItemHabilitadoWidget *>() != nullptr;
        return false;
    };
    // Only this first check polls; the two after it read the hub as it stands once the first badge
    // is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return marcado(QStringLiteral("Catálogo Online")); }, 3000));
    EXPECT_TRUE(marcado(QStringLiteral("Menu Digital")));
    EXPECT_FALSE(marcado(QStringLiteral("Mesas e comandas")));
    settle();
    foto(root.widget.get(), QStringLiteral("catalogo_hub"));
    root.nav().popPage(root.nav().currentPage());
    settle();

    // The product form offers the catalogue (with cloud sync on) and its own price.
    modular::Modular::get<AppController>()->baseCentralizada.ativada = true;
    // The cloud sync flag is raised before the push, so the form finds it on from its start.
    root.nav().push(QStringLiteral("/produto/adicionar"));
    auto *form = pagina<ProdutoCadastroPage>(root);
    ASSERT_TRUE(form);
    // Shows that the service finds a stored row, so a timeout in the next wait can't be put down
    // to missing settings.
    ASSERT_TRUE(modular::Modular::get<IConfiguracaoCatalogoService>()->getFirst());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->controller().catalogoOnlineAtivado.value(); }, 3000));
    auto *secao = form->secao(QStringLiteral("Plataformas de venda"));
    ASSERT_TRUE(secao);
    auto *tile = secao->findChild<ExpansionTileDefault *>();
    ASSERT_TRUE(tile);
    // Tapped only when closed, since a tap on an open tile would fold it and hide the switch.
    if (!tile->isExpanded()) tile->tap();
    QTest::qWait(260);
    auto *chave = secao->findChild<QAbstractButton *>(QStringLiteral("Catálogo Online chave"));
    ASSERT_TRUE(chave);
    clicar(chave);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->controller().produto.value()->vendidoNoCatalogo.value(); }, 2000));
    Guardado<QAbstractButton> precoDiferente = nullptr;
    // The button is looked up again on each poll because it may appear only after the switch above
    // is on. The assignment inside the condition keeps the one found.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (precoDiferente = secao->findChild<QAbstractButton *>(QStringLiteral("Catálogo Online preço diferente")));
    }, 2000));
    clicar(precoDiferente);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->controller().usarPrecoDiferente(EnumPlataformaVenda::catalogoOnline); }, 2000));
    Guardado<QWidget> preco = nullptr;
    // isVisibleTo(form) asks whether the field would show along with the form, so being scrolled
    // out of view doesn't matter. The field must also be enabled.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        preco = secao->findChild<QWidget *>(QStringLiteral("Catálogo Online preço"));
        return preco && preco->isVisibleTo(form) && preco->isEnabled();
    }, 2000)) << "the catalogue's own price field";
    foto(secao, QStringLiteral("catalogo_produto_plataformas"));
    // The controller is shared through the module, so the flag is put back once the form checks
    // are over.
    modular::Modular::get<AppController>()->baseCentralizada.ativada = false;

    // A table's QR code carries the menu's subdomain.
    os::InstallationSettings::setForTesting(QRCodeMesasComandasUtils::chaveDominio(), QStringLiteral("menu.exemplo.com.br"));
    // The controller, service and repository are built by hand, but the menu settings source comes
    // from the root module. That is how the subdomain saved at the top reaches the tables.
    MesaConfigController mesas(std::make_shared<MesaConfigService>(std::make_shared<MesaConfigRepositoryLocal>()),
                               modular::Modular::get<IMenuDigitalConfigSource>());
    mesas.load();
    EXPECT_EQ(mesas.subdominio(), QStringLiteral("lojadaana"));
    // The host is the subdomain, a dot and the domain set for this test; table 3 ends the path as
    // mesa/3.
    EXPECT_EQ((_QRCodeContent{mesas.subdominio(), 3, true}.montarUrl()),
              QStringLiteral("https://lojadaana.menu.exemplo.com.br/#/mesa/3"));
    // Passes nullopt for the domain key, so the test's value doesn't stay for tests that run later
    // in the same process.
    os::InstallationSettings::setForTesting(QRCodeMesasComandasUtils::chaveDominio(), std::nullopt);
}

}  // namespace

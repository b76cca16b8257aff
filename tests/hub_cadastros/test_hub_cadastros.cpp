// Each register the settings hub lists opens from its entry, and its add
// button opens that register's form, inside the register's own module.
#include "app/shared/components/menu/menu_item_widget.h"
#include "tests/support/root_app.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using root_app::Root;

// One register of the hub. Both texts are UTF-8 and are read with fromUtf8, as some titles have
// accents.
struct Caso {
    // Title of the hub entry, compared whole with the title of the menu item.
    const char *entrada;
    const char *formulario;  // where the add button leads
};

class HubCadastros : public ::testing::TestWithParam<Caso> {};

TEST_P(HubCadastros, AddButtonOpensTheFormOfTheRegister) {
    const Caso c = GetParam();
    Root root;
    root.widget->resize(1000, 700);
    root.widget->show();
    root.widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.widget.get()));
    root_app::esperarPrimeiraTela(root);
    ASSERT_TRUE(root.nav().push("/configuracoes/"));
    // Looks the entry up afresh at each call, so no widget pointer is kept while events are
    // processed in between. It gives nullptr until the entry exists and is visible, which lets
    // qWaitFor poll it.
    const auto entrada = [&]() -> menu::MenuItemWidget * {
        for (auto *w : root.nav().currentPage()->findChildren<menu::MenuItemWidget *>())
            if (w->item().title == QString::fromUtf8(c.entrada) && w->isVisible()) return w;
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return entrada() != nullptr; }, 3000));
    root_app::settle(5);
    // The entry may lie below the visible part of the 700 pixel high window, and the click needs
    // it on screen.
    if (auto *scroll = root.nav().currentPage()->findChild<QScrollArea *>(QStringLiteral("scroll configuracoes")))
        scroll->ensureWidgetVisible(entrada());
    root_app::settle(5);
    // Taken before the click, because a changed path is the sign that the list has opened.
    const QString hub = root.nav().currentPath();
    window_input::click(entrada());
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath() != hub; }, 3000));
    const QString lista = root.nav().currentPath();
    root_app::settle(10);
    Guardado<QWidget> fab = nullptr;
    // The button is searched for again at each poll, since the list page may still be building its
    // widgets.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        fab = root.nav().currentPage()->findChild<QWidget *>(QStringLiteral("FAB"));
        return fab && fab->isVisible();
    }, 3000)) << lista.toStdString();
    // A refused route shows its error in a modal dialog: read it and close it
    // from the event loop, as the click does not return while it is open.
    QString erro;
    // Has to be scheduled before the click: only a timer already pending can fire inside the loop
    // of a modal dialog. Without a dialog erro stays empty.
    QTimer::singleShot(1500, [&] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            for (auto *l : m->findChildren<QLabel *>()) erro += l->text() + QLatin1Char(' ');
            m->close();
        }
    });
    window_input::click(fab);
    // Only the end of the path is compared, so the part before the register's own name is left
    // open.
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath().endsWith(QString::fromUtf8(c.formulario)); }, 3000))
        << "from " << lista.toStdString() << " the add button went to " << root.nav().currentPath().toStdString()
        << " " << erro.toStdString();
}

// Gives seven separate tests, numbered 0 to 6, each with its own Root. A route need not resemble
// its title: "Usuários" leads to operador.
INSTANTIATE_TEST_SUITE_P(Todos, HubCadastros,
                         ::testing::Values(Caso{"Cidades", "cidade/adicionar"}, Caso{"Fornecedores", "fornecedor/adicionar"},
                                           Caso{"Usuários", "operador/adicionar"},
                                           Caso{"Grupos e subgrupos", "prod_grupo/adicionar"},
                                           Caso{"Unidades", "prod_unidade/adicionar"},
                                           Caso{"Pontos de impressão", "ponto_impressao_config/adicionar"},
                                           Caso{"Taxas de entrega", "taxa_delivery/adicionar"}));

}  // namespace

// The settings hub in the program's own root, driven as a user drives it:
// clicks pressed and released through the window, Tab and Enter on the keyboard.
#include "app/shared/components/menu/menu_item_widget.h"
#include "tests/support/root_app.h"
#include "tests/support/window_input.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using root_app::Root;

void settle() { root_app::settle(5); }

menu::MenuItemWidget *entrada(QWidget *page, const QString &titulo) {
    for (auto *w : page->findChildren<menu::MenuItemWidget *>())
        if (w->item().title == titulo && w->isVisible()) return w;
    return nullptr;
}

// The hub as it stands after the dashboard's "Config".
void abrirHub(Root &root) {
    root.widget->resize(1280, 720);
    root.widget->show();
    root.widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.widget.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath() != "/"; }, 3000));
    settle();
    ASSERT_TRUE(root.nav().push("/configuracoes/"));
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entrada(root.nav().currentPage(), "Usuários") != nullptr; }, 3000));
    settle();
}

}  // namespace

TEST(ConfiguracoesCliques, AClickOnAnEntryOpensItsPage) {
    struct Caso {
        const char *titulo;
        const char *rota;
    };
    const Caso casos[] = {
        {"Usuários", "/operador/"},
        {"Nota fiscal", "/nfe_config/"},
        {"Impressora", "/configuracoes/impressora_config"},
        {"Mesas e comandas", "/configuracoes/mesas_comandas_config"},
        {"Grupos e subgrupos", "/prod_grupo/"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo);
        Root root;
        abrirHub(root);
        QWidget *hub = root.nav().currentPage();
        menu::MenuItemWidget *item = entrada(hub, QString::fromUtf8(c.titulo));
        ASSERT_TRUE(item);
        // Scrolled into view first, as a user would.
        if (auto *scroll = hub->findChild<QScrollArea *>(QStringLiteral("scroll configuracoes")))
            scroll->ensureWidgetVisible(item);
        settle();
        window_input::click(item);
        settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath().startsWith(QString::fromLatin1(c.rota)); }, 3000))
            << "the page stayed on " << root.nav().currentPath().toStdString();
    }
}

TEST(ConfiguracoesCliques, TabThenEnterOpensTheFocusedEntry) {
    Root root;
    abrirHub(root);
    QWidget *hub = root.nav().currentPage();
    // Tab walks past the search button to the first entry, "Dados da empresa".
    menu::MenuItemWidget *focado = nullptr;
    for (int i = 0; i < 3 && !focado; ++i) {
        window_input::key(hub, Qt::Key_Tab);
        settle();
        focado = qobject_cast<menu::MenuItemWidget *>(QApplication::focusWidget());
    }
    ASSERT_TRUE(focado) << "Tab leaves the focus on an entry, not on "
                        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    const QString titulo = focado->item().title;
    window_input::key(hub, Qt::Key_Return);
    settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath() != "/configuracoes/"; }, 3000))
        << "Enter on \"" << titulo.toStdString() << "\" opened nothing";
}

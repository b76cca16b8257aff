// The settings hub in the program's own root, driven as a user drives it:
// clicks pressed and released through the window, Tab and Enter on the keyboard.
#include "tests/configuracoes/hub_no_programa.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using hub_no_programa::abrirHub;
using hub_no_programa::entrada;
using hub_no_programa::settle;
using root_app::Root;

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
        const Guardado<QWidget> hub = root.nav().currentPage();
        const Guardado<menu::MenuItemWidget> item = entrada(hub, QString::fromUtf8(c.titulo));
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
    const Guardado<QWidget> hub = root.nav().currentPage();
    // Tab walks past the search button to the first entry, "Dados da empresa".
    Guardado<menu::MenuItemWidget> focado = nullptr;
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

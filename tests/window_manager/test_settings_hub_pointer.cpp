// The settings hub of the program's own root on a desktop, driven by the X
// server's pointer: the wheel scrolls the list under a pointer that stays
// still, and the click that follows opens the entry now under the pointer;
// an entry half hidden by the bottom edge opens with a single click.
#include "app/shared/components/menu/menu_item_widget.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/root_app.h"
#include "tests/support/screenshot_checks.h"
#include "tests/window_manager/x11_tools.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

menu::MenuItemWidget *entrada(QWidget *page, const QString &titulo) {
    for (auto *w : page->findChildren<menu::MenuItemWidget *>())
        if (w->item().title == titulo && w->isVisible()) return w;
    return nullptr;
}

menu::MenuItemWidget *entradaSob(QPoint global) {
    for (QWidget *w = QApplication::widgetAt(global); w; w = w->parentWidget())
        if (auto *item = qobject_cast<menu::MenuItemWidget *>(w)) return item;
    return nullptr;
}

}  // namespace

TEST(SettingsHubPointer, AfterTheWheelAClickOpensTheEntryNowUnderThePointer) {
    const std::map<QString, QString> rotas{
        {QStringLiteral("Nota fiscal"), QStringLiteral("/nfe_config/")},
        {QStringLiteral("Impressora"), QStringLiteral("/configuracoes/impressora_config")},
        {QStringLiteral("Mesas e comandas"), QStringLiteral("/configuracoes/mesas_comandas_config")},
        {QStringLiteral("Grupos e subgrupos"), QStringLiteral("/prod_grupo/")},
    };
    root_app::Root root;
    ASSERT_TRUE(root_app::mostrarAtiva(root, QRect(120, 40, 1000, 680))) << "the window manager gave the window the keyboard";
    ASSERT_TRUE(root.nav().push(QStringLiteral("/configuracoes/")));
    const Guardado<QWidget> hub = root.nav().currentPage();
    Guardado<menu::MenuItemWidget> usuarios = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (usuarios = entrada(hub, QStringLiteral("Usuários"))) != nullptr; }, 3000));
    root_app::settle(5);
    const Guardado scroll = hub->findChild<QScrollArea *>(QStringLiteral("scroll configuracoes"));
    ASSERT_TRUE(scroll);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the hub is taller than its window";
    usuarios = entrada(hub, QStringLiteral("Usuários"));  // the menu is rebuilt once its summary is read
    ASSERT_TRUE(usuarios);

    const QPoint ponteiro = usuarios->mapToGlobal(usuarios->rect().center());
    x11::xdotool({QStringLiteral("mousemove"), QString::number(ponteiro.x()), QString::number(ponteiro.y())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return entradaSob(ponteiro) == usuarios && QCursor::pos() == ponteiro; }, 3000));

    Guardado<menu::MenuItemWidget> agora = nullptr;
    for (int i = 0; i < 40 && !agora; ++i) {
        const int antes = scroll->verticalScrollBar()->value();
        x11::wheelDown(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->value() > antes; }, 3000))
            << "the wheel scrolls the hub";
        root_app::settle();
        agora = entradaSob(ponteiro);
        if (agora && !rotas.count(agora->item().title)) agora = nullptr;
    }
    ASSERT_TRUE(agora) << "no entry of the table came under the pointer";
    const QString titulo = agora->item().title;
    SCOPED_TRACE(titulo.toStdString());
    const QImage tela = screenshot::save(root.widget.get(), pastaDeSaida() + QStringLiteral("/configuracoes_apos_roda.png"));
    EXPECT_TRUE(screenshot::textDrawn(root.widget.get(), tela, titulo));

    // Pressed and released where the pointer stands, without moving it.
    x11::xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath().startsWith(rotas.at(titulo)); }, 5000))
        << "opened " << root.nav().currentPath().toStdString();
}

// The last entry stands cut by the bottom edge of the hub: one press and
// release on its visible part, through the window, opens it.
TEST(SettingsHubPointer, TheLastEntryCutByTheBottomEdgeOpensWithOneClick) {
    root_app::Root root;
    ASSERT_TRUE(root_app::mostrarAtiva(root, QRect(120, 40, 1000, 680))) << "the window manager gave the window the keyboard";
    ASSERT_TRUE(root.nav().push(QStringLiteral("/configuracoes/")));
    const Guardado<QWidget> hub = root.nav().currentPage();
    const Guardado scroll = hub->findChild<QScrollArea *>(QStringLiteral("scroll configuracoes"));
    ASSERT_TRUE(scroll);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entrada(hub, QStringLiteral("Usuários")) != nullptr; }, 3000));
    root_app::settle(5);
    Guardado<menu::MenuItemWidget> ultima = nullptr;
    for (auto *w : hub->findChildren<menu::MenuItemWidget *>())
        if (w->isVisible() && (!ultima || w->mapTo(scroll->widget(), QPoint(0, 0)).y() > ultima->mapTo(scroll->widget(), QPoint(0, 0)).y()))
            ultima = w;
    ASSERT_TRUE(ultima);
    SCOPED_TRACE(ultima->item().title.toStdString());
    // Its top 20 pixels show above the bottom edge.
    const Guardado<QWidget> vista = scroll->viewport();
    const int topo = ultima->mapTo(scroll->widget(), QPoint(0, 0)).y();
    scroll->verticalScrollBar()->setValue(topo - (vista->height() - 20));
    root_app::settle();
    ASSERT_EQ(ultima->mapTo(vista, QPoint(0, 0)).y(), vista->height() - 20);
    screenshot::save(root.widget.get(), pastaDeSaida() + QStringLiteral("/configuracoes_ultima_na_borda.png"));

    pela_janela::clicar(ultima, QPoint(ultima->width() / 3, 16));
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath() != QLatin1String("/configuracoes/") ||
                                             QApplication::activeModalWidget(); }, 5000))
        << "one click left the hub on " << root.nav().currentPath().toStdString();
    if (QWidget *m = QApplication::activeModalWidget()) m->close();
}

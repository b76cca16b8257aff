// The settings hub of the program's own root on a desktop, driven by the X
// server's keyboard: Tab and Shift+Tab move through the entries, and the
// entry that has the focus is framed in the primary colour and scrolled into
// sight, also when the focus wraps from one end of the hub to the other.
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/values/styles/app_theme.h"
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

TEST(SettingsHubKeyboard, TabShowsTheEntryItReachesAndScrollsItIntoView) {
    root_app::Root root;
    root.widget->setGeometry(100, 40, 1100, 700);
    root.widget->show();
    root.widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.widget.get(), 5000));
    root_app::esperarPrimeiraTela(root);
    ASSERT_TRUE(root.nav().push(QStringLiteral("/configuracoes/")));
    const Guardado<QWidget> hub = root.nav().currentPage();
    const Guardado scroll = hub->findChild<QScrollArea *>(QStringLiteral("scroll configuracoes"));
    ASSERT_TRUE(scroll);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->maximum() > 0; }, 3000)) << "the hub is taller than its window";
    root_app::settle(5);
    int entries = 0;
    for (auto *w : hub->findChildren<menu::MenuItemWidget *>()) entries += w->isVisible();
    int reached = 0;
    bool scrolled = false;
    for (int i = 0; i < entries + 4 && reached < entries; ++i) {
        // Backwards first, from the page to the last entry, far below the fold; then forwards.
        x11::key(i == 0 ? QStringLiteral("shift+Tab") : QStringLiteral("Tab"));
        root_app::settle(3);
        const Guardado entry = qobject_cast<menu::MenuItemWidget *>(QApplication::focusWidget());
        if (!entry) continue;
        ++reached;
        SCOPED_TRACE(entry->item().title.toStdString());
        const QRect inView(entry->mapTo(scroll->viewport(), QPoint(0, 0)), entry->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(inView)) << "the entry with the focus is out of sight";
        scrolled = scrolled || scroll->verticalScrollBar()->value() > 0;
        // Its frame is drawn in the primary colour.
        const QImage shot = screenshot::take(scroll->viewport());
        const QColor edge = shot.pixelColor(inView.center().x(), inView.top() + 1);
        const QColor primary = AppTheme::primary();
        EXPECT_LT(std::abs(edge.red() - primary.red()) + std::abs(edge.green() - primary.green()) + std::abs(edge.blue() - primary.blue()), 60)
            << "frame colour " << edge.name().toStdString();
        if (entry->item().title == QLatin1String("Backup"))
            screenshot::save(root.widget.get(), pastaDeSaida() + QStringLiteral("/configuracoes_tab_backup.png"));
    }
    EXPECT_GT(reached, 20);
    EXPECT_TRUE(scrolled) << "Tab never went below the fold";
}

#pragma once

// The settings hub inside the program's own root, opened as the dashboard's
// "Config" opens it, and its entries as they stand on screen.
#include "app/shared/components/menu/menu_item_widget.h"
#include "tests/support/root_app.h"

#include <QTest>

#include <gtest/gtest.h>

namespace hub_no_programa {

inline void settle() { root_app::settle(5); }

// The entry titled `titulo` shown on `page`, or null.
inline menu::MenuItemWidget *entrada(QWidget *page, const QString &titulo) {
    for (auto *w : page->findChildren<menu::MenuItemWidget *>())
        if (w->item().title == titulo && w->isVisible()) return w;
    return nullptr;
}

// The hub in a window of `tamanho`, past the program's first screen.
inline void abrirHub(root_app::Root &root, QSize tamanho = QSize(1280, 720)) {
    root.widget->resize(tamanho);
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

}  // namespace hub_no_programa

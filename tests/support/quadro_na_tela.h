#pragma once

// Waits of the tables' window tests: the page a click or a push led to, and
// the tables' board once its load (its check with the cloud) is done.
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "platform/modular/navigator.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quadro_na_tela {

// The navigator's page once it is a T; null, with a failure, after `ms`.
template <class T>
T *pagina(modular::Navigator &nav, int ms) {
    T *p = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (p = qobject_cast<T *>(nav.currentPage())) != nullptr; }, ms))
        << nav.currentPath().toStdString();
    return p;
}

// The board on screen, its load done within `ms`.
inline MesasComandasPage *quadro(modular::Navigator &nav, int ms) {
    auto *q = pagina<MesasComandasPage>(nav, ms);
    if (q) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !q->controller()->loading.value(); }, ms));
    }
    return q;
}

}  // namespace quadro_na_tela

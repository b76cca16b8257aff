#pragma once

// The program's own root module over a fresh database, with its page stack:
// screens opened by their routes as the program opens them.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/modular/navigator.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace root_app {

struct Root {
    ScopedBaseDir base;
    std::unique_ptr<AppWidget> widget{new AppWidget([] { return std::make_shared<AppModule>(); })};
    modular::Navigator &nav() { return widget->navigator(); }
    ~Root() {
        widget.reset();
        SQFLiteHelper::closeDb();
    }
};

// Lets closed pages go and queued work run.
inline void settle(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Start-up decides the first screen on its own and replaces the stack; a
// page pushed before that would be dropped.
inline void esperarPrimeiraTela(Root &root) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath() != "/"; }, 2000));
    settle();
}

// The root shown at `geometry` with the keyboard, past its first screen; false
// when its window never became the active one.
inline bool mostrarAtiva(Root &root, const QRect &geometry) {
    root.widget->setGeometry(geometry);
    root.widget->show();
    root.widget->activateWindow();
    if (!QTest::qWaitForWindowActive(root.widget.get(), 5000)) return false;
    esperarPrimeiraTela(root);
    return true;
}

}  // namespace root_app

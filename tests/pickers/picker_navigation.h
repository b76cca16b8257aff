/*
 * Builds a small modular app around a QStackedWidget, so that a click in a picker can open a blank
 * search page and the test can answer it. PickerNavigation creates the app from PickerRoot and
 * goes to "/" at once; current() then tells which page a click has opened, until the test pops it.
 * The arguments of the subgroup page lie in a static that keeps its value between tests, so read
 * them after that page has been opened.
 */
#pragma once

// The search pages the pickers open, as test pages: each one is closed by
// the test with a record (nav.popPage(nav.currentPage(), record)) or without one (nav.popPage(nav.currentPage())).
#include "platform/modular/modular.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

inline QWidget *searchPage(const modular::RouteArgs &) { return new QWidget; }

struct PickerConfigModule : modular::Module {
    void routes(modular::RouteTable &r) override {
        // Paths are relative to the module: mounted under "/configuracoes", this one becomes
        // "/configuracoes/fornecedor/buscar".
        r.child("fornecedor/buscar", searchPage);
        r.child("mesas_comandas_config/taxa_servico/buscar", searchPage);
    }
};
struct PickerBuscarModule : modular::Module {
    void routes(modular::RouteTable &r) override { r.child("buscar", searchPage); }
};
// The arguments the last subgroup page was opened with.
inline QVariant &subgrupoArgs() {
    static QVariant args;
    return args;
}
struct PickerProdutoModule : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.child("buscar_subgrupo", [](const modular::RouteArgs &a) {
            subgrupoArgs() = a.data;
            return new QWidget;
        });
    }
};
struct PickerRoot : modular::Module {
    bool withPages = true;
    explicit PickerRoot(bool pages) : withPages(pages) {}
    void routes(modular::RouteTable &r) override {
        r.child("/", [](const modular::RouteArgs &) { return new QWidget; });
        // With "/" as the sole route a search page cannot be opened, which is how tests reach a
        // picker's error dialog.
        if (!withPages) return;
        r.module("/configuracoes", std::make_shared<PickerConfigModule>());
        r.module("/cliente", std::make_shared<PickerBuscarModule>());
        r.module("/operador", std::make_shared<PickerBuscarModule>());
        r.module("/dispositivo", std::make_shared<PickerBuscarModule>());
        r.module("/prod_grupo", std::make_shared<PickerBuscarModule>());
        r.module("/produto", std::make_shared<PickerProdutoModule>());
    }
};

struct PickerNavigation {
    // Keep this order: nav takes the address of host and the root of app, and members are
    // destroyed in reverse, so nav goes first.
    QStackedWidget host;
    modular::ModularApp app;
    modular::Navigator nav;
    explicit PickerNavigation(bool withPages = true)
        : app(std::make_shared<PickerRoot>(withPages)), nav(&host, app.root(), modular::Modular::injector()) {
        nav.navigate("/");
    }
    QString current() const { return nav.currentPath(); }
};

// Call it before checking isVisible() on a child widget, which is false as long as its window is
// not shown.
inline void activate(Guardado<QWidget> w) {
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

}  // namespace

/*
 * Runs the customer and city modules inside a small routed application and checks that pickers
 * receive the record chosen on a search page. A picker pushes a search route, the test taps a row
 * on the page it finds there, and the navigator returns to the starting path with the picker's
 * value set. The customer part also adds a record from within the open picker.
 */
#include "app/modules/cidade/cidade_module.h"
#include "app/modules/cidade/pages/cidade_paginas.h"
#include "app/modules/cliente/cliente_module.h"
#include "app/modules/cliente/pages/cliente_busca/cliente_busca_page.h"
#include "app/modules/cliente/pages/cliente_cadastro/cliente_cadastro_page.h"
#include "app/shared/components/buscas_widgets/cidade_busca_controller.h"
#include "app/shared/components/buscas_widgets/cliente_busca_widget.h"
#include "platform/modular/modular.h"
#include "tests/cliente/telas_support.h"
#include "tests/support/guardado.h"

#include <QPushButton>

#include <QStackedWidget>

namespace {

using namespace telas;

// Puts the city module one level down, which makes its search page answer at
// /configuracoes/cidade/buscar, the path the city picker opens.
struct Configuracoes : modular::Module {
    void routes(modular::RouteTable &r) override { r.module(QStringLiteral("/cidade"), std::make_shared<CidadeModule>()); }
};

struct Raiz : modular::Module {
    void routes(modular::RouteTable &r) override {
        // A bare widget serves as the start page, so there is a path to come back to once a picker
        // has closed.
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        r.module(QStringLiteral("/cliente"), std::make_shared<ClienteModule>());
        r.module(QStringLiteral("/configuracoes"), std::make_shared<Configuracoes>());
    }
};

using Modulos = CadastrosFixture;

TEST_F(Modulos, PickersGetTheChosenRecordAndANewCustomerCanBeChosenAtOnce) {
    ClienteDto maria = cliente(QStringLiteral("Maria"));
    ClienteRepositoryLocal().save(maria);
    QStackedWidget host;
    host.resize(700, 700);
    modular::ModularApp app(std::make_shared<Raiz>());
    // Declared after host and app, so it is destroyed before the widget and the module tree it
    // works on.
    modular::Navigator nav(&host, app.root(), modular::Modular::injector());
    nav.navigate(QStringLiteral("/"));
    host.show();

    ClienteBuscaWidgetController picker;
    picker.selecionarCliente();
    ASSERT_EQ(nav.currentPath(), QStringLiteral("/cliente/buscar"));
    // The list is kept across the visit to the form, because the same page must show the new
    // customer afterwards.
    const Guardado lista = static_cast<ClienteBuscaPage *>(nav.currentPage())->lista();
    ASSERT_TRUE(waitFor([&] { return lista->shownRecords().size() == 1; }));

    // Adding from the picker: the saved customer is listed and can be chosen.
    lista->findChild<QPushButton *>("FAB")->click();
    ASSERT_EQ(nav.currentPath(), QStringLiteral("/cliente/adicionar"));
    auto *form = static_cast<ClienteCadastroPage *>(nav.currentPage());
    QTest::keyClicks(form->nome()->edit(), QStringLiteral("Ana"));
    ASSERT_TRUE(form->scaffold()->saveProcedure());
    // The return to the list is waited for, as it need not be complete when saveProcedure returns.
    ASSERT_TRUE(waitFor([&] { return nav.currentPath() == QStringLiteral("/cliente/buscar"); }));
    ASSERT_EQ(lista->shownRecords().size(), 2);
    // Row 0 is Ana, added last but listed before Maria by name.
    lista->tapRow(0);
    ASSERT_TRUE(picker.cliente.value());
    EXPECT_EQ(picker.cliente.value()->nome, QStringLiteral("Ana"));
    EXPECT_EQ(nav.currentPath(), QStringLiteral("/"));

    // "atualizar" without a record behaves as a new customer.
    nav.push(QStringLiteral("/cliente/atualizar"));
    auto *vazio = static_cast<ClienteCadastroPage *>(nav.currentPage());
    EXPECT_TRUE(vazio->nome()->text().isEmpty());
    nav.popPage(nav.currentPage());

    // This is the shared picker's controller, not the class of the same name in cadastro_cidade.
    CidadeBuscaController cidades;
    cidades.select();
    ASSERT_EQ(nav.currentPath(), QStringLiteral("/configuracoes/cidade/buscar"));
    const Guardado listaCidades = static_cast<cadastro_cidade::CidadeBuscaPage *>(nav.currentPage())->lista();
    ASSERT_TRUE(waitFor([&] { return listaCidades->bodyState() != DefaultList::BodyState::loading; }));
    listaCidades->search(QStringLiteral("campinas"));
    // Both conditions are needed: the filter must have finished and must have left a row to tap.
    ASSERT_TRUE(waitFor([&] { return !listaCidades->isFiltering() && !listaCidades->shownRecords().isEmpty(); }));
    listaCidades->tapRow(0);
    ASSERT_TRUE(cidades.cidade.value());
    EXPECT_EQ(cidades.cidade.value()->descricao.value(), QStringLiteral("Campinas"));
}

}  // namespace

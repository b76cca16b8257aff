/*
 * Runs the customer, supplier, operator and service fee pickers through a common cycle: a click
 * opens the search page, the test pops it with or without a record, and the controller and the
 * shown text are compared. The controller is the store; the element writes the answer into it and
 * redraws when it changes, whoever changed it. Separate tests fix the search paths, and the ids,
 * defaults and enum lookups of the records that the pickers carry.
 */
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/buscas_widgets/cliente_busca_widget.h"
#include "app/shared/components/buscas_widgets/fornecedor_busca_widget.h"
#include "app/shared/components/buscas_widgets/operador_busca_widget.h"
#include "app/shared/components/buscas_widgets/taxa_servico_busca_widget.h"
#include "dialog_driver.h"
#include "picker_navigation.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each call gets a new id, so two results are not interchangeable; keep one in a variable when a
// test compares it later.
FornecedorDto atacadao() {
    return FornecedorDto({}, "Distribuidora Serra Azul Ltda", "Serra Azul", "12345678000195");
}

OperadorDto joana(EnumFuncaoOperador f = EnumFuncaoOperador::caixa) {
    return OperadorDto(std::nullopt, "Joana", "joana", "segredo", f, 2.5);
}

// The fixed id makes two calls give equal records, which the comparisons with a fresh
// dezPorCento() below rely on.
TaxaServicoDto dezPorCento() {
    TaxaServicoDto t;
    t.fields.id = QStringLiteral("7c1f0a7e-0000-11ee-8000-000000000010");
    t.nome = QStringLiteral("Garçom 10%");
    t.valor = 10;
    t.obrigatoria = true;
    return t;
}

// Takes the first label found under the element, so the heading has to come before other labels.
// An element without a label would mean a null dereference.
QString heading(QWidget *element) { return element->findChild<QLabel *>()->text(); }

}  // namespace

TEST(Pickers, RoutesOfTheSearchPages) {
    // The path comes from the controller alone, so temporaries will do and no navigator is needed.
    EXPECT_EQ(ClienteBuscaWidgetController().path(), "/cliente/buscar");
    EXPECT_EQ(FornecedorBuscaWidgetController().path(), "/configuracoes/fornecedor/buscar");
    EXPECT_EQ(OperadorBuscaWidgetController().path(), "/operador/buscar");
    EXPECT_EQ(TaxaServicoBuscaWidgetController().path(), "/configuracoes/mesas_comandas_config/taxa_servico/buscar");
}

TEST(Records, BuiltWithoutBaseGetAnId) {
    EXPECT_TRUE(atacadao().fields.id);
    // Two records with the same data still get different ids, so the id is not derived from the
    // content.
    EXPECT_NE(atacadao().fields.id, atacadao().fields.id);
    EXPECT_TRUE(joana().fields.id);
    BaseDtoFields stored;
    stored.id = QStringLiteral("abc");
    // A base that is passed in keeps its id; a new one is made just when there is none.
    EXPECT_EQ(OperadorDto(stored, "A", "a", "", EnumFuncaoOperador::admin).fields.id, "abc");
    EXPECT_EQ(OperadorDto().comissaoPercentual, 0);
    EXPECT_FALSE(OperadorDto().logado);

    // role codes as stored, looked up in declaration order
    EXPECT_EQ(enumGetByValue<EnumFuncaoOperador>(0), EnumFuncaoOperador::admin);
    EXPECT_EQ(enumGetByValue<EnumFuncaoOperador>(2), EnumFuncaoOperador::atendente);
    // Codes 0 and 2 name roles, but 3 matches none and gives nullopt, as a missing code does,
    // rather than falling back to some role.
    EXPECT_EQ(enumGetByValue<EnumFuncaoOperador>(3), std::nullopt);
    EXPECT_EQ(enumGetByValue<EnumFuncaoOperador>(std::nullopt), std::nullopt);
    // The description is the text for users, while enumTexto gives the type and value name.
    EXPECT_EQ(enumDescricao(EnumFuncaoOperador::caixa), "Caixa");
    EXPECT_EQ(enumTexto(EnumFuncaoOperador::admin), "EnumFuncaoOperador.admin");
}

TEST(ClienteBusca, ShowsTheNameOfTheChosenCustomer) {
    PickerNavigation n;
    ClienteBuscaWidgetController c;
    ClienteBuscaWidget element(c);
    activate(&element);
    EXPECT_EQ(heading(&element), "Cliente");
    EXPECT_EQ(element.field()->text(), "");

    ClienteDto maria;
    maria.fields.id = QStringLiteral("9d0c7f2a-0000-11ee-8000-000000000001");
    maria.nome = QStringLiteral("Maria das Dores");
    // One address is added to check that the whole record comes back through the QVariant, not
    // just the id and the name.
    maria.clienteEnderecos.resize(1);
    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    ASSERT_EQ(n.current(), "/cliente/buscar");
    n.nav.popPage(n.nav.currentPage(), QVariant::fromValue(maria));
    ASSERT_TRUE(c.cliente.value());
    EXPECT_EQ(c.cliente.value()->fields.id, maria.fields.id);
    EXPECT_EQ(c.cliente.value()->clienteEnderecos.size(), 1u);
    EXPECT_EQ(element.field()->text(), "Maria das Dores");

    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    // The page answers with a QString where the picker expects a ClienteDto. The type must be
    // checked before the store is written, or Maria would be replaced by an empty customer.
    n.nav.popPage(n.nav.currentPage(), QVariant::fromValue(QStringLiteral("not a customer")));  // another kind of answer changes nothing
    EXPECT_EQ(element.field()->text(), "Maria das Dores");

    // a page presetting the customer: the element follows the store
    ClienteDto semNome;
    // A customer without a name is still a choice, although the field shows the same empty text as
    // after clearing.
    c.setCliente(semNome);
    EXPECT_EQ(element.field()->text(), "");
    c.setCliente(maria);
    QTest::mouseClick(element.field()->clearButton(), Qt::LeftButton);
    EXPECT_FALSE(c.cliente.value());
    EXPECT_EQ(element.field()->text(), "");
    EXPECT_EQ(c.toString(), "ClienteBuscaWidgetController(cliente: null)");
}

TEST(FornecedorBusca, ShowsTheTradeNameOfTheChosenSupplier) {
    PickerNavigation n;
    FornecedorBuscaWidgetController c;
    // Set before the element is built, so there is no change for it to hear; it has to read the
    // store when it starts.
    c.setFornecedor(atacadao());
    FornecedorBuscaWidget element(c);
    activate(&element);
    EXPECT_EQ(heading(&element), "Fornecedor");
    EXPECT_EQ(element.field()->text(), "Serra Azul");  // set when the element starts

    // Kept in a variable because its id is made on construction; the comparison below needs this
    // same record.
    auto outro = FornecedorDto({}, "Comercial Pedra Branca ME", "Pedra Branca", "98765432000110");
    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    ASSERT_EQ(n.current(), "/configuracoes/fornecedor/buscar");
    n.nav.popPage(n.nav.currentPage(), QVariant::fromValue(outro));
    EXPECT_EQ(c.fornecedor.value(), outro);
    EXPECT_EQ(element.field()->text(), "Pedra Branca");

    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    n.nav.popPage(n.nav.currentPage());  // closed without a choice
    EXPECT_EQ(c.fornecedor.value(), outro);
    EXPECT_EQ(element.field()->text(), "Pedra Branca");

    QTest::mouseClick(element.field()->clearButton(), Qt::LeftButton);
    EXPECT_FALSE(c.fornecedor.value());
    EXPECT_EQ(element.field()->text(), "");
    // With nothing left to clear the button goes away too. The window is shown by now, so false
    // here really means that the button is hidden.
    EXPECT_FALSE(element.field()->clearButton()->isVisible());
}

TEST(OperadorBusca, FollowsTheStoreAndLocksForNonAdministrators) {
    PickerNavigation n;
    OperadorBuscaWidgetController c;
    // The picker starts unlocked; a page has to call setOperadorAdmin(false) to lock it.
    EXPECT_TRUE(c.operadorAdmin.value());
    EXPECT_EQ(c.idOperador.value(), std::nullopt);
    // The caller's text replaces the usual title and serves both as the heading and as the label
    // of the field.
    OperadorBuscaWidget element(c, "Atendente");
    activate(&element);
    EXPECT_EQ(heading(&element), "Atendente");
    EXPECT_EQ(element.field()->labelText(), "Atendente");

    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    ASSERT_EQ(n.current(), "/operador/buscar");
    const auto escolhido = joana(EnumFuncaoOperador::atendente);
    n.nav.popPage(n.nav.currentPage(), QVariant::fromValue(escolhido));
    EXPECT_EQ(element.field()->text(), "Joana");
    // idOperador follows operador: it has the id of the chosen record, and nullopt once the choice
    // is cleared.
    EXPECT_EQ(c.idOperador.value(), escolhido.fields.id);
    EXPECT_TRUE(element.field()->clearButton()->isVisible());

    // a listing presets the logged operator and locks the picker
    auto logado = OperadorDto(std::nullopt, "Carlos", "carlos", "x", EnumFuncaoOperador::caixa);
    c.setOperador(logado);
    // Locking keeps Carlos as the choice but takes away both ways to change it: the clear button
    // is hidden and a click in the field opens nothing.
    c.setOperadorAdmin(false);
    EXPECT_EQ(element.field()->text(), "Carlos");  // the element follows the store
    EXPECT_FALSE(element.field()->clearButton()->isVisible());
    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    // The earlier search page was popped, so "/" proves that this click did not navigate.
    EXPECT_EQ(n.current(), "/");
    // A locked field must still validate, or a form holding a preset operator could not pass.
    EXPECT_TRUE(element.field()->validate());

    // Unlock first, since the lock has hidden the clear button that the next line clicks.
    c.setOperadorAdmin(true);
    QTest::mouseClick(element.field()->clearButton(), Qt::LeftButton);
    EXPECT_FALSE(c.operador.value());
    EXPECT_EQ(c.idOperador.value(), std::nullopt);
    EXPECT_EQ(element.field()->text(), "");
    EXPECT_TRUE(c.toString().contains("operadorAdmin: true"));
}

TEST(TaxaServicoBusca, ChoosesAFeeAndShowsAFailingSearch) {
    {
        // The block ends this navigator and its app before the one without pages is built below.
        PickerNavigation n;
        TaxaServicoBuscaWidgetController c;
        TaxaServicoBuscaWidget element(c);
        activate(&element);
        EXPECT_EQ(heading(&element), "Taxa de serviço");
        EXPECT_EQ(element.field()->labelText(), "Taxa de serviço");
        QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
        ASSERT_EQ(n.current(), "/configuracoes/mesas_comandas_config/taxa_servico/buscar");
        n.nav.popPage(n.nav.currentPage(), QVariant::fromValue(dezPorCento()));
        EXPECT_EQ(c.taxaServico.value(), dezPorCento());
        EXPECT_EQ(element.field()->text(), "Garçom 10%");
        // Passing nullopt clears the choice from code, and the element empties its text without a
        // click.
        c.setTaxaServico(std::nullopt);
        EXPECT_EQ(element.field()->text(), "");
    }
    // no fee register installed: the error dialog, the choice kept
    PickerNavigation n(/*withPages=*/false);
    TaxaServicoBuscaWidgetController c;
    c.setTaxaServico(dezPorCento());
    TaxaServicoBuscaWidget element(c);
    activate(&element);
    QString shown;
    // Set up before the click, since the texts can be read just while the dialog is open. It also
    // closes the dialog, so that the click can return and shown is filled when it is checked.
    testing_ui::whenModal([&](QWidget *dialog) {
        for (auto *l : dialog->findChildren<QLabel *>()) shown += l->text() + "\n";
        dialog->close();
    });
    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    EXPECT_TRUE(shown.contains("Ops!")) << shown.toStdString();
    // The fee was chosen before the search failed, so a failure must not be taken for an empty
    // answer that clears it.
    EXPECT_EQ(c.taxaServico.value(), dezPorCento());
    EXPECT_EQ(element.field()->text(), "Garçom 10%");
}

// The manual stock entry made from the dashboard inside the program's own
// root module, by the pointer and the keys through the window: the list's
// "+" opens the form, a row reopens it, and finishing moves the stock once.
#include "app/modules/estoque/submodules/entrada_manual/pages/entrada_manual_busca_page.h"
#include "app/modules/estoque/submodules/entrada_manual/pages/entrada_manual_cadastro_page.h"
#include "app/modules/estoque/submodules/gerencia_custo/pages/gerencia_custo_pages.h"
#include "app/modules/fornecedor/repositories/fornecedor_repository_local.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "tests/nota_compra/telas_nota_compra.h"
#include "tests/support/guardado.h"

#include <QPushButton>
#include <QToolButton>

using namespace nota_compra_telas;

namespace {

// Both helpers return null when the page they look for is not there, and they drop the result of
// their waits, so a slow load does not fail inside them. The test has to assert the returned
// pointer and wait for the rows it reads.
class TelasEntradaManual : public TelasNotaCompra {
protected:
    // The test picks this supplier by the second name, "Alfa Distribuidora", and later expects
    // exactly that text on the form, without the "Ltda" of the first one. Changing either name
    // here breaks those lookups.
    void semear() override {
        FornecedorDto f(BaseDtoFields{}, QStringLiteral("Alfa Distribuidora Ltda"), QStringLiteral("Alfa Distribuidora"),
                        QStringLiteral("11222333000181"));
        FornecedorRepositoryLocal().save(f);
    }
    EntradaManualBuscaPage *abrirLista() {
        EstoquePage *menu = abrirMenu();
        if (!menu) return nullptr;
        pela_janela::clicar(menu->findChild<QWidget *>(QStringLiteral("Entrada manual")));
        const Guardado<EntradaManualBuscaPage> lista = pagina<EntradaManualBuscaPage>();
        // Waits until the controller stops loading, so that the empty message or the rows are
        // looked at after the load and not during it.
        if (lista) esperar([&] { return !lista->controller().loading.value(); });
        return lista;
    }
    EntradaManualCadastroPage *formulario() {
        const Guardado<EntradaManualCadastroPage> form = pagina<EntradaManualCadastroPage>();
        // The end of loading is not enough: the item panel must exist too, because the test takes
        // its pointer right after this returns.
        if (form) esperar([&] { return !form->controller().loading.value() && form->adicionarItem(); });
        return form;
    }
};

TEST_F(TelasEntradaManual, FromTheDashboardTheEntryIsTypedFinishedAndMovesTheStockOnce) {
    // Read before anything is entered, so the final check compares a difference and does not
    // depend on the seeded quantity.
    const double antes = scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'arroz'"));
    const Guardado<EntradaManualBuscaPage> lista = abrirLista();
    ASSERT_TRUE(lista) << nav().currentPath().toStdString();
    QImage shot = foto(QStringLiteral("entrada_manual_lista_vazia"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Nenhum registro encontrado.")));

    // "+" opens a new entry inside the manual entries' module.
    pela_janela::clicar(lista->findChild<QWidget *>(QStringLiteral("btn adicionar")));
    Guardado<EntradaManualCadastroPage> form = formulario();
    ASSERT_TRUE(form) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/entrada/entrada_manual/adicionar"));
    const Guardado<ListagemItensEntradaManualWidget> itens = form->listagem();
    const Guardado<AdicionarItemEntradaManualWidget> painel = form->adicionarItem();
    ASSERT_TRUE(itens && painel) << "the form beside the list on a window wider than 720";

    // The supplier, chosen on the register's search page.
    pela_janela::clicar(itens->botaoFornecedor());
    ASSERT_TRUE(escolherNaBusca(QStringLiteral("Alfa Distribuidora"), QStringLiteral("entrada_manual_fornecedores")))
        << nav().currentPath().toStdString();
    // The same form object has to come back from the search page. A new one would leave `itens`
    // and `painel` pointing at widgets of another page.
    ASSERT_TRUE(esperar([&] { return pagina<EntradaManualCadastroPage>() == form; }));
    ASSERT_TRUE(esperar([&] { return itens->nomeFornecedor()->text() == QLatin1String("Alfa Distribuidora"); }));

    // The product by its name and Enter, the cost typed from the right, the
    // quantity and Enter.
    pela_janela::clicar(painel->busca()->edit());
    pela_janela::digitar(janela(), QStringLiteral("arroz branco\n"));
    // Typed keys are sent to the window, so the cost field must hold the focus before the digits
    // go out; otherwise they could land in the search field.
    ASSERT_TRUE(esperar([&] { return painel->produtoEscolhido() && painel->custo()->edit()->hasFocus(); }));
    // Selects what the field already holds, so the typed digits replace it instead of being added
    // to it.
    QTest::keyClick(painel->custo()->edit(), Qt::Key_A, Qt::ControlModifier);
    // The digits fill the cents first: 1250 becomes 12.50.
    pela_janela::digitar(janela(), QStringLiteral("1250\n"));
    ASSERT_TRUE(esperar([&] { return painel->quantidade()->edit()->hasFocus(); }));
    QTest::keyClick(painel->quantidade()->edit(), Qt::Key_A, Qt::ControlModifier);
    pela_janela::digitar(janela(), QStringLiteral("4\n"));
    ASSERT_TRUE(esperar([&] { return itens->linhas().size() == 1; }));
    EXPECT_TRUE(itens->linhas()[0].join('|').contains(QStringLiteral("Arroz branco 5kg"))) << itens->linhas()[0].join('|').toStdString();
    // 12.50 times 4 gives 50.
    EXPECT_EQ(itens->total()->text(), ext::money(50));
    shot = foto(QStringLiteral("entrada_manual_item"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Alfa Distribuidora")));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Gerência de custos")));

    // The cost review finishes the entry and hands it back to the list.
    const auto perguntas = finalizarNaGerencia(itens->botaoGerenciaCustos(), QStringLiteral("entrada_manual_gerencia_custo"));
    ASSERT_TRUE(perguntas) << nav().currentPath().toStdString();
    // The list was empty at the start, so one row on the same list object shows that it loaded
    // again after the finish.
    ASSERT_TRUE(esperar([&] { return pagina<EntradaManualBuscaPage>() == lista && lista->linhas().size() == 1; }))
        << nav().currentPath().toStdString() << perguntas->textos.join('\n').toStdString();
    perguntas->ativo = false;
    EXPECT_TRUE(lista->linhas()[0].join('|').contains(QStringLiteral("Alfa Distribuidora")));
    shot = foto(QStringLiteral("entrada_manual_lista"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("Alfa Distribuidora")));

    // Stored once: one live entry, one ledger row of +4 under its key, the stock 4 higher.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM entrada WHERE data_hora_deletado IS NULL")), 1);
    // Counted without a filter, so a second movement fails here whatever product or entry it
    // belongs to. The next query then ties the single row to the product, the quantity and a live
    // entry.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM prod_ajuste_estoque")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM prod_ajuste_estoque a JOIN entrada e USING (id_entrada) "
                                    "WHERE a.id_produto = 'arroz' AND a.qtd_ajuste = 4 AND e.data_hora_deletado IS NULL")),
              1);
    // A movement applied twice would give `antes` + 8.
    EXPECT_EQ(scalar(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'arroz'")), antes + 4);

    // A tap on the row reopens the stored entry; back without a change leaves at once.
    pela_janela::clicar(lista->linha(0));
    // From here `form` is the reopened page, while `itens` and `painel` still belong to the first
    // one, so the list of items is asked from `form` again.
    form = formulario();
    ASSERT_TRUE(form) << nav().currentPath().toStdString();
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/estoque/entrada/entrada_manual/atualizar"));
    // The stored item is awaited separately, since `formulario()` does not look at the rows.
    ASSERT_TRUE(esperar([&] { return form->listagem()->linhas().size() == 1; }));
    EXPECT_TRUE(form->botaoExcluir()->isVisible());
    foto(QStringLiteral("entrada_manual_reaberta"));
    pela_janela::tecla(janela(), Qt::Key_Escape);
    EXPECT_TRUE(esperar([&] { return pagina<EntradaManualBuscaPage>() == lista; }));

    // Checked last so that it covers the whole path, from the first opening of the list to the
    // return from the reopened entry.
    EXPECT_TRUE(erros_->erros().isEmpty()) << erros_->erros().join(QLatin1Char('\n')).toStdString();
}

}  // namespace

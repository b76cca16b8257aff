// The program's lists of rows with check boxes and a "Selecionar todos" or a
// count, each ticked row by row by the pointer in the program's window (ten
// rows, as a user picks them one after another), over a shop seeded with a
// dozen products without NCM, eleven product groups and ten open
// instalments of Maria Souza. After every tick the page shows what it has:
// the row ticked, the "select all" left clear until every row is, and the
// count or total that follows the selection.
#include "app/modules/administrativo/ncm_config/pages/ncm_produtos_invalidos_page.h"
#include "app/modules/administrativo/ponto_impressao_config/pages/ponto_impressao_config_cadastro_page.h"
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/pages/recebimento_pagamento_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/balanco_estoque_cadastro_page.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_page.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_selecionar.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/navegacao/loja_na_janela.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/pasta_saida.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <utility>

namespace {

constexpr int kMarcadas = 10;

class ListasMarcadas : public LojaNaJanela {
protected:
    void semearMais() override {
        const QString criado = QStringLiteral("2026-01-01T08:00:00.000");
        const QVariant unidade =
            db_->query(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'")).first().value(QStringLiteral("id_prod_unidade"));
        // Products still without their NCM, in the shop's group.
        for (int i = 1; i <= 12; ++i)
            db_->execute(QStringLiteral("INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, "
                                        "id_prod_grupo, origem_mercadoria, codigo_produto, qtd_estoque, preco_venda) "
                                        "VALUES (?, ?, ?, ?, 'subgrupo', 'grupo', 0, ?, 5, 3)"),
                         {QStringLiteral("sem-ncm-%1").arg(i), criado, QStringLiteral("Granel %1").arg(i, 2, 10, QLatin1Char('0')), unidade,
                          100 + i});
        for (int i = 1; i <= 10; ++i)
            db_->execute(QStringLiteral("INSERT INTO prod_grupo (id_prod_grupo, data_hora_criado, descricao) VALUES (?, ?, ?)"),
                         {QStringLiteral("grupo-%1").arg(i), criado, QStringLiteral("Grupo %1").arg(i, 2, 10, QLatin1Char('0'))});
        // Maria's store-credit instalments: 10,00, 20,00 ... 100,00, falling due in the coming months.
        for (int i = 1; i <= 10; ++i) {
            ContaPagarReceberDto conta;
            conta.tipoConta = EnumTipoConta::crediario;
            conta.positivaNegativa = true;
            conta.idCliente = QStringLiteral("cli");
            conta.idVenda = QStringLiteral("v1");
            conta.valor = 10.0 * i;
            conta.vencimento = QDateTime(QDate::currentDate().addMonths(i), QTime(0, 0));
            conta.documento = QStringLiteral("1-%1/10").arg(i);
            ContaPagarReceberRepositoryLocal().save(conta);
        }
    }

    bool esperar(const std::function<bool()> &condicao, int ms = 20000) {
        return QTest::qWaitFor([&] { return condicao(); }, espera(ms));
    }
    // The page of that class on top, shown, once the route has opened it.
    template <class P>
    P *abrir(const QString &rota, const QVariant &dados = {}) {
        if (!nav().push(rota, dados)) return nullptr;
        P *p = nullptr;
        esperar([&] {
            p = qobject_cast<P *>(pagina());
            return p && p->isVisible();
        });
        return p;
    }
    // Ticks rows 0 .. kMarcadas-1 in turn, each brought into sight and
    // clicked, then checks the page with `depois(k)`, k rows ticked.
    void marcarUmaAUma(const std::function<void(int)> &clicarLinha, const std::function<void(int)> &depois) {
        for (int i = 0; i < kMarcadas; ++i) {
            SCOPED_TRACE(::testing::Message() << "row " << i + 1);
            clicarLinha(i);
            if (HasFatalFailure()) return;
            depois(i + 1);
            if (HasFatalFailure()) return;
        }
    }
    // A row of a list of check rows (row 0 is "Selecionar todos"), scrolled to and clicked on its box.
    static void clicarNaLista(ListaSelecionavel *lista, int row) {
        lista->scrollTo(lista->model()->index(row, 0));
        const QRect r = lista->retangulo(row);
        pela_janela::clicar(lista->viewport(), QPoint(r.left() + 12, r.center().y()));
    }
    void foto(const QString &nome) { janela()->grab().save(pastaDeSaida() + QLatin1Char('/') + nome + QStringLiteral(".png")); }
    static void clicarNaCaixaVisivel(QCheckBox *caixa) {
        for (QWidget *w = caixa->parentWidget(); w; w = w->parentWidget())
            if (auto *s = qobject_cast<QScrollArea *>(w)) {
                s->ensureWidgetVisible(caixa);
                break;
            }
        pela_janela::clicarNaCaixa(caixa);
    }
};

// "Verificação de NCM": the products without a valid NCM, the button that
// gives the ticked ones an NCM shown once one is ticked.
TEST_F(ListasMarcadas, TheNcmCheckTicksProductsOneByOne) {
    const Guardado p = abrir<NcmProdutosInvalidosPage>(QStringLiteral("/configuracoes/ncm_produtos_invalidos"));
    ASSERT_TRUE(p) << nav().currentPath().toStdString();
    // The rows on screen: a redrawn list's old boxes linger hidden until they are freed.
    auto linhas = [&] {
        QList<QCheckBox *> l;
        for (auto *c : p->linhas())
            if (c->isVisible()) l << c;
        return l;
    };
    ASSERT_TRUE(esperar([&] { return !p->controller().loading.value() && linhas().size() >= 12; })) << linhas().size();
    const int total = int(linhas().size());
    EXPECT_FALSE(p->editarButton()->isVisible());
    marcarUmaAUma([&](int i) { clicarNaCaixaVisivel(linhas().value(i)); },
                  [&](int k) {
                      ASSERT_TRUE(esperar([&] { return linhas().value(k - 1)->isChecked(); }));
                      int marcadas = 0;
                      for (auto *c : linhas()) marcadas += c->isChecked();
                      EXPECT_EQ(marcadas, k);
                      EXPECT_TRUE(p->editarButton()->isVisible());
                      EXPECT_EQ(p->selecionarTodos()->isChecked(), k == total);
                  });
    foto(QStringLiteral("ncm_dez_marcados"));
}

// The product picker, opened from a new printing point: the rows ticked one
// by one, saved, and the point counts the ten products.
TEST_F(ListasMarcadas, ThePrintingPointsProductPickerTicksProductsOneByOne) {
    const Guardado ponto = abrir<PontoImpressaoConfigCadastroPage>(QStringLiteral("/configuracoes/ponto_impressao_config/adicionar"));
    ASSERT_TRUE(ponto) << nav().currentPath().toStdString();
    ASSERT_TRUE(esperar([&] { return ponto->produtos()->isVisible() && ponto->produtos()->isEnabled(); }));
    pela_janela::clicar(ponto->produtos());
    ASSERT_TRUE(esperar([&] { return qobject_cast<ProdutoSelecionarPage *>(pagina()) != nullptr; })) << nav().currentPath().toStdString();
    const Guardado seletor = qobject_cast<ProdutoSelecionarPage *>(pagina());
    ListaSelecionavel *lista = seletor->lista();
    ASSERT_TRUE(esperar([&] { return !seletor->controller().isLoading.value() && lista->linhas() >= 14; })) << lista->linhas();
    marcarUmaAUma([&](int i) { clicarNaLista(lista, i + 1); },
                  [&](int k) {
                      ASSERT_TRUE(esperar([&] { return lista->marcado(k - 1); }));
                      int marcadas = 0;
                      for (int r = 0; r < lista->linhas(); ++r) marcadas += lista->marcado(r);
                      EXPECT_EQ(marcadas, k);
                      EXPECT_EQ(lista->estado(0), Qt::Unchecked) << "the rest is still clear";
                  });
    foto(QStringLiteral("produtos_dez_marcados"));
    QWidget *salvar = seletor->findChild<QToolButton *>(QStringLiteral("Btn salvar"));
    pela_janela::clicar(salvar);
    ASSERT_TRUE(esperar([&] { return pagina() == ponto.data(); })) << nav().currentPath().toStdString();
    EXPECT_TRUE(ponto->produtos()->text().contains(QStringLiteral("10 produtos selecionados."))) << ponto->produtos()->text().toStdString();
}

// The groups of a new stock count: every group is counted at first; the
// user clears them all, then ticks ten one by one, and the count names them.
TEST_F(ListasMarcadas, TheStockCountsGroupPickerTicksGroupsOneByOne) {
    const Guardado contagem = abrir<BalancoEstoqueCadastroPage>(QStringLiteral("/estoque/balanco_estoque/adicionar"));
    ASSERT_TRUE(contagem) << nav().currentPath().toStdString();
    // As the user sees it: once the count has loaded and its layout is the
    // one on screen (the page lays itself out again as it opens):
    // the same list seen across a turn of the loop.
    ListagemItensBalancoEstoqueWidget *listagem = nullptr;
    ASSERT_TRUE(esperar([&] {
        auto *antes = std::exchange(listagem, contagem->controller().loading() ? nullptr : contagem->listagem());
        return listagem && listagem == antes &&
               pela_janela::alcancavel(listagem->botaoAlterarGrupos(), listagem->botaoAlterarGrupos()->rect().center());
    }));
    pela_janela::clicar(listagem->botaoAlterarGrupos());
    ASSERT_TRUE(esperar([&] { return qobject_cast<ProdGrupoSelecionarPage *>(pagina()) != nullptr; })) << nav().currentPath().toStdString();
    const Guardado seletor = qobject_cast<ProdGrupoSelecionarPage *>(pagina());
    ListaSelecionavel *lista = seletor->lista();
    ASSERT_TRUE(esperar([&] { return !seletor->controller().isLoading.value() && lista->linhas() >= 11; })) << lista->linhas();
    const int total = lista->linhas();
    ASSERT_EQ(lista->estado(0), Qt::Checked) << "a new count takes every group";
    clicarNaLista(lista, 0);
    ASSERT_TRUE(esperar([&] { return lista->estado(0) == Qt::Unchecked && !lista->marcado(0); }));
    QStringList escolhidos;
    marcarUmaAUma([&](int i) { clicarNaLista(lista, i + 1); },
                  [&](int k) {
                      ASSERT_TRUE(esperar([&] { return lista->marcado(k - 1); }));
                      escolhidos << lista->texto(k);
                      int marcadas = 0;
                      for (int r = 0; r < lista->linhas(); ++r) marcadas += lista->marcado(r);
                      EXPECT_EQ(marcadas, k);
                      EXPECT_EQ(lista->estado(0), Qt::Unchecked);
                  });
    foto(QStringLiteral("grupos_dez_marcados"));
    QStringList deFora;
    for (int r = kMarcadas + 1; r <= total; ++r) deFora << lista->texto(r).section(QLatin1Char('\n'), 0, 0);
    pela_janela::clicar(seletor->findChild<QToolButton *>(QStringLiteral("Btn salvar")));
    ASSERT_TRUE(esperar([&] { return pagina() == contagem.data(); })) << nav().currentPath().toStdString();
    const QString grupos = listagem->grupos()->text();
    for (const QString &g : escolhidos) EXPECT_TRUE(grupos.contains(g.section(QLatin1Char('\n'), 0, 0))) << grupos.toStdString();
    for (const QString &g : deFora) EXPECT_FALSE(grupos.contains(g)) << grupos.toStdString();
}

// Maria's open instalments at the counter: the subtotal adds each ticked one.
TEST_F(ListasMarcadas, ACustomersInstalmentsAreTickedOneByOneIntoTheSubtotal) {
    // The counter hands its live sale's record, Maria chosen for it.
    VendaDto venda(BaseDtoFields{}, {}, 1);
    VendaClienteDto cliente;
    cliente.idCliente = QStringLiteral("cli");
    cliente.nomeCliente = QStringLiteral("Maria Souza");
    venda.cliente = cliente;
    const Guardado p = abrir<RecebimentoPagamentoPage>(QStringLiteral("/recebimento_pagamento/"), QVariant::fromValue(venda));
    ASSERT_TRUE(p) << nav().currentPath().toStdString();
    ASSERT_TRUE(esperar([&] { return p->linhas().size() == 10; })) << p->linhas().size();
    auto *subtotal = p->findChild<QLabel *>(QStringLiteral("subtotal"));
    ASSERT_TRUE(subtotal);
    EXPECT_EQ(subtotal->text(), ext::money(0));
    QStringList subtotais{subtotal->text()};
    marcarUmaAUma([&](int i) { clicarNaCaixaVisivel(p->linhas().value(i)); },
                  [&](int k) {
                      ASSERT_TRUE(esperar([&] { return p->linhas().value(k - 1)->isChecked(); }));
                      EXPECT_NE(subtotal->text(), subtotais.last()) << "each tick adds its instalment";
                      subtotais << subtotal->text();
                      EXPECT_EQ(p->selecionarTodos()->isChecked(), k == 10);
                      EXPECT_TRUE(p->confirmarButton()->isEnabled());
                  });
    EXPECT_EQ(subtotal->text(), ext::money(550)) << subtotais.join(QStringLiteral(" | ")).toStdString();
    foto(QStringLiteral("recebimentos_dez_marcados"));
}

}  // namespace

// The reports' queries over the shop's history, through their controllers:
// what each lists and sums, case by case; a failed query keeps the rows and
// the filter lines of the last one that succeeded.
#include "app/modules/dashboard/services/dashboard_service.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/modules/relatorios/submodules/estoque/controllers/estoque_rel_controller.h"
#include "app/modules/relatorios/submodules/estoque_minimo/controllers/estoque_minimo_controller.h"
#include "app/modules/relatorios/submodules/evolucao_vendas/controllers/evolucao_vendas_controller.h"
#include "app/modules/relatorios/submodules/margem_bruta_sobre_vendas/controllers/margem_bruta_sobre_vendas_controller.h"
#include "app/modules/relatorios/submodules/vendas/controllers/vendas_rel_controller.h"
#include "app/modules/relatorios/submodules/vendas_por_produto/controllers/vendas_por_produto_controller.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"
#include "tests/relatorios/relatorios_fixture.h"

using namespace relatorios_teste;

namespace {

using Consultas = ComHistorico;

// Writes each sale as "device.number" in the order the controller holds them, so comparing two of
// these lists checks the order as well as the members, and a failure prints keys that can be read.
QStringList codigos(const std::vector<VendaSimpleDto> &vendas) {
    QStringList out;
    for (const auto &v : vendas) out << QString::number(v.codigoDispositivo) + QLatin1Char('.') + QString::number(v.codigoVenda);
    return out;
}
// Gives a stored sale the same key that codigos() gives a listed one. Both numbers are optionals
// dereferenced without a check, so pass only a sale that already has them, such as one from the
// history or one returned by vender().
QString codigo(const VendaDto &v) { return QString::number(*v.codigoDispositivo) + QLatin1Char('.') + QString::number(*v.codigoVenda); }

// ---- sales statement ------------------------------------------------------------------

TEST_F(Consultas, StatementListsFinishedSalesOfTheSituationAndType) {
    // One controller serves all the cases. Each query has to replace the rows and totals of the
    // one before, so anything left over from a case shows up in the next.
    VendasRelController c(std::make_shared<VendaService>(VendaService::Dependencias(loja_->repositorio(), nullptr)), servicos());
    OperadorDto rui;
    rui.fields.id = QStringLiteral("op-rui");
    rui.nome = QStringLiteral("Rui");
    DispositivoClienteDto outro;
    outro.idDispositivo = kDispositivo2;
    outro.nome = QStringLiteral("Caixa 2");
    // One filter and what it must give. The rows are compared in order, and their count is checked
    // against qtdVendas too, so a new case needs no separate number. The totals hang together:
    // "qualquer" is the active 137.5 plus the cancelled 25, which makes 162.5; "desvinculada"
    // drops the rice sale of 75 from that and adds the deleted sale of 5, which makes 92.5.
    struct Caso {
        const char *nome;
        EnumVendaSituacao situacao;
        EnumTipoVendaFiltro tipo = EnumTipoVendaFiltro::qualquer;
        std::optional<OperadorDto> usuario = std::nullopt;
        std::optional<DispositivoClienteDto> dispositivo = std::nullopt;
        QStringList esperadas;
        double total;
    };
    // Newest first; the sale whose net total came to 0 and the open table never.
    const Caso casos[] = {
        {"ativa", EnumVendaSituacao::ativa, EnumTipoVendaFiltro::qualquer, {}, {},
         {codigo(h_.madrugada), codigo(h_.cafe1), codigo(h_.arroz), codigo(h_.cafe2), codigo(h_.acucar)}, 137.5},
        {"cancelada", EnumVendaSituacao::cancelada, EnumTipoVendaFiltro::qualquer, {}, {}, {codigo(h_.cancelada)}, 25},
        {"nfc-e não vinculada, deleted ones too", EnumVendaSituacao::desvinculada, EnumTipoVendaFiltro::qualquer, {}, {},
         {codigo(h_.madrugada), codigo(h_.cafe1), codigo(h_.cafe2), codigo(h_.excluida), codigo(h_.cancelada), codigo(h_.acucar)},
         92.5},
        {"qualquer: deleted for another reason stays out", EnumVendaSituacao::qualquer, EnumTipoVendaFiltro::qualquer, {}, {},
         {codigo(h_.madrugada), codigo(h_.cafe1), codigo(h_.arroz), codigo(h_.cafe2), codigo(h_.cancelada), codigo(h_.acucar)},
         162.5},
        {"caixa", EnumVendaSituacao::ativa, EnumTipoVendaFiltro::caixa, {}, {},
         {codigo(h_.madrugada), codigo(h_.cafe1), codigo(h_.arroz), codigo(h_.cafe2), codigo(h_.acucar)}, 137.5},
        {"atendimento: the table is not finished", EnumVendaSituacao::ativa, EnumTipoVendaFiltro::atendimento, {}, {}, {}, 0},
        {"usuário", EnumVendaSituacao::ativa, EnumTipoVendaFiltro::qualquer, rui, {}, {codigo(h_.arroz), codigo(h_.acucar)}, 85},
        {"dispositivo", EnumVendaSituacao::ativa, EnumTipoVendaFiltro::qualquer, {}, outro,
         {codigo(h_.arroz), codigo(h_.acucar)}, 85},
    };
    // The filter is built afresh in each round, so no operator or device of an earlier case
    // carries over. An empty message from consultar() means success; the ASSERT ends the test
    // there, since the rows of a failed query would be those of the previous case.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        FiltroVendasRel f;
        f.inicio = Loja::inicio();
        f.fim = Loja::fim();
        f.situacao = caso.situacao;
        f.tipoVendaFiltro = caso.tipo;
        f.usuario = caso.usuario;
        f.dispositivo = caso.dispositivo;
        ASSERT_EQ(consultar(c, f), QString());
        EXPECT_EQ(codigos(c.vendas.value()), caso.esperadas);
        EXPECT_DOUBLE_EQ(c.valorTotalVendas.value(), caso.total);
        EXPECT_EQ(c.qtdVendas.value(), caso.esperadas.size());
    }
    // The cancelled one carries its mark; the rice its customer.
    FiltroVendasRel f;
    // Back to a filter with just the period and the situation. The size is asserted before row 0
    // is read, because indexing an empty vector would be undefined.
    f.inicio = Loja::inicio();
    f.fim = Loja::fim();
    f.situacao = EnumVendaSituacao::cancelada;
    ASSERT_EQ(consultar(c, f), QString());
    ASSERT_EQ(c.vendas.value().size(), 1u);
    EXPECT_TRUE(c.vendas.value()[0].canceladaPeloUsuario);
}

// The period of "Hoje" ends at 23:59:59.999: a sale stored half a second
// before midnight belongs to its day.
TEST_F(Consultas, StatementOfTodayHoldsASaleAtTheLastHalfSecond) {
    // One clock for the filter and the sale: read twice, the day may turn between.
    const QDateTime agora = QDateTime::currentDateTime();
    // The controller takes its clock as a function, so setHoje() works out the day from the same
    // instant the sale below is stored under.
    FiltroPeriodoController periodo([agora] { return agora; });
    periodo.setHoje();
    // 500 ms past the last full second. A period ending at 23:59:59.000 would leave this sale out,
    // while one ending at 23:59:59.999 holds it.
    const QDateTime quase = QDateTime(agora.date(), QTime(23, 59, 59, 500));
    const VendaDto tarde = loja_->vender({{"cafe", 1, 20, 10}}, {quase});
    VendasRelController c(std::make_shared<VendaService>(VendaService::Dependencias(loja_->repositorio(), nullptr)), servicos());
    FiltroVendasRel f;
    // The period goes from the controller into the filter untouched, so the test covers the end
    // that setHoje() really sets and not one written by hand.
    f.inicio = periodo.dataHoraInicial.value();
    f.fim = periodo.dataHoraFinal.value();
    ASSERT_EQ(consultar(c, f), QString());
    // The whole list is compared: the sale just made is in it, and the sales of the history, which
    // lie on other dates, are not.
    EXPECT_EQ(codigos(c.vendas.value()), QStringList{codigo(tarde)});
}

// A query that fails leaves the rows and the filter lines of the one before,
// so an export still prints the filters of the rows it holds.
TEST_F(Consultas, FailedQueryKeepsTheRowsAndTheirFilterLines) {
    // A service that works like the real one until falhar is set. The controller and the test
    // share the same object, so the switch can be turned between two queries without building a
    // new controller, which would have no earlier rows to keep.
    struct Falha : VendaService {
        using VendaService::VendaService;
        bool falhar = false;
        std::vector<VendaSimpleDto> getVendasSimple(const FiltroVendasSimple &f) const override {
            if (falhar) throw AppException(QStringLiteral("Banco de dados ocupado."));
            return VendaService::getVendasSimple(f);
        }
    };
    // Kept as a pointer to Falha because falhar is not visible through VendaService, the type the
    // override comes from.
    auto service = std::make_shared<Falha>(VendaService::Dependencias(loja_->repositorio(), nullptr));
    VendasRelController c(service, servicos());
    FiltroVendasRel f;
    f.inicio = Loja::inicio();
    f.fim = Loja::fim();
    ASSERT_EQ(consultar(c, f), QString());
    // Both are copies, rows and filter lines alike, so they still hold the first result after the
    // controller has run its second query.
    const auto antes = c.vendas.value();
    const auto linhasAntes = c.gerarReport().filters;

    service->falhar = true;
    FiltroVendasRel outro;
    // The second filter differs in start, end and situation. If the controller took over the
    // filter before the query succeeded, the lines compared below would change and give it away.
    outro.inicio = QDateTime(QDate(2026, 1, 31), QTime(0, 0));
    outro.situacao = EnumVendaSituacao::cancelada;
    EXPECT_EQ(consultar(c, outro), QStringLiteral("Banco de dados ocupado."));
    // A failure has to end the loading state, yet filtrado stays true, because the rows on show
    // are still the result of a query.
    EXPECT_FALSE(c.loading.value());
    EXPECT_TRUE(c.filtrado.value());
    EXPECT_EQ(codigos(c.vendas.value()), codigos(antes));
    const Report r = c.gerarReport();
    // The sizes are asserted first, since the loop indexes both lists by the same i.
    ASSERT_EQ(r.filters.size(), linhasAntes.size());
    for (size_t i = 0; i < r.filters.size(); ++i) EXPECT_EQ(r.filters[i].value, linhasAntes[i].value);
    EXPECT_EQ(r.filters.back().value, QStringLiteral("Qualquer"));
    EXPECT_EQ(r.filters[1].value, QStringLiteral("Ativa"));
}

// The same for the other reports: the database fails under the second query
// (its table taken away), rows and filter lines stay those of the first.
TEST_F(Consultas, OtherReportsKeepTheirRowsAndFilterLinesAfterAFailure) {
    // The group is there to make the second filter of each report differ from the first. Those
    // queries fail before they return rows, so it need not match a product.
    auto grupo = std::make_shared<ProdGrupoStore>(BaseStoreFields(QStringLiteral("grupo")));
    grupo->setDescricao(QStringLiteral("Mercearia"));
    VendasPorProdutoController porProduto(std::make_shared<VendasPorProdutoService>(loja_->repositorio()), servicos());
    MargemBrutaSobreVendasController margem(loja_->repositorio(), servicos());
    EstoqueRelController estoque(std::make_shared<EstoqueRelService>(std::make_shared<EstoqueRelRepositoryLocal>()), servicos());
    // The three reports have different filter types, so each case wraps its two queries and its
    // row count in functions, and reaches the parts they share through the RelatorioController
    // base pointer.
    struct Caso {
        const char *nome;
        const char *tabela;  // what the second query cannot read
        RelatorioController *c;
        std::function<QString()> primeira, segunda;
        std::function<size_t()> linhas;
    };
    // The lambdas capture by reference, so the controllers and the group must outlive this array;
    // all are locals of the same test.
    const Caso casos[] = {
        {"vendas por produto", "venda_item", &porProduto,
         [&] {
             FiltroVendasPorProduto f;
             f.inicio = Loja::inicio();
             f.fim = Loja::fim();
             return consultar(porProduto, f);
         },
         [&] {
             // Here the end is the day the first query began with, and a group is added, so
             // neither the period line nor the group line could stay the same by chance.
             FiltroVendasPorProduto f;
             f.fim = Loja::inicio();
             f.grupo = grupo;
             return consultar(porProduto, f);
         },
         [&] { return porProduto.vendasPorProdutoItems.value().size(); }},
        {"margem bruta", "venda_item", &margem,
         [&] {
             // First only a start, then only an end: the two filters have no field in common that
             // is set in both.
             FiltroMargemBruta f;
             f.inicio = Loja::inicio();
             return consultar(margem, f);
         },
         [&] {
             FiltroMargemBruta f;
             f.fim = Loja::fim();
             f.grupo = grupo;
             return consultar(margem, f);
         },
         [&] { return margem.vendasPorProdutoItems.value().size(); }},
        {"estoque", "produto", &estoque, [&] { return consultar(estoque, FiltroEstoqueRel{}); },
         [&] {
             // This switch lives in the controller and not in the filter. Turning it on before the
             // failing query checks that the report's filter lines come from the last successful
             // query and not from the switch as it stands now.
             estoque.setExibirProdutosSemEstoque(true);
             FiltroEstoqueRel f;
             f.grupo = grupo;
             return consultar(estoque, f);
         },
         [&] { return estoque.produtos.value().size(); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_EQ(caso.primeira(), QString());
        const size_t antes = caso.linhas();
        // Without rows to begin with, "the same number as before" would hold even for a controller
        // that clears its list on failure.
        ASSERT_GT(antes, 0u);
        const Report relatorio = caso.c->gerarReport();
        const QString tabela = QString::fromLatin1(caso.tabela);
        // arg() fills both places of %1, so "venda_item" becomes "venda_item_fora" and the next
        // query finds no table under the name it reads.
        loja_->db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_fora").arg(tabela));
        // An EXPECT and not an ASSERT: the test must go on to the rename back even if the query
        // succeeds by mistake, since the gross margin case reads venda_item again after the sales
        // by product. The message comes from the database, so it is only checked to be there.
        EXPECT_NE(caso.segunda(), QString());
        loja_->db().execute(QStringLiteral("ALTER TABLE %1_fora RENAME TO %1").arg(tabela));
        // The report still counts as queried and is no longer busy, the same pair of states the
        // sales statement keeps after a failure.
        EXPECT_TRUE(caso.c->consultado.value());
        EXPECT_FALSE(caso.c->consultando.value());
        EXPECT_EQ(caso.linhas(), antes);
        const Report depois = caso.c->gerarReport();
        ASSERT_EQ(depois.filters.size(), relatorio.filters.size());
        // Labels are compared as well as values, because a line could keep its text and still move
        // under another heading.
        for (size_t i = 0; i < depois.filters.size(); ++i) {
            EXPECT_EQ(depois.filters[i].label, relatorio.filters[i].label);
            EXPECT_EQ(depois.filters[i].value, relatorio.filters[i].value);
        }
        EXPECT_EQ(depois.rows.size(), relatorio.rows.size());
    }
}

// ---- sales by product and gross margin ------------------------------------------------------

TEST_F(Consultas, SalesByProductOneRowPerProductCancelledAndDeletedLinesOut) {
    VendasPorProdutoController c(std::make_shared<VendasPorProdutoService>(loja_->repositorio()), servicos());
    struct Caso {
        const char *nome;
        int ordenacao;
        bool ascendente;
        QStringList produtos;
    };
    // The amounts behind these orders are rice 75, coffee 40, sugar 20 and refrigerant 12.5; the
    // quantities are sugar 4, rice 3, coffee 2 and refrigerant 1. By plain character codes
    // "Açúcar" would come after "Arroz", as ç lies beyond r, so the first case fails if accents
    // are not taken off before sorting.
    const Caso casos[] = {
        {"descrição A-Z, accents ignored", 0, true,
         {"Açúcar cristal 1kg", "Arroz branco 5kg", "Café torrado 500g", "Refrigerante cola 2L"}},
        {"valor Z-A", 1, false, {"Arroz branco 5kg", "Café torrado 500g", "Açúcar cristal 1kg", "Refrigerante cola 2L"}},
        {"quantidade A-Z", 2, true, {"Refrigerante cola 2L", "Café torrado 500g", "Arroz branco 5kg", "Açúcar cristal 1kg"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        FiltroVendasPorProduto f;
        f.inicio = Loja::inicio();
        f.fim = Loja::fim();
        f.ordenacao = caso.ordenacao;
        f.ascendente = caso.ascendente;
        ASSERT_EQ(consultar(c, f), QString());
        QStringList nomes;
        for (const auto &v : c.vendasPorProdutoItems.value()) nomes << v.descricao;
        EXPECT_EQ(nomes, caso.produtos);
    }
    // Coffee twice (its cancelled refrigerant line and deleted sugar line out).
    FiltroVendasPorProduto f;
    // The ordering is left at its default, description from A to Z, and the indexes below depend
    // on it: 0 is sugar, 1 rice, 2 coffee and 3 refrigerant.
    f.inicio = Loja::inicio();
    f.fim = Loja::fim();
    ASSERT_EQ(consultar(c, f), QString());
    const auto linhas = c.vendasPorProdutoItems.value();
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_DOUBLE_EQ(linhas[0].qtdVendida, 4);  // sugar: the sale of 0 net total still sold its line
    EXPECT_DOUBLE_EQ(linhas[2].qtdVendida, 2);
    EXPECT_DOUBLE_EQ(linhas[2].totalVendido, 40);
    EXPECT_DOUBLE_EQ(linhas[3].qtdVendida, 1);  // refrigerant: the cancelled sale, the open table and the line out
    // 4 + 3 + 2 + 1 = 10 units and 20 + 75 + 40 + 12.5 = 147.5. That is 10 more than the 137.5 of
    // the active sales statement, which leaves out the sale whose net total came to 0.
    EXPECT_DOUBLE_EQ(c.qtdTotalVendas.value(), 10);
    EXPECT_DOUBLE_EQ(c.valorTotalVendas.value(), 147.5);
    // Maria's sales only.
    ClienteDto maria;
    maria.fields.id = QStringLiteral("cli-maria");
    // The same filter with a customer added, so the period still holds. The four rows shrink to
    // the one product she bought.
    f.cliente = maria;
    ASSERT_EQ(consultar(c, f), QString());
    ASSERT_EQ(c.vendasPorProdutoItems.value().size(), 1u);
    EXPECT_EQ(c.vendasPorProdutoItems.value()[0].descricao, QStringLiteral("Arroz branco 5kg"));

    // A coffee sold as half a flavour: its line carries two places, the row
    // keeps its unit's (UN, none), as every other row of that unit.
    SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE venda_item SET casas_decimais_unidade = 2, qtd = 0.5 WHERE id_venda = ?"),
                                    {*h_.cafe1.base.id});
    // The customer has to be cleared, or the query would still list the rice alone. Coffee then
    // reads 0.5 + 1 = 1.5 while the other three quantities stay as they were.
    f.cliente = std::nullopt;
    ASSERT_EQ(consultar(c, f), QString());
    QStringList quantidades;
    for (const auto &v : c.vendasPorProdutoItems.value())
        quantidades << ext::quantidadeComUnidade(v.qtdVendida, v.casasDecimaisQtdVendida(), v.unidade);
    // "1,5" and not "1,50": a row that took its decimal places from the sold line would print two.
    EXPECT_EQ(quantidades.join(u'|'), QStringLiteral("4 UN|3 UN|1,5 UN|1 UN"));
}

// Checks the cost of a product summed over its sales under both cost choices, then the ordering by
// margin and the margin total, which both follow from that cost.
TEST_F(Consultas, MarginTakesTheCostAsSoldOrTheCurrentOne) {
    MargemBrutaSobreVendasController c(loja_->repositorio(), servicos());
    struct Caso {
        const char *nome;
        MargemBrutaPorValorVendidoOuValorAtual custo;
        // Total cost of the two coffees and of the three rices. Coffee is 10 + 12 = 22 as sold and
        // 2 x 15 = 30 now. Rice is 20 plus 10 %, 22 each, so 66 both ways, which shows that the
        // extra 10 % counts in either choice.
        double custoCafe, custoArroz;
    };
    // Coffee sold at costs 10.00 and 12.00, now 15.00; rice at 20.00 plus 10 % three times.
    const Caso casos[] = {{"vendido", MargemBrutaPorValorVendidoOuValorAtual::valorVendido, 22, 66},
                          {"atual", MargemBrutaPorValorVendidoOuValorAtual::valorAtual, 30, 66}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        FiltroMargemBruta f;
        f.inicio = Loja::inicio();
        f.fim = Loja::fim();
        f.custo = caso.custo;
        ASSERT_EQ(consultar(c, f), QString());
        // Looked up by description so that the order of the rows does not matter here. operator[]
        // adds a default entry for a product the query did not return, so a missing one shows up
        // as a wrong number below and not as a failed lookup.
        std::map<QString, VendaPorProdutoDto> por;
        for (const auto &v : c.vendasPorProdutoItems.value()) por[v.descricao] = v;
        EXPECT_NEAR(por[QStringLiteral("Café torrado 500g")].custoTotal, caso.custoCafe, 1e-9);
        EXPECT_NEAR(por[QStringLiteral("Arroz branco 5kg")].custoTotal, caso.custoArroz, 1e-9);
        // Coffee sold for 40, so the margin is 18 at the cost as sold and 10 at the current one.
        EXPECT_NEAR(MargemBrutaSobreVendasController::margemBruta(por[QStringLiteral("Café torrado 500g")]), 40 - caso.custoCafe, 1e-9);
    }
    // Sorted by margin at current cost, largest first: sugar 12, coffee 10, rice 9, refrigerant 2.50.
    FiltroMargemBruta f;
    f.inicio = Loja::inicio();
    f.fim = Loja::fim();
    f.custo = MargemBrutaPorValorVendidoOuValorAtual::valorAtual;
    // In this report 1 orders by margin, while in the sales by product the same number orders by
    // value. By value rice would lead with 75; by margin it comes third with 75 - 66 = 9.
    f.ordenacao = 1;
    f.ascendente = false;
    ASSERT_EQ(consultar(c, f), QString());
    QStringList nomes;
    for (const auto &v : c.vendasPorProdutoItems.value()) nomes << v.descricao;
    EXPECT_EQ(nomes, (QStringList{"Açúcar cristal 1kg", "Café torrado 500g", "Arroz branco 5kg", "Refrigerante cola 2L"}));
    // 12 + 10 + 9 + 2.5 = 33.5, the sum of the four margins at the current cost.
    EXPECT_NEAR(c.margemBrutaTotal(), 33.5, 1e-9);
}

// ---- sales evolution ---------------------------------------------------------------------

using Barras = std::vector<std::pair<int, double>>;
// Reduces the rows to group and total, which compare with == and can be written as literals. The
// order is kept, so the expected lists also require the groups to ascend.
Barras barras(const std::vector<EvolucaoVendaDto> &lista) {
    Barras out;
    for (const auto &e : lista) out.emplace_back(e.grupo, e.total);
    return out;
}

// The interval narrows which sales count, and the page chooses how they are grouped; the two are
// independent, so months can be filtered and read by hour.
TEST_F(Consultas, EvolutionGroupsAndIntervals) {
    EvolucaoVendasController c(std::make_shared<EvolucaoVendasService>(loja_->repositorio()));
    // tipo says what de and ate count: 0 hours, 2 weekdays, 3 months. pagina is the index into
    // vendas(): 0 by hour, 1 by day of the month, 2 by weekday, 3 by month. A group with no sales
    // has no bar, so hours 8 to 18 give three entries and not eleven.
    struct Caso {
        const char *nome;
        std::optional<QDateTime> inicio, fim;
        int tipo, de, ate;
        int pagina;  // the grouping checked
        Barras esperadas;
    };
    // 31 January 2026 is a Saturday, and its one sale, at 23:59, is the last minute of an hour, a
    // day and a month at once. A shift of the time by even a minute would move it on all four
    // pages.
    const QDateTime dia31(QDate(2026, 1, 31), QTime(0, 0));
    // When de is greater than ate the interval wraps: 22 to 2 takes 22, 23, 0, 1 and 2, and
    // November to February takes 11, 12, 1 and 2. A plain "between de and ate" would find nothing
    // in these cases.
    const Caso casos[] = {
        {"hours 8 to 18: 08:00:00 to 18:59:59", Loja::inicio(), Loja::fim(), 0, 8, 18, 0, {{8, 20}, {14, 10}, {18, 75}}},
        {"hours 22 to 2 wrap past midnight", Loja::inicio(), Loja::fim(), 0, 22, 2, 0, {{1, 12.5}, {22, 10}, {23, 20}}},
        {"Sexta to Segunda: Friday, Saturday, Sunday, Monday", Loja::inicio(), Loja::fim(), 2, 5, 1, 2,
         {{1, 22.5}, {5, 75}, {6, 30}}},
        {"Novembro to Fevereiro, without a period: March out", std::nullopt, std::nullopt, 3, 11, 2, 3,
         {{1, 125}, {2, 12.5}, {11, 10}}},
        {"the same months on the hour page", std::nullopt, std::nullopt, 3, 11, 2, 0,
         {{1, 12.5}, {8, 20}, {14, 10}, {18, 75}, {22, 10}, {23, 20}}},
        {"23:59 on 31 January: 23:00", dia31, FiltroPeriodoController::endOfDay(dia31.date()), 0, 0, 23, 0, {{23, 20}}},
        {"... day 31", dia31, FiltroPeriodoController::endOfDay(dia31.date()), 0, 0, 23, 1, {{31, 20}}},
        {"... Saturday", dia31, FiltroPeriodoController::endOfDay(dia31.date()), 0, 0, 23, 2, {{6, 20}}},
        {"... January", dia31, FiltroPeriodoController::endOfDay(dia31.date()), 0, 0, 23, 3, {{1, 20}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        FiltroEvolucaoVendas f;
        f.inicio = caso.inicio;
        f.fim = caso.fim;
        f.tipoIntervalo = caso.tipo;
        f.inicioIntervalo = caso.de;
        f.fimIntervalo = caso.ate;
        ASSERT_EQ(consultar(c, f), QString());
        EXPECT_EQ(barras(c.vendas()[size_t(caso.pagina)]), caso.esperadas);
    }
    // One total on all four pages.
    FiltroEvolucaoVendas f;
    // Without an interval set, no sale of the period may be dropped, so each grouping has to add
    // up to the same total.
    f.inicio = Loja::inicio();
    f.fim = Loja::fim();
    ASSERT_EQ(consultar(c, f), QString());
    EXPECT_DOUBLE_EQ(c.valorTotal.value(), 147.5);
    for (const auto &lista : c.vendas()) {
        double soma = 0;
        for (const auto &e : lista) soma += e.total;
        EXPECT_DOUBLE_EQ(soma, 147.5);
    }
    // The group number is turned into text by kind: an hour gets its minutes, a day stays a
    // number, weekdays and months get names. A kind beyond the four, such as 4, gives an empty
    // text.
    EXPECT_EQ(EvolucaoVendasController::getDescricaoAgrupador(0, 8), QStringLiteral("08:00"));
    EXPECT_EQ(EvolucaoVendasController::getDescricaoAgrupador(1, 7), QStringLiteral("7"));
    EXPECT_EQ(EvolucaoVendasController::getDescricaoAgrupador(2, 6), QStringLiteral("Sábado"));
    EXPECT_EQ(EvolucaoVendasController::getDescricaoAgrupador(3, 1), QStringLiteral("Janeiro"));
    EXPECT_EQ(EvolucaoVendasController::getDescricaoAgrupador(4, 1), QString());
}

// The four queries run one after another; the one that fails stops the
// rest, and the lists it did not reach keep what they had.
TEST_F(Consultas, EvolutionFailureStopsTheLaterQueries) {
    struct Falha : EvolucaoVendasService {
        using EvolucaoVendasService::EvolucaoVendasService;
        // Empty means no failure: comparing an empty optional with a number is false, so the first
        // query runs through the real service for all four groupings.
        std::optional<int> falharEm;
        std::vector<EvolucaoVendaDto> getEvolucaoVendas(const std::optional<QDateTime> &i, const std::optional<QDateTime> &fim,
                                                        int agrupador, int t, int a, int b, const std::optional<QString> &g,
                                                        const std::optional<QString> &s, const std::optional<QString> &d,
                                                        const std::optional<QString> &o) const override {
            if (falharEm == agrupador) throw AppException(QStringLiteral("Falha na consulta."));
            return EvolucaoVendasService::getEvolucaoVendas(i, fim, agrupador, t, a, b, g, s, d, o);
        }
    };
    auto service = std::make_shared<Falha>(loja_->repositorio());
    EvolucaoVendasController c(service);
    FiltroEvolucaoVendas f;
    f.inicio = Loja::inicio();
    f.fim = Loja::fim();
    ASSERT_EQ(consultar(c, f), QString());
    // A copy of the four lists in page order, so antes[2] is by weekday and antes[3] by month.
    const auto antes = c.vendas();
    // Fails the weekday query, the third, so there are lists both before and after the failure to
    // look at.
    service->falharEm = 2;
    f.inicio = QDateTime(QDate(2026, 1, 31), QTime(0, 0));
    EXPECT_EQ(consultar(c, f), QStringLiteral("Falha na consulta."));
    EXPECT_FALSE(c.filtrando.value());
    // The hour list is already the new one: from 31 January on there are just the sale of 20 at
    // 23:59 and the one of 12.5 at 1 o'clock. The weekday and month lists below still describe the
    // earlier period.
    EXPECT_EQ(barras(c.vendasPorHora.value()), (Barras{{1, 12.5}, {23, 20}}));
    EXPECT_EQ(barras(c.vendasPorDiaSemana.value()), barras(antes[2]));
    EXPECT_EQ(barras(c.vendasPorMes.value()), barras(antes[3]));
}

// ---- stock --------------------------------------------------------------------------------

TEST_F(Consultas, StockValuesNegativeStockAtZero) {
    EstoqueRelController c(std::make_shared<EstoqueRelService>(std::make_shared<EstoqueRelRepositoryLocal>()), servicos());
    struct Caso {
        const char *nome;
        bool semEstoque;
        int ordenacao;
        bool ascendente;
        QStringList produtos;
        double custo, qtd;
    };
    // The second case adds products without stock and one at -3. The quantity follows it, 17.5 - 3
    // = 14.5, while the cost stays at 220, because negative stock is worth 0 and not less.
    const Caso casos[] = {
        {"only with stock, A-Z", false, 0, true, {"Açúcar cristal 1kg", "Arroz branco 5kg", "Café torrado 500g"}, 220, 17.5},
        {"all, lower case after capitals, the deleted one never", true, 0, true,
         {"Açúcar cristal 1kg", "Arroz branco 5kg", "Café torrado 500g", "Óleo de soja 900ml", "Refrigerante cola 2L",
          "banana prata"},
         220, 14.5},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Set on the controller before the query, as it is not a field of the filter. It keeps its
        // value between cases, so each case has to set it.
        c.setExibirProdutosSemEstoque(caso.semEstoque);
        FiltroEstoqueRel f;
        f.ordenacao = caso.ordenacao;
        f.ascendente = caso.ascendente;
        ASSERT_EQ(consultar(c, f), QString());
        QStringList nomes;
        for (const auto &p : c.produtos.value()) nomes << p.descricao;
        EXPECT_EQ(nomes, caso.produtos);
        EXPECT_DOUBLE_EQ(c.custoTotalProdutos.value(), caso.custo);
        EXPECT_DOUBLE_EQ(c.qtdTotalProdutos.value(), caso.qtd);
    }
    // By cost, the plain product: -3 x 10 sorts first (the two of no stock tie at 0).
    c.setExibirProdutosSemEstoque(true);
    FiltroEstoqueRel f;
    // Ordering by cost uses the raw product of stock and cost, -30 for the refrigerant, although
    // its row shows a cost of 0. Sorting by custoTotal() would tie it with the products of no
    // stock, and the first place would be left to chance.
    f.ordenacao = 1;
    ASSERT_EQ(consultar(c, f), QString());
    ASSERT_EQ(c.produtos.value().size(), 6u);
    EXPECT_EQ(c.produtos.value().front().descricao, QStringLiteral("Refrigerante cola 2L"));
    EXPECT_EQ(c.produtos.value().back().descricao, QStringLiteral("Café torrado 500g"));
    for (const auto &p : c.produtos.value())
        if (p.qtdEstoque < 0) {
            EXPECT_EQ(p.custoTotal(), 0);
            EXPECT_EQ(p.vendaTotal(), 0);
        }
}

// The report lists what the dashboard's alert counts.
TEST_F(Consultas, MinimumStockIsTheDashboardAlertsRule) {
    // The report and the dashboard read through the same product repository, so a difference
    // between them can come only from their rules.
    auto produtos = std::make_shared<ProdutoRepositoryLocal>();
    EstoqueMinimoController c(std::make_shared<EstoqueMinimoService>(produtos), servicos());
    bool fim = false;
    // The result comes through a callback; an empty exception pointer means success. The test has
    // to wait for it, or it would read the list before it is filled.
    c.carregarProdutosEstoqueMinimo([&](std::exception_ptr e) {
        EXPECT_FALSE(e);
        fim = true;
    });
    ASSERT_TRUE(esperar([&] { return fim; }));
    QStringList nomes;
    for (const auto &p : c.produtos.value()) nomes << p.descricao;
    // The order is not part of this test. sort() compares character codes, which puts "banana
    // prata" after the capitals.
    nomes.sort();
    // 4.5 under 5 listed, 5 not; no stock under 3 listed; -3 under 1 listed; minimum 0 and the deleted one never.
    EXPECT_EQ(nomes, (QStringList{"Arroz branco 5kg", "Refrigerante cola 2L", "banana prata"}));
    DashboardService dashboard(loja_->repositorio(), produtos, std::make_shared<NotaFiscalRepositoryLocal>());
    EXPECT_EQ(dashboard.getQtdProdutosComEstoqueMenorMinimo(), int(c.produtos.value().size()));
}

}  // namespace

/*
 * Fetches the stock rows, sorts them, holds them for the page and builds the report from them.
 * filtrar gives consultar one step that queries and sorts and another that stores the result. The
 * totals are bound to produtos and follow it, while filtros and gerarReport work from the filter
 * and rows of the last stored result, not from what the filter panel shows now.
 */
#include "app/modules/relatorios/submodules/estoque/controllers/estoque_rel_controller.h"
#include "platform/observable/observable.h"

#include <algorithm>

EstoqueRelController::EstoqueRelController(std::shared_ptr<IEstoqueRelService> service, Servicos servicos)
    : RelatorioController(std::move(servicos)), service_(std::move(service)) {
    // The two totals treat negative stock differently. Stocks of 10 and -2, both at cost 5, give a
    // cost total of 50, because custoTotal is 0 for the second, but a quantity total of 8.
    observable::bind(custoTotalProdutos, [this] {
        double total = 0;
        for (const auto &p : produtos.value()) total += p.custoTotal();
        return total;
    });
    observable::bind(qtdTotalProdutos, [this] {
        double total = 0;
        for (const auto &p : produtos.value()) total += p.qtdEstoque;
        return total;
    });
}

void EstoqueRelController::ordenar(std::vector<ProdutoEstoqueRelDto> &linhas, EstoqueRelOrdenacao ordenacao, bool ascendente) {
    // Ordering by value can differ from the cost shown: cost 5 with stock -2 has the key -10 and
    // comes before a product with stock 0, though custoTotal is 0 for both.
    auto antes = [ordenacao](const ProdutoEstoqueRelDto &a, const ProdutoEstoqueRelDto &b) {
        switch (ordenacao) {
        // The plain product: a negative stock sorts by its negative value.
        case EstoqueRelOrdenacao::Valor: return a.precoCusto * a.qtdEstoque < b.precoCusto * b.qtdEstoque;
        case EstoqueRelOrdenacao::Qtd: return a.qtdEstoque < b.qtdEstoque;
        case EstoqueRelOrdenacao::Descricao: break;
        }
        return descricaoAntes(a.descricao, b.descricao);
    };
    // Descending order swaps the arguments instead of negating the result, since a negated
    // less-than would be true for equal items and break the strict ordering that the sort
    // requires. The sort is stable, so ties keep the order of the query in both directions.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const auto &a, const auto &b) { return ascendente ? antes(a, b) : antes(b, a); });
}

void EstoqueRelController::filtrar(FiltroEstoqueRel filtro, Concluido concluido) {
    // Overwrites whatever the caller put in this field, so the option on the controller is the one
    // that counts.
    filtro.exibirProdutosSemEstoque = exibirProdutosSemEstoque.value();
    auto service = service_;
    const auto ordenacao = enumNaPosicao(filtro.ordenacao, EstoqueRelOrdenacao::Descricao);
    // The query step captures copies and the shared service but not this, which works because
    // ordenar is static. A group or subgroup that is not chosen becomes nullopt and does not
    // restrict the query. The option is inverted on the way: showing products without stock means
    // somenteComEstoque is false.
    consultar<std::vector<ProdutoEstoqueRelDto>>(
        [service, somenteComEstoque = !filtro.exibirProdutosSemEstoque,
         grupo = filtro.grupo ? filtro.grupo->base.id : std::nullopt,
         subgrupo = filtro.subgrupo ? filtro.subgrupo->base.id : std::nullopt, ordenacao, ascendente = filtro.ascendente] {
            auto linhas = service->getEstoqueProdutos(somenteComEstoque, grupo, subgrupo);
            ordenar(linhas, ordenacao, ascendente);
            return linhas;
        },
        [this, filtro](std::vector<ProdutoEstoqueRelDto> linhas) {
            // Stored before the rows, because assigning produtos notifies its observers, and they
            // should already find the filter that produced those rows.
            filtroAplicado_ = filtro;
            produtos = std::move(linhas);
        },
        std::move(concluido));
}

// Empty until a query has succeeded. A group or subgroup without a description gets no line, and
// the stock option is a label with an empty value.
std::vector<ReportFilter> EstoqueRelController::filtros() const {
    std::vector<ReportFilter> lista;
    if (!filtroAplicado_) return lista;
    const FiltroEstoqueRel &f = *filtroAplicado_;
    if (f.grupo && f.grupo->descricao.value()) lista.push_back({QStringLiteral("Grupo: "), *f.grupo->descricao.value()});
    if (f.subgrupo && f.subgrupo->descricao.value())
        lista.push_back({QStringLiteral("Subgrupo: "), *f.subgrupo->descricao.value()});
    if (f.exibirProdutosSemEstoque) lista.push_back({QStringLiteral("Exibir produtos sem estoque"), QString()});
    return lista;
}

// Uses the rows already held, in their current order, and runs no new query.
Report EstoqueRelController::gerarReport() {
    Report r = novoReport(QStringLiteral("Estoque de Produtos"), QStringLiteral("Não foi possível carregar os dados da empresa."));
    r.filters = filtros();
    const ReportColumnOptions dinheiro{.typeFormat = TypeFormat::moneyWithoutSymbol};
    const ReportColumnOptions dinheiroTotal{.totalizar = true, .typeFormat = TypeFormat::moneyWithoutSymbol};
    r.columns = {
        {QStringLiteral("Produto"), 8, ReportAlignment::centerLeft},
        {QStringLiteral("UN"), 1, ReportAlignment::center},
        {QStringLiteral("Estoque"), 2, ReportAlignment::centerRight, {.totalizar = true, .typeFormat = TypeFormat::formatted}},
        {QStringLiteral("P. custo"), 2, ReportAlignment::centerRight, dinheiro},
        {QStringLiteral("Custo total"), 3, ReportAlignment::centerRight, dinheiroTotal},
        {QStringLiteral("P.venda"), 2, ReportAlignment::centerRight, dinheiro},
        {QStringLiteral("Venda total"), 3, ReportAlignment::centerRight, dinheiroTotal},
    };
    // Values are matched to the columns by position: seven values for seven columns, so adding or
    // moving one means changing both lists.
    r.setRows(produtos.value(), [](const ProdutoEstoqueRelDto &p) {
        return std::vector<QVariant>{p.descricao, p.unidade, p.qtdEstoque, p.precoCusto, p.custoTotal(), p.precoVenda, p.vendaTotal()};
    });
    return r;
}

QString EstoqueRelController::toString() const {
    // The rows are described by their number alone.
    return observable::Describe("EstoqueRelController")
        .field("loading", loading.value())
        .field("gerandoRelatorio", gerandoRelatorio.value())
        .field("filtrado", filtrado.value())
        .field("exibirProdutosSemEstoque", exibirProdutosSemEstoque.value())
        .field("produtos", int(produtos.value().size()))
        .field("custoTotalProdutos", custoTotalProdutos.value())
        .field("qtdTotalProdutos", qtdTotalProdutos.value())
        .text();
}

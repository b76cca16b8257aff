/*
 * Loads the sales per product of a period, sorts them by description or gross margin, and turns
 * the result into a totalled report. filtrar copies the filter into a repository query and hands
 * consultar two steps, one that fetches and sorts and one that stores. The stored rows and the
 * filter that produced them are the shared state: the total, the report and its filter lines read
 * them. Before a first successful filtrar the rows are empty and no filter is set.
 */
#include "app/modules/relatorios/submodules/margem_bruta_sobre_vendas/controllers/margem_bruta_sobre_vendas_controller.h"

#include <algorithm>

MargemBrutaSobreVendasController::MargemBrutaSobreVendasController(std::shared_ptr<VendaRepositoryLocal> vendaRepository,
                                                                   Servicos servicos)
    : RelatorioController(std::move(servicos)), repository_(std::move(vendaRepository)) {}

// Computed anew from the stored rows on each call. A product sold below cost lowers it: rows of
// 100 less 60 and 50 less 55 give 40 - 5 = 35. Without rows it is 0.
double MargemBrutaSobreVendasController::margemBrutaTotal() const {
    double total = 0;
    for (const auto &v : vendasPorProdutoItems.value()) total += margemBruta(v);
    return total;
}

void MargemBrutaSobreVendasController::ordenar(std::vector<VendaPorProdutoDto> &linhas, MargemBrutaPorProdutoOrdenacao ordenacao,
                                               bool ascendente) {
    auto antes = [ordenacao](const VendaPorProdutoDto &a, const VendaPorProdutoDto &b) {
        if (ordenacao == MargemBrutaPorProdutoOrdenacao::margemBruta) return margemBruta(a) < margemBruta(b);
        return descricaoAntes(a.descricao, b.descricao);
    };
    // Descending order swaps the arguments instead of negating the result, since a negated "less
    // than" would be true for equal rows and break the strict ordering that sorting requires.
    // Equal rows keep their order both ways: margins 10, 5, 10 sorted descending give the first
    // 10, the third 10, then 5.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const auto &a, const auto &b) { return ascendente ? antes(a, b) : antes(b, a); });
}

void MargemBrutaSobreVendasController::filtrar(const FiltroMargemBruta &filtro, Concluido concluido) {
    VendaRepositoryLocal::FiltroPorProduto q;
    q.inicio = filtro.inicio;
    q.fim = filtro.fim;
    q.idGrupo = filtro.idGrupo();
    q.idSubgrupo = filtro.idSubgrupo();
    q.idCliente = filtro.idCliente();
    // True takes the cost recorded with the sale, false the product's current cost.
    q.custoNaVenda = filtro.custo == MargemBrutaPorValorVendidoOuValorAtual::valorVendido;
    q.idDispositivo = filtro.idDispositivo();
    q.idOperador = filtro.idOperador();
    const auto ordenacao = enumNaPosicao(filtro.ordenacao, MargemBrutaPorProdutoOrdenacao::Descricao);
    // A local copy lets the fetching step below capture the repository rather than this, so that
    // step touches no member of the controller.
    auto repository = repository_;
    consultar<std::vector<VendaPorProdutoDto>>(
        [repository, q, ordenacao, ascendente = filtro.ascendente] {
            auto linhas = repository->getVendasPorProduto(q);
            ordenar(linhas, ordenacao, ascendente);
            return linhas;
        },
        [this, filtro](std::vector<VendaPorProdutoDto> linhas) {
            // Set before the rows, because assigning the rows notifies observers, and these must
            // find the filter that belongs to them. It is not set when the query starts, so the
            // report never describes rows that have not arrived.
            filtroAplicado_ = filtro;
            vendasPorProdutoItems = std::move(linhas);
        },
        std::move(concluido));
}

// Uses the filter of the stored rows, not the one being edited on screen; empty until a query has
// been stored.
std::vector<ReportFilter> MargemBrutaSobreVendasController::filtros() const {
    return filtroAplicado_ ? filtroAplicado_->linhas(true) : std::vector<ReportFilter>{};
}

Report MargemBrutaSobreVendasController::gerarReport() {
    Report r =
        novoReport(QStringLiteral("Margem Bruta Sobre Vendas"), QStringLiteral("Não foi possível carregar os dados da empresa."));
    r.filters = filtros();
    // Shared by the columns that are summed. Stock is left out of the totals and so has its own
    // options.
    const ReportColumnOptions numero{.totalizar = true, .typeFormat = TypeFormat::formatted};
    const ReportColumnOptions dinheiro{.totalizar = true, .typeFormat = TypeFormat::moneyWithoutSymbol};
    r.columns = {
        {QStringLiteral("Produto"), 6, ReportAlignment::centerLeft},
        {QStringLiteral("UN"), 1, ReportAlignment::center},
        {QStringLiteral("Estoque"), 2, ReportAlignment::centerRight, {.typeFormat = TypeFormat::formatted}},
        {QStringLiteral("Qtd. vendida"), 2, ReportAlignment::centerRight, numero},
        {QStringLiteral("Faturamento*"), 2, ReportAlignment::centerRight, dinheiro},
        {QStringLiteral("Custo*"), 2, ReportAlignment::centerRight, dinheiro},
        {QStringLiteral("Margem bruta"), 2, ReportAlignment::centerRight, dinheiro},
    };
    // The values must follow the order of the seven columns above, as nothing but position ties
    // them together.
    r.setRows(vendasPorProdutoItems.value(), [](const VendaPorProdutoDto &v) {
        return std::vector<QVariant>{v.descricao,   v.unidade,     v.qtdEstoque, v.qtdVendida,
                                     v.totalVendido, v.custoTotal, margemBruta(v)};
    });
    // The asterisks refer to the marked headings Faturamento* and Custo*.
    r.footer = QStringLiteral(
        "* Custo: Preço de custo mais o percentual de outros custos do produto.\n"
        "* Faturamento: Preço de venda mais os complementos menos o valor de desconto.");
    return r;
}

QString MargemBrutaSobreVendasController::toString() const {
    return observable::Describe("MargemBrutaSobreVendasController")
        .field("filtrando", filtrando.value())
        .field("margemBrutaFiltrada", margemBrutaFiltrada.value())
        .field("gerandoRelatorio", gerandoRelatorio.value())
        .field("vendasPorProdutoItems", int(vendasPorProdutoItems.value().size()))
        .text();
}

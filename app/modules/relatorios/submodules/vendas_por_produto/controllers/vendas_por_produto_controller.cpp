/*
 * Runs the sales per product query, holds its sorted rows and builds the report from them. The
 * query and the sorting happen in the worker step, and the result step then stores the filters and
 * the rows together. The totals are bindings over the rows, so replacing the rows is enough to
 * update them, and the report describes the filters of the rows held, not those being edited in
 * the page.
 */
#include "app/modules/relatorios/submodules/vendas_por_produto/controllers/vendas_por_produto_controller.h"
#include "platform/observable/observable.h"

#include <algorithm>

VendasPorProdutoController::VendasPorProdutoController(std::shared_ptr<IVendasPorProdutoService> service, Servicos servicos)
    : RelatorioController(std::move(servicos)), service_(std::move(service)) {
    // Both totals are computed from the rows and should not be assigned directly, since writing a
    // value to a QProperty removes its binding. With no rows they are zero.
    observable::bind(qtdTotalVendas, [this] {
        double total = 0;
        for (const auto &v : vendasPorProdutoItems.value()) total += v.qtdVendida;
        return total;
    });
    observable::bind(valorTotalVendas, [this] {
        double total = 0;
        for (const auto &v : vendasPorProdutoItems.value()) total += v.totalVendido;
        return total;
    });
}

void VendasPorProdutoController::ordenar(std::vector<VendaPorProdutoDto> &linhas, VendasPorProdutoOrdenacao ordenacao,
                                         bool ascendente) {
    // A strict "comes before" test, as the sort requires: equal values give false both ways round.
    // Descricao leaves the switch and compares the descriptions.
    auto antes = [ordenacao](const VendaPorProdutoDto &a, const VendaPorProdutoDto &b) {
        switch (ordenacao) {
        case VendasPorProdutoOrdenacao::Valor: return a.totalVendido < b.totalVendido;
        case VendasPorProdutoOrdenacao::Quantidade: return a.qtdVendida < b.qtdVendida;
        case VendasPorProdutoOrdenacao::Descricao: break;
        }
        return descricaoAntes(a.descricao, b.descricao);
    };
    // Descending order swaps the arguments instead of negating the result, which would make two
    // equal rows each come before the other. With totals 10, 30 and 10, descending gives 30 first
    // and then the two tens in the order they came in, as the sort is stable.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const auto &a, const auto &b) { return ascendente ? antes(a, b) : antes(b, a); });
}

void VendasPorProdutoController::filtrar(const FiltroVendasPorProduto &filtro, Concluido concluido) {
    auto service = service_;
    // The chip's position becomes the enum here, with Descricao as the fallback for a position
    // that matches none.
    const auto ordenacao = enumNaPosicao(filtro.ordenacao, VendasPorProdutoOrdenacao::Descricao);
    const bool ascendente = filtro.ascendente;
    // Plain values for the worker: the group stores stay on this thread.
    consultar<std::vector<VendaPorProdutoDto>>(
        [service, inicio = filtro.inicio, fim = filtro.fim, grupo = filtro.idGrupo(), subgrupo = filtro.idSubgrupo(),
         cliente = filtro.idCliente(), dispositivo = filtro.idDispositivo(), operador = filtro.idOperador(), ordenacao,
         ascendente] {
            auto linhas = service->getVendasPorProduto(inicio, fim, grupo, subgrupo, cliente, dispositivo, operador);
            ordenar(linhas, ordenacao, ascendente);
            return linhas;
        },
        [this, filtro](std::vector<VendaPorProdutoDto> linhas) {
            // The filters are stored before the rows, because assigning the rows notifies their
            // observers, which may then read filtros() and must find the matching filters.
            filtroAplicado_ = filtro;
            vendasPorProdutoItems = std::move(linhas);
        },
        std::move(concluido));
}

// Empty until a query has succeeded. The user's line is left out of this report by passing false.
std::vector<ReportFilter> VendasPorProdutoController::filtros() const {
    return filtroAplicado_ ? filtroAplicado_->linhas(false) : std::vector<ReportFilter>{};
}

Report VendasPorProdutoController::gerarReport() {
    Report r = novoReport(QStringLiteral("Vendas por Produto"), QStringLiteral("Não foi possível carregar os dados da empresa."));
    r.filters = filtros();
    // The columns match the values of each row below by position, so a column added here needs its
    // value at the same place there. Only quantity sold and total sales are summed; stock is not.
    r.columns = {
        {QStringLiteral("Produto"), 6, ReportAlignment::centerLeft},
        {QStringLiteral("UN"), 2, ReportAlignment::center},
        {QStringLiteral("Estoque"), 2, ReportAlignment::centerRight, {.typeFormat = TypeFormat::formatted}},
        {QStringLiteral("Qtd. vendida"), 2, ReportAlignment::centerRight, {.totalizar = true, .typeFormat = TypeFormat::formatted}},
        {QStringLiteral("Total vendas"), 2, ReportAlignment::centerRight,
         {.totalizar = true, .typeFormat = TypeFormat::moneyWithoutSymbol}},
    };
    r.setRows(vendasPorProdutoItems.value(), [](const VendaPorProdutoDto &v) {
        return std::vector<QVariant>{v.descricao, v.unidade, v.qtdEstoque, v.qtdVendida, v.totalVendido};
    });
    return r;
}

// Gives the number of rows instead of their contents, which keeps the text short.
QString VendasPorProdutoController::toString() const {
    return observable::Describe("VendasPorProdutoController")
        .field("vendaFiltrada", vendaFiltrada.value())
        .field("filtrando", filtrando.value())
        .field("gerandoRelatorio", gerandoRelatorio.value())
        .field("vendasPorProdutoItems", int(vendasPorProdutoItems.value().size()))
        .text();
}

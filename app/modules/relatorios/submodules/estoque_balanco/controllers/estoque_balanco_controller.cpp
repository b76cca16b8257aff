/*
 * Runs the stock-count query, splits the differences into negative and positive totals, and builds
 * the printable report from the rows it holds. A successful query replaces the applied filter,
 * counts, totals and rows together; the report and its filter texts read only that held state.
 * Filters changed on screen but not yet applied therefore don't show in an export.
 */
#include "app/modules/relatorios/submodules/estoque_balanco/controllers/estoque_balanco_controller.h"

#include "app/shared/extensions/date_extensions.h"

EstoqueBalancoController::EstoqueBalancoController(std::shared_ptr<IEstoqueBalancoService> service, Servicos servicos)
    : RelatorioController(std::move(servicos)), service_(std::move(service)) {}

// The sign comes from the difference alone when the cost is positive: cost 4.50 with a difference
// of -2 gives -9.00, and with +2 gives 9.00. The totals, the report and the page all use this one
// formula.
double EstoqueBalancoController::valorLinha(const BalancoEstoqueItemStore &item) {
    return item.produto->precoCusto.value() * item.quebraEstoque();
}

void EstoqueBalancoController::filtrar(FiltroEstoqueBalanco filtro, Concluido concluido) {
    // The query captures its own copy of the pointer, so it doesn't go through the controller and
    // the service stays alive until the query is done.
    auto service = service_;
    consultar<std::vector<BalancoEstoqueDto>>(
        [service, filtro] { return service->filtrar(filtro.inicio, filtro.fim, filtro.produto, {EnumStatusBalancoEstoque::finalizado}); },
        [this, filtro](std::vector<BalancoEstoqueDto> dtos) {
            // Everything is gathered in locals first, so the properties are not touched while the
            // rows are still being worked out.
            std::vector<BalancoEstoqueStorePtr> lista;
            QList<BalancoEstoqueItemPtr> linhas;
            // Quantity and value for the negative side, then for the positive. Rows of -2 at cost
            // 5 and +3 at cost 4 end as qn -2, vn -10, qp 3 and vp 12; the two sides are never
            // netted.
            double qn = 0, vn = 0, qp = 0, vp = 0;
            for (const BalancoEstoqueDto &dto : dtos) {
                BalancoEstoqueStorePtr b = BalancoEstoqueStoreFactory::fromDto(dto);
                for (const BalancoEstoqueItemPtr &item : b->itensAgrupados()) {
                    const double d = item->quebraEstoque();
                    if (d < 0) {
                        qn += d;
                        vn += valorLinha(*item);
                    } else if (d > 0) {
                        qp += d;
                        vp += valorLinha(*item);
                    }
                    // A row with a difference of zero enters neither total but is still listed.
                    linhas << item;
                }
                lista.push_back(std::move(b));
            }
            // Stored only once a result has arrived, so the report's filter texts describe the
            // rows held and not a query that failed.
            filtroAplicado_ = filtro;
            balancos = std::move(lista);
            qtdNegativa = qn;
            valorTotalNegativo = vn;
            qtdPositiva = qp;
            valorTotalPositivo = vp;
            // Assigned last because the page redraws on this property and reads the four totals as
            // it does. Set earlier, it could show new rows over old totals.
            balancosItens = linhas;
        },
        std::move(concluido));
}

std::vector<ReportFilter> EstoqueBalancoController::filtros() const {
    std::vector<ReportFilter> lista;
    // Before the first successful query there is no applied filter, so the list is empty.
    if (!filtroAplicado_) return lista;
    const FiltroEstoqueBalanco &f = *filtroAplicado_;
    if (auto periodo = textoPeriodo(f.inicio, f.fim)) lista.push_back({QStringLiteral("Período: "), *periodo});
    if (f.produto) lista.push_back({QStringLiteral("Produto: "), f.produto->descricao});
    return lista;
}

// Builds the report from the rows already held, without a new query. The cells of each row must
// follow the order of the columns, since nothing but position ties them together.
Report EstoqueBalancoController::gerarReport() {
    Report r = novoReport(QStringLiteral("Balanço de estoque"), QStringLiteral("Dados da empresa não encontrados."));
    r.filters = filtros();
    const ReportColumnOptions diferenca{.totalizar = true, .typeFormat = TypeFormat::formatted};
    r.columns = {
        {QStringLiteral("Data e hora"), 3, ReportAlignment::center},
        {QStringLiteral("Produto"), 6, ReportAlignment::centerLeft},
        {QStringLiteral("Diferença\nnegativa"), 2, ReportAlignment::centerRight, diferenca},
        {QStringLiteral("Diferença\npositiva"), 2, ReportAlignment::centerRight, diferenca},
        {QStringLiteral("Preço de custo R$"), 3, ReportAlignment::centerRight, {.typeFormat = TypeFormat::moneyWithoutSymbol}},
        {QStringLiteral("Custo total R$"), 2, ReportAlignment::centerRight,
         {.totalizar = true, .typeFormat = TypeFormat::moneyWithoutSymbol}},
    };
    const QList<BalancoEstoqueItemPtr> linhas = balancosItens.value();
    r.setRows(std::vector<BalancoEstoqueItemPtr>(linhas.begin(), linhas.end()), [](const BalancoEstoqueItemPtr &item) {
        const double d = item->quebraEstoque();
        // A count without a creation date leaves its first cell empty instead of formatting a
        // missing value.
        const auto &criado = item->base.dataHoraCriado;
        // The difference goes into one of two columns and the other gets zero: -2 gives -2 and 0,
        // +3 gives 0 and 3. That keeps the two column totals apart, while the last cell keeps the
        // sign of the value.
        return std::vector<QVariant>{criado ? QVariant(ext::formatted(*criado)) : QVariant(), item->produto->descricao.value(),
                                     d < 0 ? d : 0.0, d > 0 ? d : 0.0, item->produto->precoCusto.value(), valorLinha(*item)};
    });
    return r;
}

QString EstoqueBalancoController::toString() const {
    return observable::Describe("EstoqueBalancoController")
        .field("isLoading", isLoading.value())
        .field("gerandoRelatorio", gerandoRelatorio.value())
        .field("filtrado", filtrado.value())
        .field("balancos", int(balancos.value().size()))
        .field("balancosItens", int(balancosItens.value().size()))
        .field("qtdNegativa", qtdNegativa.value())
        .field("valorTotalNegativo", valorTotalNegativo.value())
        .field("qtdPositiva", qtdPositiva.value())
        .field("valorTotalPositivo", valorTotalPositivo.value())
        .text();
}

/*
 * Queries the receivables, turns them into sorted rows with interest and fine terms, and builds
 * the reports from them. filtrar loads the accounts and the financial settings together, then
 * publishes the rows; the totals derive from those rows, and the filter lines from the filter that
 * produced them. Both reports start from the same base and columns, but one adds a customer column
 * while the PDF groups by customer.
 */
#include "app/modules/relatorios/submodules/contas_receber/controllers/contas_receber_controller.h"
#include "platform/observable/observable.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/reports/pdf/receipt/receipt_crediario.h"

#include <algorithm>

namespace {
const QString kTitulo = QStringLiteral("Contas a receber");
const QString kSemEmpresa = QStringLiteral("Não foi possível carregar os dados da empresa.");

// A missing or invalid date leaves the cell empty.
QString data(const std::optional<QDateTime> &d) { return d && d->isValid() ? ext::formattedOnlyDate(*d) : QString(); }

// Carries the accounts and the settings from the loading step to the publishing step, so the rows
// are built from one consistent pair.
struct Resultado {
    std::vector<ContasReceberDto> linhas;
    FinanceiroConfigDto financeiro;
};
}  // namespace

ContasReceberController::ContasReceberController(std::shared_ptr<IContasReceberService> service, Financeiro financeiro,
                                                 Servicos servicos, std::shared_ptr<AppController> app)
    : RelatorioController(std::move(servicos)), service_(std::move(service)), financeiro_(std::move(financeiro)),
      app_(std::move(app)) {
    // Both totals are bound to contasReceber and not assigned, so replacing the rows is enough to
    // update them.
    observable::bind(valorTotalAtivo, [this] {
        double t = 0;
        for (const auto &l : contasReceber.value()) t += l->valorAtivo();
        return t;
    });
    observable::bind(valorTotalLiquidado, [this] {
        double t = 0;
        for (const auto &l : contasReceber.value()) t += l->valorLiquidado();
        return t;
    });
}

// Only the ids of the chosen customer and device enter the query; the ordering stays out of it and
// is applied here once the rows are loaded.
void ContasReceberController::filtrar(const FiltroContasReceberRel &filtro, Concluido concluido) {
    ContasReceberFiltro q;
    q.inicio = filtro.inicio;
    q.fim = filtro.fim;
    if (filtro.cliente) q.idCliente = filtro.cliente->fields.id;
    q.tipoPeriodo = filtro.tipoPeriodo;
    q.situacao = filtro.situacao;
    if (filtro.dispositivo) q.idDispositivo = filtro.dispositivo->idDispositivo;
    // The loading function gets copies of these and of the query, not this, so it does not touch
    // the controller's state.
    auto service = service_;
    auto financeiro = financeiro_;
    consultar<Resultado>(
        [service, financeiro, q] {
            Resultado r{service->getContasReceber(q), {}};
            const auto config = financeiro ? financeiro() : std::nullopt;
            // An empty reader function and absent settings end the same way: the exception
            // discards the accounts already read, since no row can be built without terms.
            if (!config) throw AppException(QStringLiteral("Configurações financeiras não encontradas."));
            r.financeiro = *config;
            return r;
        },
        [this, filtro](Resultado r) {
            // The current settings apply to all rows alike, whatever the age of the account.
            TermosCrediarioDto termos;
            termos.carencia = r.financeiro.carencia;
            termos.tipoJuros = r.financeiro.tipoJuros;
            termos.jurosPercentual = r.financeiro.jurosPercentual;
            termos.multaPercentual = r.financeiro.multaPercentual;
            std::vector<Linha> linhas;
            linhas.reserve(r.linhas.size());
            for (const ContasReceberDto &d : r.linhas)
                linhas.push_back(
                    RecebimentoPagamentoStoreFactory::contaPagarReceber(d.contaPagarReceber, termos, d.recebimentoPagamento, d.cliente));
            ordenar(linhas, filtro.ordenacao, filtro.ascendente);
            // Stored before the rows are assigned, so that anything reacting to the new rows
            // already finds the filter they came from.
            filtroAplicado_ = filtro;
            contasReceber = std::move(linhas);
        },
        std::move(concluido));
}

// Descending order swaps the operands and does not negate the result: for two values of 10,
// negating 10 < 10 would put each before the other, which std::stable_sort does not allow. Equal
// rows keep the order in which the service returned them.
void ContasReceberController::ordenar(std::vector<Linha> &linhas, ContasReceberOrdenacao ordenacao, bool ascendente) {
    // A row without a customer, or with an unnamed one, sorts as an empty name.
    auto nome = [](const Linha &l) { return l->cliente ? l->cliente->nome.value_or(QString()) : QString(); };
    auto valor = [](const Linha &l) { return l->contaPagarReceber ? l->contaPagarReceber->valor : 0.0; };
    auto vencimento = [](const Linha &l) { return l->contaPagarReceber ? l->contaPagarReceber->vencimento : std::nullopt; };
    std::stable_sort(linhas.begin(), linhas.end(), [&](const Linha &a, const Linha &b) {
        switch (ordenacao) {
        case ContasReceberOrdenacao::Cliente:
            return ascendente ? descricaoAntes(nome(a), nome(b)) : descricaoAntes(nome(b), nome(a));
        case ContasReceberOrdenacao::Valor: return ascendente ? valor(a) < valor(b) : valor(b) < valor(a);
        case ContasReceberOrdenacao::Vencimento: {
            // Without a due date first, whichever the direction.
            const auto va = vencimento(a), vb = vencimento(b);
            // Two missing dates give false both ways and so count as equal. This test also
            // protects the comparison below from reading an empty optional.
            if (!va || !vb) return !va && vb;
            return ascendente ? *va < *vb : *vb < *va;
        }
        }
        return false;
    });
}

// Describes the filter of the rows on display, not the choices now in the panel; until a query has
// succeeded the list is empty.
std::vector<ReportFilter> ContasReceberController::filtros() const {
    std::vector<ReportFilter> lista;
    if (!filtroAplicado_) return lista;
    const FiltroContasReceberRel &f = *filtroAplicado_;
    if (auto periodo = textoPeriodo(f.inicio, f.fim)) lista.push_back({enumDescricao(f.tipoPeriodo) + QStringLiteral(": "), *periodo});
    lista.push_back({QStringLiteral("Situação"), enumDescricao(f.situacao)});
    if (f.dispositivo) lista.push_back({QStringLiteral("Dispositivo: "), f.dispositivo->nome.value_or(QString())});
    return lista;
}

// The order here is a contract with dataItem, which supplies its values by position. The flag
// given to dinheiro marks the columns to be totalled: interest, fine, settled and active amounts.
std::vector<ReportColumn> ContasReceberController::columns() {
    auto dinheiro = [](bool totalizar) { return ReportColumnOptions{.totalizar = totalizar, .typeFormat = TypeFormat::moneyWithoutSymbol}; };
    return {
        {QStringLiteral("Liquidação"), 4, ReportAlignment::center},
        {QStringLiteral("Emissão"), 4, ReportAlignment::center},
        {QStringLiteral("Documento"), 5, ReportAlignment::centerLeft},
        {QStringLiteral("Vencimento"), 4, ReportAlignment::center},
        {QStringLiteral("Valor R$"), 6, ReportAlignment::centerRight, dinheiro(false)},
        {QStringLiteral("Juros R$"), 4, ReportAlignment::centerRight, dinheiro(true)},
        {QStringLiteral("Multa R$"), 4, ReportAlignment::centerRight, dinheiro(true)},
        {QStringLiteral("A liquidar R$"), 6, ReportAlignment::centerRight, dinheiro(false)},
        {QStringLiteral("Reparcelado R$"), 6, ReportAlignment::centerRight, dinheiro(false)},
        {QStringLiteral("Liquidado R$"), 6, ReportAlignment::centerRight, dinheiro(true)},
        {QStringLiteral("Ativo R$"), 6, ReportAlignment::centerRight, dinheiro(true)},
    };
}

// The values must follow columns() one by one: the sixth, jurosReais, lands under "Juros R$".
// Without an account, its texts are empty and its value is 0, but the computed amounts are still
// asked of the row.
ReportRow ContasReceberController::dataItem(const RecebimentoPagamentoStore &r) {
    const auto &c = r.contaPagarReceber;
    return {
        data(r.dataLiquidacao),
        data(c ? c->fields.dataHoraCriado : std::nullopt),
        c ? c->documento.value_or(QString()) : QString(),
        data(c ? c->vencimento : std::nullopt),
        c ? c->valor : 0.0,
        r.jurosReais(),
        r.multaReais(),
        r.valorLiquido(),
        r.valorReparcelado(),
        r.valorLiquidado(),
        r.valorAtivo(),
    };
}

Report ContasReceberController::base() const {
    Report r = novoReport(kTitulo, kSemEmpresa);
    r.filters = filtros();
    return r;
}

Report ContasReceberController::gerarReport() {
    Report r = base();
    r.columns = columns();
    // The customer goes in at position 1, after "Liquidação", both here and in each row below;
    // moving only one of them would shift the values under the wrong headings.
    r.columns.insert(r.columns.begin() + 1, ReportColumn(QStringLiteral("Cliente"), 4, ReportAlignment::center));
    r.setRows(contasReceber.value(), [](const Linha &l) {
        ReportRow row = dataItem(*l);
        row.insert(row.begin() + 1, l->cliente ? l->cliente->nome.value_or(QString()) : QString());
        return row;
    });
    return r;
}

// The customer column is left out because the group headings identify the customer. The rows are
// copied once, so the table and the groups come from the same list.
Report ContasReceberController::gerarReportPdf() {
    Report r = base();
    r.columns = columns();
    const std::vector<Linha> linhas = contasReceber.value();
    r.setRows(linhas, [](const Linha &l) { return dataItem(*l); });
    // One group per customer, in the order of each one's first row.
    std::vector<std::pair<QString, CabecalhoClienteWidget::Linhas>> grupos;
    for (const Linha &l : linhas) {
        // Grouping by id keeps customers with equal names apart, while rows without a customer or
        // id share one group.
        const QString id = l->cliente ? l->cliente->fields.id.value_or(QString()) : QString();
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const auto &g) { return g.first == id; });
        // For rows of customers A, B, A this gives A with the first and third rows, then B with
        // the second, even when the chosen ordering separates a customer's rows.
        if (it == grupos.end()) grupos.push_back({id, {l}});
        else it->second.push_back(l);
    }
    // Ignores the rows it is passed and uses its own copy of the groups, so the heading can be
    // built after the controller's list has changed.
    r.groupBy = [grupos](const std::vector<ReportRow> &) {
        return CabecalhoClienteWidget(grupos, [](const RecebimentoPagamentoStore &l) { return dataItem(l); }).build();
    };
    r.orientation = ReportOrientation::landscape;
    return r;
}

// Gives the number of rows instead of their content, which keeps the text short for a long list.
QString ContasReceberController::toString() const {
    return observable::Describe("ContasReceberController")
        .field("filtrando", filtrando.value())
        .field("gerandoRelatorio", gerandoRelatorio.value())
        .field("contasFiltradas", contasFiltradas.value())
        .field("contasReceber", int(contasReceber.value().size()))
        .field("sizeNumCard", sizeNumCard.value())
        .field("valorTotalAtivo", valorTotalAtivo.value())
        .field("valorTotalLiquidado", valorTotalLiquidado.value())
        .text();
}

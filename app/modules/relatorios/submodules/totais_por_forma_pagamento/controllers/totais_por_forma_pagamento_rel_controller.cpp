/*
 * Runs the query behind the totals by payment form, prints its result as a receipt, and turns the
 * operations of one form into a tabular report. The first controller keeps the rows together with
 * the period and device that produced them, so receipt and rows describe the same query. The
 * second never queries: init() gives it a row and its period once, and filtros() and gerarReport()
 * read only that.
 */
#include "app/modules/relatorios/submodules/totais_por_forma_pagamento/controllers/totais_por_forma_pagamento_rel_controller.h"
#include "platform/observable/observable.h"

#include "app/modules/pdv/submodules/fechamento_caixa/controllers/conferencia_fechamento_caixa_controller.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/services/export_utils.h"

// The base gets empty Servicos because this controller's gerarReport() is a stub; the receipt
// takes its company data from `empresa` instead.
TotaisPorFormaPagamentoRelController::TotaisPorFormaPagamentoRelController(
    std::shared_ptr<ITotaisPorFormaPagamentoRelService> service, Empresa empresa, Entregar entregar)
    : RelatorioController(Servicos{}), service_(std::move(service)), empresa_(std::move(empresa)), entregar_(std::move(entregar)) {
    if (!entregar_) entregar_ = [](const QFileInfo &f, const QString &titulo) { PdfUtils::exportar(f, titulo); };
    // Derived from the rows, so it is never assigned elsewhere: rows of 120.00 and 30.50 with the
    // other forms at 0 give 150.50, and no rows give 0.
    observable::bind(valorTotal, [this] {
        double t = 0;
        for (const auto &r : totaisPorFormaPagamento.value()) t += r.valorTotal();
        return t;
    });
}

void TotaisPorFormaPagamentoRelController::filtrar(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                                  const std::optional<DispositivoClienteDto> &dispositivo, Concluido concluido) {
    // The query closure holds its own reference to the service and copies of the arguments, so it
    // does not reach through `this`.
    auto service = service_;
    const std::optional<QString> id = dispositivo ? std::optional<QString>(dispositivo->idDispositivo) : std::nullopt;
    // The id narrows the query while the name is kept only for display; without a device both are
    // absent.
    const PeriodoTotaisPorFormaPagamento periodo{inicio, fim, dispositivo ? dispositivo->nome : std::nullopt};
    consultar<std::vector<TotalPorFormaPagamentoRelDto>>(
        [service, inicio, fim, id] { return service->get(inicio, fim, id); },
        [this, periodo](std::vector<TotalPorFormaPagamentoRelDto> linhas) {
            // Set before the rows, because assigning the rows notifies observers and one of them
            // may read periodo() at once.
            periodo_ = periodo;
            totaisPorFormaPagamento = std::move(linhas);
        },
        std::move(concluido));
}

// Builds the receipt from the rows already held, without a new query, and passes the file to
// entregar_. Errors reach the caller, which has to catch them.
void TotaisPorFormaPagamentoRelController::exportarReceiptPdf() {
    gerandoRelatorio = true;
    try {
        // An unset callback and a callback that returns nothing end alike, in the exception below.
        // It is thrown inside the try so that the busy flag is lowered again.
        const auto empresa = empresa_ ? empresa_() : std::nullopt;
        if (!empresa) throw AppException(QStringLiteral("Dados da empresa não carregados."));
        const PeriodoTotaisPorFormaPagamento p = periodo_.value_or(PeriodoTotaisPorFormaPagamento{});
        const QFileInfo arquivo =
            ReceiptTotaisPorFormaPagamento(*empresa, p.inicio, p.fim, p.dispositivo, totaisPorFormaPagamento.value()).generate();
        entregar_(arquivo, QStringLiteral("Totais por forma de pagamento"));
    } catch (...) {
        // The flag is lowered on both ways out; left true after a failure, it would show a report
        // as still being generated.
        gerandoRelatorio = false;
        throw;
    }
    gerandoRelatorio = false;
}

QString TotaisPorFormaPagamentoRelController::toString() const {
    return observable::Describe("TotaisPorFormaPagamentoRelController")
        .field("loading", loading.value())
        .field("loadingReport", loadingReport.value())
        .field("filtrado", filtrado.value())
        .field("totaisPorFormaPagamento", int(totaisPorFormaPagamento.value().size()))
        .field("valorTotal", valorTotal.value())
        .text();
}

// The check comes before any assignment, so a refused second call leaves the first row and period
// untouched.
void OperacoesPorFormaPagamentoRelController::init(TotalPorFormaPagamentoRelDto total, PeriodoTotaisPorFormaPagamento periodo) {
    if (total_) throw AppException(QStringLiteral("Operações já iniciadas."));
    total_ = std::move(total);
    periodo_ = std::move(periodo);
}

// Lists only what is known, in the order period, payment form, device. An absent or empty device
// name adds no line, and before init() the list holds no payment form.
std::vector<ReportFilter> OperacoesPorFormaPagamentoRelController::filtros() const {
    std::vector<ReportFilter> lista;
    if (auto p = filtroPeriodo(periodo_.inicio, periodo_.fim)) lista.push_back(*p);
    if (total_) lista.push_back({QStringLiteral("Forma de Pagamento: "), enumDescricao(total_->formaPagamento)});
    if (periodo_.dispositivo && !periodo_.dispositivo->isEmpty()) lista.push_back({QStringLiteral("Dispositivo: "), *periodo_.dispositivo});
    return lista;
}

Report OperacoesPorFormaPagamentoRelController::gerarReport() {
    Report r = novoReport(QStringLiteral("Operações por forma de pagamento"), QStringLiteral("Não foi possível carregar os dados da empresa."));
    r.filters = filtros();
    // Before init() this is an empty list, so the report still gets its columns and a count of 0.
    const std::vector<FechamentoCaixaOperacaoItem> operacoes = total_ ? total_->operacoes : std::vector<FechamentoCaixaOperacaoItem>{};
    r.columns = {
        {QStringLiteral("Data"), 3, ReportAlignment::center},
        {QStringLiteral("Descrição da operação"), 6, ReportAlignment::centerLeft,
         {.customTotalizador = QStringLiteral("Qtd. de operações no período: ") + QString::number(operacoes.size())}},
        {QStringLiteral("Total R$"), 3, ReportAlignment::centerRight, {.totalizar = true, .typeFormat = TypeFormat::moneyWithoutSymbol}},
    };
    // The values returned per row must follow the order of the three columns above.
    r.setRows(operacoes, [](const FechamentoCaixaOperacaoItem &op) {
        QString descricao = op.getDescricao();
        // Only credit card operations with a known card type get a suffix: two spaces, the type,
        // then the instalments.
        if (op.formaPagamento == EnumFormaPagamento::cartaoCredito && op.tipoCartaoCredito)
            descricao += QStringLiteral("  ") + enumDescricao(*op.tipoCartaoCredito) + QStringLiteral(" ") + op.getParcelasToDisplay();
        // The amount stays a number, since its column is totalled and formatted as money. A
        // missing date becomes an empty cell.
        return std::vector<QVariant>{op.dataHoraCriado ? ext::formatted(*op.dataHoraCriado) : QString(), descricao, op.valor};
    });
    return r;
}

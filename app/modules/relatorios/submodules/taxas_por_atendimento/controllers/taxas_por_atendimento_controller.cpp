/*
 * Runs the service fee query, holds its rows and their bound sum, and builds two reports from
 * them. filtrar stores the applied filter and the rows together when a result arrives, so the
 * report's filter lines match its rows. gerarReport lists the rows flat, and gerarReportPdf starts
 * from that same report and adds a grouping by fee, pairing rows and records by index.
 */
#include "app/modules/relatorios/submodules/taxas_por_atendimento/controllers/taxas_por_atendimento_controller.h"
#include "platform/observable/observable.h"

#include "app/modules/pdv/submodules/fechamento_caixa/controllers/conferencia_fechamento_caixa_controller.h"
#include "app/modules/pdv/submodules/venda/submodules/taxa/repositories/venda_taxa_servico_repository_local.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/reports/pdf/report/pdf_report.h"

#include <algorithm>

TaxasPorAtendimentoController::TaxasPorAtendimentoController(std::shared_ptr<ITaxasPorAtendimentoService> service, Servicos servicos)
    : RelatorioController(std::move(servicos)), service_(std::move(service)) {
    observable::bind(valorTotal, [this] {
        double t = 0;
        // Depends on taxasPorAtendimento, so the sum follows each new result: fees of 3.00 and
        // 4.50 give 7.50.
        for (const auto &r : taxasPorAtendimento.value()) t += r.vendaTaxaServico.valorTotal;
        return t;
    });
}

void TaxasPorAtendimentoController::filtrar(const FiltroTaxasPorAtendimento &filtro, Concluido concluido) {
    // A local copy lets the query lambda share ownership of the service without capturing the
    // controller.
    auto service = service_;
    consultar<std::vector<TaxasPorAtendimentoDto>>(
        [service, filtro] { return service->getTaxasPorAtendimento(filtro.inicio, filtro.fim, filtro.taxaServico); },
        [this, filtro](std::vector<TaxasPorAtendimentoDto> linhas) {
            // Set before the rows, since assigning them notifies observers that may ask for the
            // filter lines.
            filtroAplicado_ = filtro;
            taxasPorAtendimento = std::move(linhas);
        },
        std::move(concluido));
}

std::vector<ReportFilter> TaxasPorAtendimentoController::filtros() const {
    std::vector<ReportFilter> lista;
    // Empty until a first query has succeeded; from then on it describes the applied filter.
    if (!filtroAplicado_) return lista;
    if (auto p = filtroPeriodo(filtroAplicado_->inicio, filtroAplicado_->fim)) lista.push_back(*p);
    if (filtroAplicado_->taxaServico) lista.push_back({QStringLiteral("Taxa: "), filtroAplicado_->taxaServico->nome});
    return lista;
}

Report TaxasPorAtendimentoController::gerarReport() {
    Report r = novoReport(QStringLiteral("Taxas de serviço"), QStringLiteral("Não foi possível carregar os dados da empresa."));
    r.filters = filtros();
    // Six columns, matched by position with the six cells below; a change to one list needs the
    // same change in the other.
    r.columns = {
        {QStringLiteral("Data/Hora"), 4, ReportAlignment::centerLeft},
        {QStringLiteral("Taxa"), 6, ReportAlignment::centerLeft},
        {QStringLiteral("Valor"), 4, ReportAlignment::centerRight},
        {QStringLiteral("Venda"), 3, ReportAlignment::centerLeft},
        {QStringLiteral("Atendimento"), 3, ReportAlignment::centerLeft},
        {QStringLiteral("Total R$"), 4, ReportAlignment::centerRight, {.totalizar = true, .typeFormat = TypeFormat::money}},
    };
    r.setRows(taxasPorAtendimento.value(), [](const TaxasPorAtendimentoDto &t) {
        // The conditional yields a temporary optional, and binding it to a const reference keeps
        // it alive to the end of the lambda. A fee without base data or creation time gets an
        // empty date cell.
        const auto &criado = t.vendaTaxaServico.base ? t.vendaTaxaServico.base->dataHoraCriado : std::nullopt;
        return std::vector<QVariant>{criado ? ext::formatted(*criado) : QString(), t.vendaTaxaServico.nome,
                                     valorDisplay(t.vendaTaxaServico), t.numeroVenda, t.identificadorAtendimento(),
                                     t.vendaTaxaServico.valorTotal};
    });
    return r;
}

Report TaxasPorAtendimentoController::gerarReportPdf() {
    Report r = gerarReport();
    // One block per fee, in the order of each fee's first row.
    std::vector<std::pair<QString, PdfReportTableGroup>> grupos;
    // Read again from the property gerarReport has just used, so linhas[i] and r.rows[i] are the
    // same fee, provided setRows keeps one row per record in order.
    const auto linhas = taxasPorAtendimento.value();
    for (size_t i = 0; i < linhas.size(); ++i) {
        const QString id = linhas[i].vendaTaxaServico.idTaxaServico.value_or(QString());
        // A linear search over a vector keeps the groups in order of first appearance, which a
        // sorted map would lose. Rows with fees A, B, A give group A with rows 0 and 2, then group
        // B with row 1.
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const auto &g) { return g.first == id; });
        if (it == grupos.end()) {
            // The header takes the name from the fee's first row; later rows with the same id join
            // it even if their name differs.
            grupos.push_back({id, PdfReportTableGroup{PdfReportTableGroup::textHeader(linhas[i].vendaTaxaServico.nome), {}}});
            // push_back may reallocate and invalidate it, so the iterator is taken afresh from the
            // end.
            it = grupos.end() - 1;
        }
        it->second.rows.push_back(r.rows[i]);
    }
    // The groups are captured by value because the function outlives this method. It ignores the
    // rows passed in and returns the groups prepared above, so changing r.rows afterwards would
    // not change them.
    r.groupBy = [grupos](const std::vector<ReportRow> &) {
        std::vector<PdfReportTableGroup> out;
        for (const auto &g : grupos) out.push_back(g.second);
        return out;
    };
    return r;
}

QString TaxasPorAtendimentoController::toString() const {
    return observable::Describe("TaxasPorAtendimentoController")
        .field("loading", loading.value())
        .field("gerandoRelatorio", gerandoRelatorio.value())
        .field("filtrado", filtrado.value())
        .field("taxasPorAtendimento", int(taxasPorAtendimento.value().size()))
        .text();
}

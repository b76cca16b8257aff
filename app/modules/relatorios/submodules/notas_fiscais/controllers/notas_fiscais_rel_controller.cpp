/*
 * Runs the fiscal note query, holds its rows with their count and sum, and turns them into a
 * report. filtrar hands the query to the base class's consultar and stores filter and rows from
 * the result callback, while getNotaFiscalPeriodo runs the same query directly and leaves the held
 * state alone. Count and sum are bound to the rows, so a new result needs no separate update of
 * them. The report is built from the held rows and the filter that was stored with them, not from
 * filters picked since.
 */
#include "app/modules/relatorios/submodules/notas_fiscais/controllers/notas_fiscais_rel_controller.h"
#include "platform/observable/observable.h"

#include "app/app_controller.h"
#include "app/modules/pdv/submodules/fechamento_caixa/controllers/conferencia_fechamento_caixa_controller.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"

NotasFiscaisRelController::NotasFiscaisRelController(std::shared_ptr<INotaFiscalRepositoryLocal> notas, Servicos servicos,
                                                     std::shared_ptr<AppController> app)
    : RelatorioController(std::move(servicos)), notas_(std::move(notas)), app_(std::move(app)) {
    // Reading notasFiscais through value() inside a binding registers the dependency, so assigning
    // new rows recomputes both the count and the sum.
    observable::bind(qtdNotasFiscais, [this] { return int(notasFiscais.value().size()); });
    observable::bind(valorTotalNotasFiscais, [this] {
        double total = 0;
        // Notes of 10.50 and 4.50 give 15.00, a cancelled one counted like the others; no rows
        // give 0.
        for (const auto &n : notasFiscais.value()) total += n.valorTotal;
        return total;
    });
}

namespace {
std::vector<NotaFiscalDto> consultarNotas(const INotaFiscalRepositoryLocal &notas, const FiltroNotasFiscaisRel &f) {
    std::vector<EnumSituacaoNotaFiscal> situacoes;
    // The repository takes a list of situations: a chosen one becomes a list of one, and no choice
    // leaves it empty, which stands for any.
    if (f.situacao) situacoes.push_back(*f.situacao);
    return notas.getByFilters(f.inicio, f.fim, situacoes, f.ascendente, f.modelo,
                              f.ordenacao == EnumNotasFiscaisOrdenacao::porNumSerie ? OrdenacaoNotaFiscal::serieNumero
                                                                                     : OrdenacaoNotaFiscal::dataHoraEmissao);
}
}  // namespace

std::vector<NotaFiscalDto> NotasFiscaisRelController::getNotaFiscalPeriodo(const FiltroNotasFiscaisRel &filtro) const {
    return consultarNotas(*notas_, filtro);
}

void NotasFiscaisRelController::filtrar(const FiltroNotasFiscaisRel &filtro, Concluido concluido) {
    // The query lambda holds its own copies of the repository pointer and the filter and does not
    // touch the controller; only the result lambda writes its state.
    consultar<std::vector<NotaFiscalDto>>(
        [notas = notas_, filtro] { return consultarNotas(*notas, filtro); },
        [this, filtro](std::vector<NotaFiscalDto> linhas) {
            // Stored before the rows, because assigning notasFiscais notifies its observers, and
            // filtros() must already describe the new rows by then.
            filtroAplicado_ = filtro;
            notasFiscais = std::move(linhas);
        },
        std::move(concluido));
}

std::vector<ReportFilter> NotasFiscaisRelController::filtros() const {
    std::vector<ReportFilter> lista;
    // No query has delivered rows yet, so there is no filter to describe.
    if (!filtroAplicado_) return lista;
    const FiltroNotasFiscaisRel &f = *filtroAplicado_;
    if (auto p = filtroPeriodo(f.inicio, f.fim)) lista.push_back(*p);
    if (f.situacao) lista.push_back({QStringLiteral("Situação da venda: "), enumDescricao(*f.situacao)});
    if (f.modelo) lista.push_back({QStringLiteral("Modelo: "), modeloDescricao(*f.modelo)});
    return lista;
}

Report NotasFiscaisRelController::gerarReport() {
    Report r = novoReport(QStringLiteral("Notas fiscais de vendas"), QStringLiteral("Não foi possível carregar os dados da empresa."));
    r.filters = filtros();
    // The cells built in setRows must follow this column order. The total's text is fixed here
    // from the current sum, so it belongs to the same rows as the report.
    r.columns = {
        {QStringLiteral("Emissão"), 2, ReportAlignment::center},
        {QStringLiteral("Modelo"), 1, ReportAlignment::center},
        {QStringLiteral("Situação"), 2, ReportAlignment::center},
        {QStringLiteral("Número"), 1, ReportAlignment::centerRight},
        {QStringLiteral("Série"), 1, ReportAlignment::centerRight},
        {QStringLiteral("Valor R$"), 2, ReportAlignment::centerRight,
         {.customTotalizador = QStringLiteral("Total: ") + ext::money(valorTotalNotasFiscais.value()),
          .totalizar = true,
          .typeFormat = TypeFormat::moneyWithoutSymbol}},
    };
    // An invalid date or a missing situation becomes an empty cell; leaving the cell out would
    // shift the later values one column to the left.
    r.setRows(notasFiscais.value(), [](const NotaFiscalDto &n) {
        return std::vector<QVariant>{
            n.dataHoraEmissao.isValid() ? ext::formatted(n.dataHoraEmissao) : QString(),
            modeloDescricao(n.modelo),
            n.situacao ? enumDescricao(*n.situacao) : QString(),
            QString::number(n.numero),
            QString::number(n.serie),
            n.valorTotal,
        };
    });
    return r;
}

QString NotasFiscaisRelController::toString() const {
    return observable::Describe("NotasFiscaisRelController")
        .field("notasFiscais", int(notasFiscais.value().size()))
        .field("loading", loading.value())
        .field("gerandoRelatorio", gerandoRelatorio.value())
        .field("filtrado", filtrado.value())
        .field("qtdNotasFiscais", qtdNotasFiscais.value())
        .field("valorTotalNotasFiscais", valorTotalNotasFiscais.value())
        .text();
}

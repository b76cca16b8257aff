/*
 * Runs the commissions query, orders and publishes its rows, and turns them into a report. filtrar
 * passes the criteria to the service and, on success, stores the applied filter, the kind of
 * commission and the sorted rows. The two totals are bound to the rows and follow them without
 * further calls. filtros and gerarReport read that stored state, so a report describes the result
 * on the screen, not choices still waiting to be applied.
 */
#include "app/modules/relatorios/submodules/comissoes/controllers/comissoes_rel_controller.h"
#include "platform/observable/observable.h"

#include "app/modules/pdv/submodules/fechamento_caixa/controllers/conferencia_fechamento_caixa_controller.h"

#include <algorithm>

// Repeats the two notes that the page gives to its list; change both places together so that
// screen and report say the same.
static const QString kNotaComissoes = QStringLiteral("* O valor total considera os descontos, acréscimos e complementos.\n"
                                              "* O valor total não considera taxas.");

ComissoesRelController::ComissoesRelController(std::shared_ptr<IComissoesRelService> service, Servicos servicos)
    : RelatorioController(std::move(servicos)), service_(std::move(service)) {
    // Adds up the commissions of the current rows, and an empty list gives 0. The binding reads
    // `comissoes`, so a new list is enough to renew the total.
    observable::bind(comissaoTotal, [this] {
        double t = 0;
        for (const auto &c : comissoes.value()) t += c.valorTotalComissao();
        return t;
    });
    // Counts sales, not users: two rows with 3 and 5 give 8.
    observable::bind(qtdVendasTotal, [this] {
        int t = 0;
        for (const auto &c : comissoes.value()) t += c.qtdAtendimentos;
        return t;
    });
}

// Sorts in place by the chosen figure. For usuario it leaves the rows alone in both directions,
// because filtrar already passes `ascendente` to the query.
void ComissoesRelController::aplicarOrdenacao(std::vector<ComissaoRelDto> &linhas, EnumOrdenacaoComissaoRel ordenacao,
                                              bool ascendente) {
    if (ordenacao == EnumOrdenacaoComissaoRel::usuario) return;  // the query's order, by name
    auto chave = [ordenacao](const ComissaoRelDto &c) {
        // The return type is deduced, so each branch has to return the same type. The default
        // branch serves `total`; usuario has already left above.
        switch (ordenacao) {
        case EnumOrdenacaoComissaoRel::comissao: return c.valorTotalComissao();
        case EnumOrdenacaoComissaoRel::ticketMedio: return c.ticketMedio();
        default: return c.valorTotalAtendimentos;
        }
    };
    // A stable sort keeps rows with equal figures in the order they arrived. Ana 10, Bia 30, Caio
    // 10 becomes Ana, Caio, Bia ascending and Bia, Ana, Caio descending.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const ComissaoRelDto &a, const ComissaoRelDto &b) {
        // Descending swaps the operands instead of negating the result. A negated "<" would be
        // true for equal keys, which breaks the strict ordering std::stable_sort requires.
        return ascendente ? chave(a) < chave(b) : chave(b) < chave(a);
    });
}

// The ordering choice is not part of the query; it is applied to the rows when they arrive. The
// other criteria go to the service as they are.
void ComissoesRelController::filtrar(const FiltroComissoesRel &filtro, Concluido concluido) {
    ConsultaComissoes q;
    q.ascendente = filtro.ascendente;
    q.inicio = filtro.inicio;
    q.fim = filtro.fim;
    q.operador = filtro.operador;
    q.taxaServico = filtro.taxaServico;
    q.tipoComissao = filtro.tipoComissao;
    auto service = service_;
    // The query function captures the service and the criteria by value and does not touch the
    // controller, so it depends on none of its members while it runs.
    consultar<std::vector<ComissaoRelDto>>(
        [service, q] { return service->getComissoes(q); },
        [this, filtro](std::vector<ComissaoRelDto> linhas) {
            // Sorting comes before the assignment, so observers see the rows once and already in
            // order. `comissoes` is set last because the page reacts to it and reads tipoComissao
            // in that refresh.
            aplicarOrdenacao(linhas, filtro.ordenacao, filtro.ascendente);
            filtroAplicado_ = filtro;
            tipoComissao = filtro.tipoComissao;
            comissoes = std::move(linhas);
        },
        std::move(concluido));
}

// Lists the criteria to print with the report. It is empty until a query has succeeded, and a
// criterion left unset gets no line.
std::vector<ReportFilter> ComissoesRelController::filtros() const {
    std::vector<ReportFilter> lista;
    if (!filtroAplicado_) return lista;
    const FiltroComissoesRel &f = *filtroAplicado_;
    if (auto p = filtroPeriodo(f.inicio, f.fim)) lista.push_back(*p);
    if (f.operador) lista.push_back({QStringLiteral("Usuário: "), f.operador->nome});
    if (f.taxaServico) lista.push_back({QStringLiteral("Taxa de serviço: "), f.taxaServico->nome});
    return lista;
}

Report ComissoesRelController::gerarReport() {
    Report r = novoReport(QStringLiteral("Comissões"), QStringLiteral("Não foi possível carregar os dados da empresa."));
    r.filters = filtros();
    auto opcoes = [](bool totalizar, TypeFormat formato) { return ReportColumnOptions{.totalizar = totalizar, .typeFormat = formato}; };
    // The columns match the values in setRows by position, so a column added or moved here needs
    // the same change there. The percentage stays out of the totals, since adding 5% and 10% to
    // 15% would say nothing.
    r.columns = {
        {QStringLiteral("Usuário"), 4, ReportAlignment::centerLeft},
        {QStringLiteral("Total*"), 2, ReportAlignment::centerRight, opcoes(true, TypeFormat::moneyWithoutSymbol)},
        {QStringLiteral("Qtd. vendas"), 2, ReportAlignment::centerRight, opcoes(true, TypeFormat::formatted)},
        {QStringLiteral("Ticket médio"), 2, ReportAlignment::centerRight, opcoes(true, TypeFormat::formatted)},
        {QStringLiteral("Comissão %"), 2, ReportAlignment::centerRight, opcoes(false, TypeFormat::moneyWithoutSymbol)},
        {QStringLiteral("Comissão R$"), 2, ReportAlignment::centerRight, opcoes(true, TypeFormat::moneyWithoutSymbol)},
    };
    r.setRows(comissoes.value(), [](const ComissaoRelDto &c) {
        // The sales count is converted to double so that it is stored in the same numeric form as
        // a fractional figure.
        return std::vector<QVariant>{c.operador.nome,   c.valorTotalAtendimentos, double(c.qtdAtendimentos),
                                     c.ticketMedio(), c.comissaoPercentual,     c.valorTotalComissao()};
    });
    r.footer = kNotaComissoes;
    return r;
}

// Gives the number of rows instead of their content, and the kind of commission in its diagnostic
// text form, such as "EnumTipoComissaoRel.valorAtual".
QString ComissoesRelController::toString() const {
    return observable::Describe("ComissoesRelController")
        .field("loading", loading.value())
        .field("filtrado", filtrado.value())
        .field("comissoes", int(comissoes.value().size()))
        .field("tipoComissao", QString::fromStdString(enumTexto(tipoComissao.value())))
        .field("comissaoTotal", comissaoTotal.value())
        .field("qtdVendasTotal", qtdVendasTotal.value())
        .field("gerandoRelatorio", gerandoRelatorio.value())
        .text();
}

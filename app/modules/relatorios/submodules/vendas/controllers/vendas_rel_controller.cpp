/*
 * Queries sales by a set of filters and turns the result into totals and a printable report.
 * filtrar() translates the screen's filter into the service's query and, on success, stores the
 * rows along with the filter that gave them. The count and the sum follow the rows, and the report
 * describes the stored filter, so edits made on screen afterwards do not change its heading.
 */
#include "app/modules/relatorios/submodules/vendas/controllers/vendas_rel_controller.h"
#include "platform/observable/observable.h"

#include "app/app_controller.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/controllers/pdv_listagem_controller.h"
#include "app/modules/pdv/submodules/fechamento_caixa/controllers/conferencia_fechamento_caixa_controller.h"
#include "app/shared/extensions/date_extensions.h"

VendasRelController::VendasRelController(std::shared_ptr<IVendaService> vendaService, Servicos servicos,
                                         std::shared_ptr<AppController> app)
    : RelatorioController(std::move(servicos)), service_(std::move(vendaService)), app_(std::move(app)) {
    // A sale without a net total counts as 0 in the sum but still counts in qtdVendas: 50, none
    // and 20 give 70 over 3 sales.
    observable::bind(valorTotalVendas, [this] {
        double total = 0;
        for (const auto &v : vendas.value()) total += v.valorTotalLiquido.value_or(0);
        return total;
    });
    observable::bind(qtdVendas, [this] { return int(vendas.value().size()); });
}

// Maps the screen's choice to the stored sale type; `caixa` stands for `negociacao`. `qualquer`
// gives nullopt, so the query names no type. There is no default label, which lets compilers that
// check enum switches warn when a value is added.
std::optional<EnumTipoVenda> VendasRelController::tipoVenda(EnumTipoVendaFiltro filtro) {
    switch (filtro) {
    case EnumTipoVendaFiltro::caixa: return EnumTipoVenda::negociacao;
    case EnumTipoVendaFiltro::delivery: return EnumTipoVenda::delivery;
    case EnumTipoVendaFiltro::atendimento: return EnumTipoVenda::atendimento;
    case EnumTipoVendaFiltro::qualquer: break;
    }
    return std::nullopt;
}

// Objects chosen on screen are reduced to their ids for the query, while the full filter is kept
// for the report, which needs their names. A choice that was not made leaves its query field at
// the default.
void VendasRelController::filtrar(const FiltroVendasRel &filtro, Concluido concluido) {
    FiltroVendasSimple q;
    q.inicio = filtro.inicio;
    q.fim = filtro.fim;
    if (filtro.cliente) q.idCliente = filtro.cliente->fields.id;
    q.situacao = filtro.situacao;
    if (filtro.dispositivo) q.idDispositivo = filtro.dispositivo->idDispositivo;
    if (filtro.usuario) q.idOperador = filtro.usuario->fields.id;
    // Set for each query, whatever the user chose; no filter on screen controls it.
    q.somenteNegociacaoQueContemItens = true;
    q.tipoVendaFiltro = tipoVenda(filtro.tipoVendaFiltro);
    auto service = service_;
    // The closure works on copies of the service pointer and the query, so it does not touch the
    // controller's state.
    consultar<std::vector<VendaSimpleDto>>(
        [service, q] { return service->getVendasSimple(q); },
        [this, filtro](std::vector<VendaSimpleDto> linhas) {
            // Stored before the rows are assigned, because that assignment notifies observers,
            // which may ask for filtros() straight away.
            filtroAplicado_ = filtro;
            vendas = std::move(linhas);
        },
        std::move(concluido));
}

// Empty until a query has succeeded. After that, situation and sale type are always listed, even
// for `qualquer`, while period, client, user and device appear only when chosen; client and device
// also need a name.
std::vector<ReportFilter> VendasRelController::filtros() const {
    std::vector<ReportFilter> lista;
    if (!filtroAplicado_) return lista;
    const FiltroVendasRel &f = *filtroAplicado_;
    if (auto p = filtroPeriodo(f.inicio, f.fim)) lista.push_back(*p);
    if (f.cliente && f.cliente->nome) lista.push_back({QStringLiteral("Cliente: "), *f.cliente->nome});
    if (f.usuario) lista.push_back({QStringLiteral("Usuário: "), f.usuario->nome});
    if (f.dispositivo && f.dispositivo->nome) lista.push_back({QStringLiteral("Dispositivo: "), *f.dispositivo->nome});
    lista.push_back({QStringLiteral("Situação da venda: "), PdvListagemController::descricaoSituacao(f.situacao)});
    lista.push_back({QStringLiteral("Tipo de venda: "), enumDescricao(f.tipoVendaFiltro)});
    return lista;
}

// Reports the rows held without querying again. The sale count takes the place of a total in the
// first column, and only the last column is summed.
Report VendasRelController::gerarReport() {
    Report r = novoReport(QStringLiteral("Vendas"), QStringLiteral("Não foi possível carregar os dados da empresa."));
    const auto &lista = vendas.value();
    r.filters = filtros();
    r.columns = {
        {QStringLiteral("Venda"), 3, ReportAlignment::centerLeft,
         {.customTotalizador = QStringLiteral("Qtd. de vendas: ") + QString::number(lista.size())}},
        {QStringLiteral("Data"), 3, ReportAlignment::center},
        {QStringLiteral("Cliente"), 6, ReportAlignment::centerLeft},
        {QStringLiteral("Total R$"), 3, ReportAlignment::centerRight,
         {.totalizar = true, .typeFormat = TypeFormat::moneyWithoutSymbol}},
    };
    // One value per column, in column order. Missing dates and client names become empty text and
    // a missing net total becomes 0, which agrees with valorTotalVendas.
    r.setRows(lista, [](const VendaSimpleDto &v) {
        return std::vector<QVariant>{
            PdvListagemController::codigoRelatorio(v),
            v.base.dataHoraCriado ? ext::formatted(*v.base.dataHoraCriado) : QString(),
            v.nomeCliente.value_or(QString()),
            v.valorTotalLiquido.value_or(0),
        };
    });
    return r;
}

// Gives the number of sales instead of the sales themselves, which keeps the text short for large
// results.
QString VendasRelController::toString() const {
    return observable::Describe("VendasRelController")
        .field("loading", loading.value())
        .field("gerandoRelatorio", gerandoRelatorio.value())
        .field("filtrado", filtrado.value())
        .field("vendas", int(vendas.value().size()))
        .field("valorTotalVendas", valorTotalVendas.value())
        .field("qtdVendas", qtdVendas.value())
        .text();
}

/*
 * Runs the filtered sales query, holds its answer together with the filters asked for, and builds
 * the report from both. filtrar() records the filters and starts the query; when the answer
 * arrives it replaces vendas, from which the total is derived. The export methods have
 * gerarReport() read this held state instead of querying again, and pass the result to the
 * exporter.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/controllers/pdv_listagem_controller.h"
#include "platform/observable/observable.h"

#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/controllers/linha_pagamento.h"
#include "app/modules/pdv/submodules/fechamento_caixa/controllers/conferencia_fechamento_caixa_controller.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/reports/exportando.h"

namespace {
const QString kNegociacoes = QStringLiteral("Negociações");
}

PdvListagemController::PdvListagemController(Dependencias dependencias) : d_(std::move(dependencias)) {
    // The total is derived from vendas, so nothing here assigns it by hand. A sale without a value
    // adds 0: 10, none and 5 give 15.
    observable::bind(valorTotalNegociacoes, [this] {
        double total = 0;
        for (const auto &v : vendas.value()) total += v.valorTotal.value_or(0);
        return total;
    });
}

QString PdvListagemController::descricaoSituacao(EnumVendaSituacao situacao) {
    switch (situacao) {
    case EnumVendaSituacao::ativa: return QStringLiteral("Ativa");
    case EnumVendaSituacao::cancelada: return QStringLiteral("Cancelada");
    case EnumVendaSituacao::desvinculada: return QStringLiteral("NFC-e não vinculada");
    // This case leaves the switch for the shared return below, which also serves a value outside
    // the enum. Without a default label the compiler can still warn about an enumerator that has
    // no case.
    case EnumVendaSituacao::qualquer: break;
    }
    return QStringLiteral("Qualquer");
}

void PdvListagemController::filtrar(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                    const std::optional<ClienteDto> &cliente, const std::optional<OperadorDto> &operador,
                                    EnumVendaSituacao situacao, const std::optional<DispositivoClienteDto> &dispositivo,
                                    const std::optional<QString> &identificador, Concluido concluido) {
    // Raised before the query starts; both the answer and the failure callback lower it again.
    filtrando = true;
    dataHoraInicialFiltrada = inicio;
    dataHoraFinalFiltrada = fim;
    clienteFiltrado = cliente;
    operadorFiltrado = operador;
    dispositivoFiltrado = dispositivo;
    // The text is kept rather than the enum value because filtros() prints it. Since qualquer also
    // has a text, the report has a situation line once a query has been asked.
    situacaoFiltrada = descricaoSituacao(situacao);
    // The query needs only ids, so the records are reduced to them here; a filter not chosen stays
    // nullopt.
    const std::optional<QString> idCliente = cliente ? cliente->fields.id : std::nullopt;
    const std::optional<QString> idDispositivo =
        dispositivo ? std::optional<QString>(dispositivo->idDispositivo) : std::nullopt;
    const std::optional<QString> idOperador = operador ? operador->fields.id : std::nullopt;
    // The query captures copies and a shared pointer to the service, not the controller, because
    // it runs off the UI thread while the members may change.
    consulta_.rodar(
        [servico = d_.vendaService, inicio, fim, idCliente, situacao, idDispositivo, idOperador, identificador] {
            return servico->getVendasSimple(std::nullopt, inicio, fim, idCliente, situacao, idDispositivo, idOperador,
                                            identificador);
        },
        [this](std::vector<VendaSimpleDto> lista) {
            // The list is replaced before the flag falls, so an observer of filtrando already
            // finds the new sales.
            vendas = std::move(lista);
            filtrando = false;
        },
        [this] { filtrando = false; }, std::move(concluido));
}

std::vector<ReportFilter> PdvListagemController::filtros() const {
    std::vector<ReportFilter> lista;
    if (auto p = filtroPeriodo(dataHoraInicialFiltrada, dataHoraFinalFiltrada)) lista.push_back(*p);
    // A client whose name is missing or blank gets no line.
    if (clienteFiltrado && !clienteFiltrado->nome.value_or(QString()).trimmed().isEmpty())
        lista.push_back({QStringLiteral("Cliente: "), *clienteFiltrado->nome});
    if (operadorFiltrado) lista.push_back({QStringLiteral("Usuário: "), operadorFiltrado->nome});
    if (dispositivoFiltrado) lista.push_back({QStringLiteral("Dispositivo: "), dispositivoFiltrado->nome.value_or(QString())});
    // The text is empty until filtrar() has run for the first time.
    if (!situacaoFiltrada.trimmed().isEmpty()) lista.push_back({QStringLiteral("Situação da venda: "), situacaoFiltrada});
    return lista;
}

// A sale displayed as 12 that is a cancelled delivery reads "12 (delivery) Canc.".
QString PdvListagemController::codigoRelatorio(const VendaSimpleDto &v) {
    QString codigo = v.codigoVendaDisplay();
    if (v.tipoVenda == EnumTipoVenda::delivery) codigo += QStringLiteral(" (delivery)");
    else if (v.tipoVenda == EnumTipoVenda::atendimento) codigo += QStringLiteral(" ") + v.tipoVendaDisplay();
    // A deletion date or a cancellation by the user is enough for the mark.
    if (v.base.dataHoraDeletado || v.canceladaPeloUsuario) codigo += QStringLiteral(" Canc.");
    return codigo;
}

Report PdvListagemController::gerarReport() const {
    // Without a dadosEmpresa function the app dependency is dereferenced, so it must then be set.
    const auto empresa = d_.dadosEmpresa ? d_.dadosEmpresa() : d_.app->config.dadosEmpresa();
    const auto config = d_.configComprovantesService->getConfig();
    const auto &lista = vendas.value();
    Report r;
    r.title = kNegociacoes;
    r.subtitle = empresa ? empresa->nome.value_or(QString()) : QString();
    if (empresa) r.logo = empresa->logoEmpresa;
    r.showLogo = config.habilitadoLogoEmpresa;
    r.filters = filtros();
    // Columns and row values are matched by position: the five columns here and the five values
    // returned for each sale below must change together.
    r.columns = {
        {QStringLiteral("Negociação"), 3, ReportAlignment::centerLeft,
         {.customTotalizador = QStringLiteral("Qtd. de ") + kNegociacoes.toLower() + QStringLiteral(": ") +
                               QString::number(lista.size())}},
        {QStringLiteral("Data"), 3, ReportAlignment::center},
        {QStringLiteral("Cliente"), 6, ReportAlignment::centerLeft},
        {QStringLiteral("Pagamento"), 4, ReportAlignment::centerLeft,
         // The cell holds the text and its sum; the column shows the text.
         {.getRowValue = [](const QVariant &v) { return QVariant(v.toList().value(0)); }}},
        {QStringLiteral("Total R$"), 3, ReportAlignment::centerRight,
         {.totalizar = true, .typeFormat = TypeFormat::moneyWithoutSymbol}},
    };
    // The payment cell is a list of two items, the text with one group per line and the sum; the
    // column's getRowValue picks item 0. A sale without a creation date leaves its date cell null.
    r.setRows(lista, [](const VendaSimpleDto &v) {
        const auto linha = LinhaPagamento::of(v);
        return std::vector<QVariant>{
            codigoRelatorio(v),
            v.base.dataHoraCriado ? QVariant(ext::formatted(*v.base.dataHoraCriado)) : QVariant(),
            v.nomeCliente.value_or(QString()),
            QVariantList{linha.texto(QStringLiteral("\r\n")), linha.total},
            v.valorTotal.value_or(0),
        };
    });
    return r;
}

void PdvListagemController::exportarParaPdf() {
    // The report is built inside the callback, so gerandoRelatorio covers the building as well as
    // the export.
    exportando(gerandoRelatorio, [this] { d_.exportador->exportarParaPdf(gerarReport()); });
}

void PdvListagemController::exportarParaCsv(QWidget *ctx) {
    exportando(gerandoRelatorio, [this, ctx] { d_.exportador->exportarParaCsv(ctx, gerarReport()); });
}

QString PdvListagemController::toString() const {
    // The first arg() fills %1 and %2 in one pass; the next two calls then fill the lowest places
    // left, %3 and %4.
    return QStringLiteral("PdvListagemController{filtrando: %1, gerandoRelatorio: %2, vendas: %3, valorTotalNegociacoes: %4}")
        .arg(filtrando.value() ? QStringLiteral("true") : QStringLiteral("false"),
             gerandoRelatorio.value() ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(vendas.value().size())
        .arg(valorTotalNegociacoes.value());
}

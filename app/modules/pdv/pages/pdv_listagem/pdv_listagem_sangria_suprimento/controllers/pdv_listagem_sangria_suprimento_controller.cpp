/*
 * Runs the filtered listing of cash withdrawals (sangrias) and supplies (suprimentos), and derives
 * the totals, the report and the cancellation checks from it. A filtering clears the observable
 * lists, keeps the criteria in plain members and hands the reads to consulta_, whose success
 * callback fills the lists again. Totals and report rows come from those lists without a new read
 * of the movements, so they reflect the last filtering that answered. Cancelling is split in two:
 * validarExclusao throws when it is not allowed, and excluir deletes without checking, so the
 * validation has to come first.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/controllers/pdv_listagem_sangria_suprimento_controller.h"

#include "app/modules/pdv/submodules/fechamento_caixa/controllers/conferencia_fechamento_caixa_controller.h"
#include "app/modules/pdv/submodules/fechamento_caixa/repositories/fechamento_caixa_repository_local.h"
#include "app/shared/comprovante/abrir_gaveta.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/reports/exportando.h"
#include "platform/observable/observable.h"

#include <algorithm>

PdvListagemSangriaSuprimentoController::PdvListagemSangriaSuprimentoController(Dependencias dependencias)
    : d_(std::move(dependencias)) {}

void PdvListagemSangriaSuprimentoController::filtrar(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                                     const std::optional<OperadorDto> &operador,
                                                     EnumStatusOperacoesFiltradas status, EnumTipoOperacoesFiltradas tipo,
                                                     const std::optional<DispositivoClienteDto> &dispositivo,
                                                     Concluido concluido) {
    {
        // The batch ends with this block, so observers see the emptied lists and the raised flag
        // as one change, before the query starts.
        observable::Action batch;
        sangrias = std::vector<SangriaDto>{};
        suprimentos = std::vector<SuprimentoDto>{};
        operacoes = std::vector<OperacaoSangriaSuprimento>{};
        filtrando = true;
    }
    // The criteria are stored at once, not when the reads answer, so after a failed read filtros()
    // still describes the filtering that was asked for. filtroAtual, which selects the total,
    // changes only on success.
    dispositivoFiltrado = dispositivo;
    tipoOperacaoFiltrado = tipo;
    dataHoraInicialFiltrada = inicio;
    dataHoraFinalFiltrada = fim;
    situacaoFiltrada = descricao(status);
    operadorFiltrado = operador;
    // The operator's id is itself optional, so no operator and an operator without an id both
    // reach the services as nullopt.
    const std::optional<QString> idOperador = operador ? operador->fields.id : std::nullopt;
    const std::optional<QString> idDispositivo = dispositivo ? std::optional<QString>(dispositivo->idDispositivo) : std::nullopt;
    struct Lidas {
        std::vector<SangriaDto> sangrias;
        std::vector<SuprimentoDto> suprimentos;
    };
    // The reading lambda captures the service pointers and the criteria by value and not `this`,
    // because it runs off the UI thread and must not touch the controller's properties.
    consulta_.rodar(
        [sangriaService = d_.sangriaService, suprimentoService = d_.suprimentoService, inicio, fim, idDispositivo, idOperador,
         status, tipo] {
            Lidas lidas;
            // Each test excludes the opposite type, so `qualquer` passes both and reads both
            // lists, while `sangrias` skips the supplies and leaves that list empty.
            if (tipo != EnumTipoOperacoesFiltradas::suprimentos)
                lidas.sangrias = sangriaService->getSangriasByDate(inicio, fim, idDispositivo, idOperador, status);
            if (tipo != EnumTipoOperacoesFiltradas::sangrias)
                lidas.suprimentos = suprimentoService->getSuprimentosByDate(inicio, fim, idDispositivo, idOperador, status);
            return lidas;
        },
        [this, tipo](Lidas lidas) {
            // The merged list copies from `lidas`, so it has to be built before the two vectors
            // are moved into their properties below.
            std::vector<OperacaoSangriaSuprimento> lista(lidas.sangrias.begin(), lidas.sangrias.end());
            lista.insert(lista.end(), lidas.suprimentos.begin(), lidas.suprimentos.end());
            // Newest first. The stable sort keeps withdrawals ahead of supplies created at the
            // same instant, and a movement without a creation date is compared as a null
            // QDateTime.
            std::stable_sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) {
                return movimento(a).fields.dataHoraCriado.value_or(QDateTime()) > movimento(b).fields.dataHoraCriado.value_or(QDateTime());
            });
            sangrias = std::move(lidas.sangrias);
            suprimentos = std::move(lidas.suprimentos);
            filtroAtual = tipo;
            operacoes = std::move(lista);
            filtrando = false;
        },
        [this] { filtrando = false; }, std::move(concluido));
}

// Adds up whatever the last filtering returned, without looking at deletion marks; an empty list
// gives 0.
double PdvListagemSangriaSuprimentoController::valorTotalSangrias() const {
    double total = 0;
    for (const auto &s : sangrias.value()) total += s.valor;
    return total;
}

double PdvListagemSangriaSuprimentoController::valorTotalSuprimentos() const {
    double total = 0;
    for (const auto &s : suprimentos.value()) total += s.valor;
    return total;
}

// Under `qualquer` the two sums are added, not netted: withdrawals of 100 and supplies of 30 give
// 130.
double PdvListagemSangriaSuprimentoController::valorTotalOperacoes() const {
    switch (filtroAtual.value()) {
    case EnumTipoOperacoesFiltradas::sangrias: return valorTotalSangrias();
    case EnumTipoOperacoesFiltradas::suprimentos: return valorTotalSuprimentos();
    case EnumTipoOperacoesFiltradas::qualquer: break;
    }
    return valorTotalSangrias() + valorTotalSuprimentos();
}

// Criteria that were not set are left out of the report header. The situation text is empty until
// the first filtering, hence its blank check.
std::vector<ReportFilter> PdvListagemSangriaSuprimentoController::filtros() const {
    std::vector<ReportFilter> lista;
    if (auto p = filtroPeriodo(dataHoraInicialFiltrada, dataHoraFinalFiltrada)) lista.push_back(*p);
    if (operadorFiltrado) lista.push_back({QStringLiteral("Usuário: "), operadorFiltrado->nome});
    if (dispositivoFiltrado) lista.push_back({QStringLiteral("Dispositivo: "), dispositivoFiltrado->nome.value_or(QString())});
    if (!situacaoFiltrada.trimmed().isEmpty()) lista.push_back({QStringLiteral("Situação das operações: "), situacaoFiltrada});
    return lista;
}

// The company record may be missing; the report then has an empty subtitle and no logo image.
Report PdvListagemSangriaSuprimentoController::gerarReport() const {
    const auto empresa = d_.dadosEmpresaService->getFirst();
    const auto config = getConfigComprovantes();
    Report r;
    r.title = descricao(tipoOperacaoFiltrado);
    r.subtitle = empresa ? empresa->nome.value_or(QString()) : QString();
    if (empresa) r.logo = empresa->logoEmpresa;
    r.showLogo = config.habilitadoLogoEmpresa;
    r.filters = filtros();
    const auto &lista = operacoes.value();
    r.columns = {
        {QStringLiteral("Data"), 1, ReportAlignment::center,
         {.customTotalizador = QStringLiteral("Qtd.: ") + QString::number(lista.size())}},
        {QStringLiteral("Operação"), 4, ReportAlignment::centerLeft},
        {QStringLiteral("Total R$"), 1, ReportAlignment::centerRight,
         {.totalizar = true, .typeFormat = TypeFormat::moneyWithoutSymbol}},
    };
    // Cells follow the order of the columns above: date, description, value. A cancelled
    // withdrawal with the reason "Erro" reads "Sangria (cancelada)", then "Motivo: Erro" on a new
    // line.
    for (const auto &op : lista) {
        const auto &m = movimento(op);
        QString texto = isSangria(op) ? QStringLiteral("Sangria ") : QStringLiteral("Suprimento ");
        if (m.fields.isDeleted()) texto += isSangria(op) ? QStringLiteral("(cancelada)") : QStringLiteral("(cancelado)");
        // Trimming serves only the blank test; the text is appended as stored. A non-blank result
        // also proves the optional has a value, which makes the dereference valid.
        if (!m.motivoExclusao.value_or(QString()).trimmed().isEmpty()) texto += QStringLiteral("\nMotivo: ") + *m.motivoExclusao;
        if (!m.observacao.value_or(QString()).trimmed().isEmpty()) texto += QStringLiteral("\nObservação: ") + *m.observacao;
        r.rows.push_back({m.fields.dataHoraCriado ? ext::formatted(*m.fields.dataHoraCriado) : QString(), texto, m.valor});
    }
    return r;
}

// The report is built inside the callback, so gathering its data is part of the work run under
// exportando and not done beforehand.
void PdvListagemSangriaSuprimentoController::exportarParaCsv(QWidget *ctx) {
    exportando(gerandoRelatorio, [&] { d_.exportador->exportarParaCsv(ctx, gerarReport()); });
}

void PdvListagemSangriaSuprimentoController::exportarParaPdf() {
    exportando(gerandoRelatorio, [&] { d_.exportador->exportarParaPdf(gerarReport()); });
}

// Checks run from device to till to amount, and the first that fails gives the user's message.
// Returning normally means the cancellation may go on.
void PdvListagemSangriaSuprimentoController::validarExclusao(const OperacaoSangriaSuprimento &op) const {
    const auto &m = movimento(op);
    const QString tipo = isSangria(op) ? QStringLiteral("uma sangria") : QStringLiteral("um suprimento");
    const QString este = FechamentoCaixaRepositoryLocal::idDispositivoAtual();
    if (m.idDispositivo != este)
        throw AppException(QStringLiteral("Não é possível excluir ") + tipo + QStringLiteral(" de outro dispositivo."));
    const auto caixa = d_.fechamentoCaixaService->getCurrent(este);
    if (!caixa) throw AppException(QStringLiteral("Não foi encontrado um fechamento de caixa atual para este dispositivo."));
    // The comparison is strict: with the till opened at 08:00, a movement of 07:50 is refused and
    // one of exactly 08:00 passes. If either date is missing, only dataFechamento decides.
    const bool antes = caixa->dataAbertura && m.fields.dataHoraCriado && *caixa->dataAbertura > *m.fields.dataHoraCriado;
    if (antes || caixa->dataFechamento)
        throw AppException(QStringLiteral("Não é possível excluir ") + tipo + QStringLiteral(" de um caixa já fechado"));
    // Cancelling a withdrawal puts money back in the till, so the balance check below concerns
    // supplies only.
    if (isSangria(op)) return;
    // With 80 in the till, cancelling a supply of 100 is refused; with exactly 100 it is accepted
    // and leaves zero.
    if (caixa->valorTotal() < m.valor)
        throw AppException(QStringLiteral("Não é possível excluir este suprimento pois o valor do caixa ficará negativo.\n"
                                          "Valor do suprimento: ") +
                           ext::money(m.valor) + QStringLiteral("\nValor em caixa: ") + ext::money(caixa->valorTotal()));
}

// The variant's type picks the service. The listed movements are not updated here, so showing the
// result takes another filtering.
void PdvListagemSangriaSuprimentoController::excluir(const OperacaoSangriaSuprimento &op) {
    if (const auto *s = std::get_if<SangriaDto>(&op))
        d_.sangriaService->deleteRecord(*s);
    else if (const auto *s = std::get_if<SuprimentoDto>(&op))
        d_.suprimentoService->deleteRecord(*s);
}

// A missing printer configuration and an unset flag both count as disabled.
bool PdvListagemSangriaSuprimentoController::verificaImpressoraHabilitada() const {
    const auto impressora = d_.impressoraConfigService->getFirst();
    return impressora && impressora->impressoraHabilitada.value_or(false);
}

ConfigComprovantesDto PdvListagemSangriaSuprimentoController::getConfigComprovantes() const {
    return d_.configComprovantesService->getConfig();
}

// The leading `::` in the body selects the free function; without it the name would resolve to
// this member, which takes no arguments. The raw pointers leave ownership with d_.
void PdvListagemSangriaSuprimentoController::abrirGavetaSemExibirErro() {
    ::abrirGavetaSemExibirErro(d_.impressoraConfigService.get(), d_.comprovanteService.get());
}

void PdvListagemSangriaSuprimentoController::imprimirCancelamentoSangriaSuprimento(double valor, const std::optional<QString> &motivo,
                                                                                    const ConfigComprovantesDto &config) {
    // The caller supplies the configuration, which decides both whether the receipt is printed and
    // whether it carries the logo.
    if (config.habilitadoCancelamento)
        d_.comprovanteService->imprimirCancelamentoSangriaSuprimento(valor, motivo, config.habilitadoLogoEmpresa);
}

// Placeholders are filled in the order of the arg calls, so a new field needs its number and its
// call in matching positions.
QString PdvListagemSangriaSuprimentoController::toString() const {
    return QStringLiteral("PdvListagemSangriaSuprimentoController(filtrando: %1, gerandoRelatorio: %2, sangrias: %3, "
                          "suprimentos: %4, operacoes: %5, filtroAtual: %6, valorTotalSangrias: %7, "
                          "valorTotalSuprimentos: %8, valorTotalOperacoes: %9)")
        .arg(filtrando.value())
        .arg(gerandoRelatorio.value())
        .arg(sangrias.value().size())
        .arg(suprimentos.value().size())
        .arg(operacoes.value().size())
        .arg(descricao(filtroAtual.value()))
        .arg(valorTotalSangrias())
        .arg(valorTotalSuprimentos())
        .arg(valorTotalOperacoes());
}

/*
 * Narrows a till to the operations of one payment form and turns them into a printed check or a
 * PDF report. setInfo comes first: it stores the till and fills operacoes, which printing and the
 * report both read. Both start with exigirOperacoes, so an empty list ends in an AppException
 * before the till is used. The report also needs the company record, while printing takes just the
 * logo switch from the configuration.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/controllers/conferencia_fechamento_caixa_controller.h"

#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"

#include <algorithm>

ConferenciaFechamentoCaixaController::ConferenciaFechamentoCaixaController(
    std::shared_ptr<IDadosEmpresaService> dadosEmpresaService, std::shared_ptr<IComprovanteService> comprovanteService,
    std::shared_ptr<IConfigComprovantesService> configComprovantesService, std::shared_ptr<IReportExporter> exportador)
    : empresa_(std::move(dadosEmpresaService)), comprovante_(std::move(comprovanteService)),
      config_(std::move(configComprovantesService)), exportador_(std::move(exportador)) {}

// Replaces all earlier state, so the controller can be pointed at another till or payment form. A
// null till is accepted and leaves operacoes empty.
void ConferenciaFechamentoCaixaController::setInfo(FechamentoCaixaStorePtr caixa, EnumFormaPagamento forma, const QString &nome) {
    fechamentoCaixa = std::move(caixa);
    formaPagamento = forma;
    nomeDispositivo = nome;
    operacoes.clear();
    if (fechamentoCaixa)
        for (const auto &op : fechamentoCaixa->operacoes)
            if (op.formaPagamento == forma) operacoes.push_back(op);
    // Oldest first. An operation without a date counts as an invalid QDateTime, which Qt orders
    // before valid ones, so undated operations lead the list; the stable sort keeps the till's
    // order among equal dates.
    std::stable_sort(operacoes.begin(), operacoes.end(), [](const auto &a, const auto &b) {
        return a.dataHoraCriado.value_or(QDateTime()) < b.dataHoraCriado.value_or(QDateTime());
    });
}

// After setInfo, a non-empty list also means that fechamentoCaixa is set, which is what lets the
// callers dereference it.
void ConferenciaFechamentoCaixaController::exigirOperacoes() const {
    if (operacoes.empty())
        throw AppException(QStringLiteral("Não existem operações no período para a forma de pagamento selecionada."));
}

void ConferenciaFechamentoCaixaController::imprimirConferenciaCaixa(QWidget *ctx) {
    exigirOperacoes();
    FechamentoCaixaDto caixa = fechamentoCaixa->toDto();
    // The copy carries just the chosen form's operations; the till itself keeps its full list.
    caixa.operacoes = operacoes;
    LoadingDialog::inProgress<void>(ctx, QStringLiteral("Imprimindo conferência de caixa..."),
                                    [this, caixa, forma = formaPagamento, nome = nomeDispositivo](LoadingDialogController &) {
                                        const auto config = config_->getConfig();
                                        comprovante_->imprimirConferenciaDeCaixa(caixa, forma, nome, config.habilitadoLogoEmpresa);
                                    });
}

// A till still open has no closing date, so its value reads "a partir de" followed by the opening.
std::optional<ReportFilter> filtroPeriodo(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim) {
    const QString rotulo = QStringLiteral("Período: ");
    if (inicio && fim) return ReportFilter{rotulo, ext::formatted(*inicio) + QStringLiteral(" até ") + ext::formatted(*fim)};
    if (fim) return ReportFilter{rotulo, QStringLiteral("até ") + ext::formatted(*fim)};
    if (inicio) return ReportFilter{rotulo, QStringLiteral("a partir de ") + ext::formatted(*inicio)};
    return std::nullopt;
}

Report ConferenciaFechamentoCaixaController::gerarReport() const {
    exigirOperacoes();
    const auto empresa = empresa_->getFirst();
    if (!empresa) throw AppException(QStringLiteral("Não foi possível carregar os dados da empresa."));
    const auto config = config_->getConfig();
    Report r;
    r.title = QStringLiteral("Conferência de Caixa");
    r.subtitle = empresa->nome.value_or(QString());
    r.logo = empresa->logoEmpresa;
    r.showLogo = config.habilitadoLogoEmpresa;
    if (auto p = filtroPeriodo(fechamentoCaixa->dataAbertura.value(), fechamentoCaixa->dataFechamento.value())) r.filters.push_back(*p);
    r.filters.push_back({QStringLiteral("Forma de Pagamento: "), enumDescricao(formaPagamento)});
    if (!nomeDispositivo.isEmpty()) r.filters.push_back({QStringLiteral("Dispositivo: "), nomeDispositivo});
    // The rows below must give their cells in this order: date, description, value. The operation
    // count goes in as ready text, while the value column is marked to be totalled.
    r.columns = {
        {QStringLiteral("Data"), 3, ReportAlignment::center},
        {QStringLiteral("Descrição da operação"), 6, ReportAlignment::centerLeft,
         {.customTotalizador = QStringLiteral("Qtd. de operações no período: ") + QString::number(operacoes.size())}},
        {QStringLiteral("Total R$"), 3, ReportAlignment::centerRight,
         {.totalizar = true, .typeFormat = TypeFormat::moneyWithoutSymbol}},
    };
    for (const auto &op : operacoes) {
        QString descricao = op.getDescricao();
        // The type is optional, so a credit card operation without one keeps its plain
        // description.
        if (op.formaPagamento == EnumFormaPagamento::cartaoCredito && op.tipoCartaoCredito)
            descricao += QStringLiteral("  ") + enumDescricao(*op.tipoCartaoCredito) + QStringLiteral(" ") + op.getParcelasToDisplay();
        r.rows.push_back({op.dataHoraCriado ? ext::formatted(*op.dataHoraCriado) : QString(), descricao, op.valor});
    }
    return r;
}

void ConferenciaFechamentoCaixaController::compartilharFechamentoCaixa() { exportador_->exportarParaPdf(gerarReport()); }

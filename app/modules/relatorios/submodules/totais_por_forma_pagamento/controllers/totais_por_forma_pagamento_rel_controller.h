#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/submodules/totais_por_forma_pagamento/services/totais_por_forma_pagamento_rel_service.h"

#include <QFileInfo>

// The period and device a query of the totals ran with.
struct PeriodoTotaisPorFormaPagamento {
    std::optional<QDateTime> inicio, fim;
    std::optional<QString> dispositivo;  // the device's name
};

// "Totais por forma de pagamento": the eight payment forms of a period with
// their operations, and the one-page receipt of them.
class TotaisPorFormaPagamentoRelController : public RelatorioController {
    Q_OBJECT
public:
    using Empresa = std::function<std::optional<DadosEmpresaDto>()>;
    // Hands a generated PDF to the user (the share dialog by default).
    using Entregar = std::function<void(const QFileInfo &, const QString &)>;

    TotaisPorFormaPagamentoRelController(std::shared_ptr<ITotaisPorFormaPagamentoRelService> service, Empresa empresa,
                                         Entregar entregar = {});

    QProperty<bool> &loading = consultando;
    QProperty<bool> &filtrado = consultado;
    QProperty<bool> &loadingReport = gerandoRelatorio;
    QProperty<std::vector<TotalPorFormaPagamentoRelDto>> totaisPorFormaPagamento;
    QProperty<double> valorTotal;

    // The period and device of the rows held; absent before the first query that succeeded.
    const std::optional<PeriodoTotaisPorFormaPagamento> &periodo() const { return periodo_; }
    void filtrar(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                 const std::optional<DispositivoClienteDto> &dispositivo, Concluido concluido = {});
    // The receipt of the rows held.
    void exportarReceiptPdf();
    Report gerarReport() override { return {}; }
    QString toString() const;

private:
    std::shared_ptr<ITotaisPorFormaPagamentoRelService> service_;
    Empresa empresa_;
    Entregar entregar_;
    std::optional<PeriodoTotaisPorFormaPagamento> periodo_;
};

// "Operações por forma de pagamento": one row's operations, as the page was
// opened with them.
class OperacoesPorFormaPagamentoRelController : public RelatorioController {
    Q_OBJECT
public:
    explicit OperacoesPorFormaPagamentoRelController(Servicos servicos) : RelatorioController(std::move(servicos)) {}

    // Once per controller; a second call fails.
    void init(TotalPorFormaPagamentoRelDto total, PeriodoTotaisPorFormaPagamento periodo);
    const std::optional<TotalPorFormaPagamentoRelDto> &totalPorFormaPagamento() const { return total_; }
    const PeriodoTotaisPorFormaPagamento &periodo() const { return periodo_; }
    std::vector<ReportFilter> filtros() const;
    Report gerarReport() override;

private:
    std::optional<TotalPorFormaPagamentoRelDto> total_;
    PeriodoTotaisPorFormaPagamento periodo_;
};

Q_DECLARE_METATYPE(TotalPorFormaPagamentoRelDto)

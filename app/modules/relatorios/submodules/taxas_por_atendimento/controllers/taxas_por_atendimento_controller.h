#pragma once

#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/submodules/taxas_por_atendimento/services/taxas_por_atendimento_service.h"

struct FiltroTaxasPorAtendimento {
    std::optional<QDateTime> inicio, fim;
    std::optional<TaxaServicoDto> taxaServico;
};

// "Taxas de serviço": the fees the finished table, tab and loose-service
// sales charged, one line per fee on a sale, and their sum.
class TaxasPorAtendimentoController : public RelatorioController {
    Q_OBJECT
public:
    TaxasPorAtendimentoController(std::shared_ptr<ITaxasPorAtendimentoService> service, Servicos servicos);

    QProperty<bool> &loading = consultando;
    QProperty<bool> &filtrado = consultado;
    QProperty<std::vector<TaxasPorAtendimentoDto>> taxasPorAtendimento;
    QProperty<double> valorTotal;

    // Replaces the rows; a failure keeps the rows and the filter lines.
    void filtrar(const FiltroTaxasPorAtendimento &filtro, Concluido concluido = {});
    std::vector<ReportFilter> filtros() const;
    Report gerarReport() override;     // the CSV
    Report gerarReportPdf() override;  // a block per fee
    QString toString() const;

private:
    std::shared_ptr<ITaxasPorAtendimentoService> service_;
    std::optional<FiltroTaxasPorAtendimento> filtroAplicado_;
};

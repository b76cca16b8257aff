#pragma once

#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/stores/fechamento_caixa_store.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/reports/report.h"

#include <memory>

// The operations of one payment kind of a till, for checking, printing and sharing.
class ConferenciaFechamentoCaixaController {
public:
    ConferenciaFechamentoCaixaController(std::shared_ptr<IDadosEmpresaService> dadosEmpresaService,
                                         std::shared_ptr<IComprovanteService> comprovanteService,
                                         std::shared_ptr<IConfigComprovantesService> configComprovantesService,
                                         std::shared_ptr<IReportExporter> exportador);

    std::vector<FechamentoCaixaOperacaoItem> operacoes;
    FechamentoCaixaStorePtr fechamentoCaixa;
    EnumFormaPagamento formaPagamento = EnumFormaPagamento::dinheiro;
    QString nomeDispositivo;

    void setInfo(FechamentoCaixaStorePtr caixa, EnumFormaPagamento forma, const QString &nome);
    // Prints the check behind "Imprimindo conferência de caixa..."; the print runs on a worker.
    void imprimirConferenciaCaixa(QWidget *ctx);
    void compartilharFechamentoCaixa();
    Report gerarReport() const;

private:
    void exigirOperacoes() const;
    std::shared_ptr<IDadosEmpresaService> empresa_;
    std::shared_ptr<IComprovanteService> comprovante_;
    std::shared_ptr<IConfigComprovantesService> config_;
    std::shared_ptr<IReportExporter> exportador_;
};

// "Período: " of a report: both ends, only one, or none (no line).
std::optional<ReportFilter> filtroPeriodo(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim);

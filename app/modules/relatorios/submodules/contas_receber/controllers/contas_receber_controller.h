#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/modules/administrativo/financeiro_config/repositories/financeiro_config_repository_local.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"
#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/submodules/contas_receber/services/i_contas_receber_service.h"

class AppController;

// The filters of one query of the receivables report.
struct FiltroContasReceberRel {
    std::optional<QDateTime> inicio, fim;
    std::optional<ClienteDto> cliente;
    EnumTipoPeriodo tipoPeriodo = EnumTipoPeriodo::emissao;
    ContasReceberSituacao situacao = ContasReceberSituacao::Ativo;
    ContasReceberOrdenacao ordenacao = ContasReceberOrdenacao::Cliente;
    bool ascendente = true;
    std::optional<DispositivoClienteDto> dispositivo;
};

// "Contas a receber": the store-credit instalments with their interest, fine
// and receipt, what is still to be received and what came in.
class ContasReceberController : public RelatorioController {
    Q_OBJECT
public:
    using Linha = std::shared_ptr<RecebimentoPagamentoStore>;
    // The financial settings as stored; none when there are none.
    using Financeiro = std::function<std::optional<FinanceiroConfigDto>()>;

    ContasReceberController(std::shared_ptr<IContasReceberService> service, Financeiro financeiro, Servicos servicos,
                            std::shared_ptr<AppController> app = nullptr);

    QProperty<bool> &filtrando = consultando;
    QProperty<bool> &contasFiltradas = consultado;
    QProperty<std::vector<Linha>> contasReceber;
    QProperty<double> sizeNumCard{0};
    QProperty<double> valorTotalAtivo;
    QProperty<double> valorTotalLiquidado;

    const std::shared_ptr<AppController> &app() const { return app_; }
    void setSizeNumCard(double v) { sizeNumCard = v; }
    // Replaces the rows; a failure (no financial settings among others) keeps
    // the rows and the filter lines held.
    void filtrar(const FiltroContasReceberRel &filtro, Concluido concluido = {});
    std::vector<ReportFilter> filtros() const;
    Report gerarReport() override;     // the CSV: with the customer's column
    Report gerarReportPdf() override;  // landscape, a block per customer
    QString toString() const;

    static std::vector<ReportColumn> columns();
    static ReportRow dataItem(const RecebimentoPagamentoStore &r);
    static void ordenar(std::vector<Linha> &linhas, ContasReceberOrdenacao ordenacao, bool ascendente);

private:
    Report base() const;
    std::shared_ptr<IContasReceberService> service_;
    Financeiro financeiro_;
    std::shared_ptr<AppController> app_;
    std::optional<FiltroContasReceberRel> filtroAplicado_;
};

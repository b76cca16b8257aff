#pragma once

#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/submodules/comissoes/services/comissoes_rel_service.h"

// The filters of one query of the commissions report.
struct FiltroComissoesRel {
    bool ascendente = true;
    std::optional<QDateTime> inicio, fim;
    std::optional<OperadorDto> operador;
    EnumOrdenacaoComissaoRel ordenacao = EnumOrdenacaoComissaoRel::usuario;
    std::optional<TaxaServicoDto> taxaServico;
    EnumTipoComissaoRel tipoComissao = EnumTipoComissaoRel::valorVendido;
};

// "Comissões": per user, the base of the items sold, sales, average ticket,
// percentage and commission, with the totals of all.
class ComissoesRelController : public RelatorioController {
    Q_OBJECT
public:
    ComissoesRelController(std::shared_ptr<IComissoesRelService> service, Servicos servicos);

    QProperty<bool> &loading = consultando;
    QProperty<bool> &filtrado = consultado;
    QProperty<std::vector<ComissaoRelDto>> comissoes;
    QProperty<EnumTipoComissaoRel> tipoComissao{EnumTipoComissaoRel::valorVendido};
    QProperty<double> comissaoTotal;
    QProperty<int> qtdVendasTotal;

    // Replaces the rows; a failure keeps the rows, their kind and the filter lines.
    void filtrar(const FiltroComissoesRel &filtro, Concluido concluido = {});
    std::vector<ReportFilter> filtros() const;
    Report gerarReport() override;
    QString toString() const;

    static void aplicarOrdenacao(std::vector<ComissaoRelDto> &linhas, EnumOrdenacaoComissaoRel ordenacao, bool ascendente);

private:
    std::shared_ptr<IComissoesRelService> service_;
    std::optional<FiltroComissoesRel> filtroAplicado_;
};

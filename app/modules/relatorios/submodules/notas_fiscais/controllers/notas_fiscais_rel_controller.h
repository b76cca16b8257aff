#pragma once

#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/enums/relatorios_enums.h"

class AppController;

// The filters of one query of the fiscal notes report; no situation or model: any.
struct FiltroNotasFiscaisRel {
    std::optional<QDateTime> inicio, fim;
    std::optional<EnumSituacaoNotaFiscal> situacao;
    std::optional<EnumModelo> modelo;
    EnumNotasFiscaisOrdenacao ordenacao = EnumNotasFiscaisOrdenacao::porData;
    bool ascendente = true;
};

// "Notas fiscais de vendas": the notes issued in a period, of a situation and
// model, by date or by series and number, their count and summed value.
class NotasFiscaisRelController : public RelatorioController {
    Q_OBJECT
public:
    NotasFiscaisRelController(std::shared_ptr<INotaFiscalRepositoryLocal> notas, Servicos servicos,
                              std::shared_ptr<AppController> app = nullptr);

    QProperty<bool> &loading = consultando;
    QProperty<bool> &filtrado = consultado;
    QProperty<std::vector<NotaFiscalDto>> notasFiscais;
    QProperty<int> qtdNotasFiscais;
    QProperty<double> valorTotalNotasFiscais;  // whatever their situation

    const std::shared_ptr<AppController> &app() const { return app_; }
    // Replaces the rows; a failure keeps the rows and filters held.
    void filtrar(const FiltroNotasFiscaisRel &filtro, Concluido concluido = {});
    std::vector<NotaFiscalDto> getNotaFiscalPeriodo(const FiltroNotasFiscaisRel &filtro) const;
    std::vector<ReportFilter> filtros() const;
    Report gerarReport() override;
    QString toString() const;

private:
    std::shared_ptr<INotaFiscalRepositoryLocal> notas_;
    std::shared_ptr<AppController> app_;
    std::optional<FiltroNotasFiscaisRel> filtroAplicado_;
};

#pragma once

#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/submodules/evolucao_vendas/services/evolucao_vendas_service.h"

#include <array>

// The filters of one filtering of the sales evolution.
struct FiltroEvolucaoVendas {
    std::optional<QDateTime> inicio, fim;
    int tipoIntervalo = 0;
    int inicioIntervalo = 0, fimIntervalo = 23;
    std::optional<QString> idGrupo, idSubgrupo, idDispositivo, idOperador;
};

// "Evolução de vendas": the same filtered sales summed four ways, one chart
// page each (0 hour, 1 day of the month, 2 day of the week, 3 month). It has
// no export.
class EvolucaoVendasController : public RelatorioController {
    Q_OBJECT
public:
    explicit EvolucaoVendasController(std::shared_ptr<IEvolucaoVendasService> service);

    QProperty<bool> &filtrando = consultando;
    QProperty<bool> &evolucaoDasVendasFiltrada = consultado;
    QProperty<std::vector<EvolucaoVendaDto>> vendasPorHora;
    QProperty<std::vector<EvolucaoVendaDto>> vendasPorDiaMes;
    QProperty<std::vector<EvolucaoVendaDto>> vendasPorDiaSemana;
    QProperty<std::vector<EvolucaoVendaDto>> vendasPorMes;
    QProperty<int> agrupador{0};  // the chart page shown
    QProperty<bool> temItens;
    QProperty<double> valorTotal;  // every counted sale is in one hour: the total of each page
    const QStringList titulo{QStringLiteral("Hora"), QStringLiteral("Dia do mês"), QStringLiteral("Dia da semana"),
                             QStringLiteral("Mês")};

    // The four lists, in page order.
    std::array<std::vector<EvolucaoVendaDto>, 4> vendas() const;
    // The four queries, one after another; a failing one leaves it and the
    // later lists as they were.
    void filtrar(const FiltroEvolucaoVendas &filtro, Concluido concluido = {});
    void setAgrupador(int indice) { agrupador = indice; }
    Report gerarReport() override;
    QString toString() const;

    // A bar's label: "08:00", "7", "Domingo", "Janeiro"; empty for another index.
    static QString getDescricaoAgrupador(int indice, int agrupador);

private:
    QProperty<std::vector<EvolucaoVendaDto>> *lista(int indice);
    std::shared_ptr<IEvolucaoVendasService> service_;
};

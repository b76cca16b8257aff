/*
 * Runs the same filter through the service four times, once per grouping, and publishes the
 * results in four observable lists. The queries collect into a local Evolucoes, and only the
 * second function given to consultar touches the properties. The row test and the overall total
 * are bindings on the hourly list, so they follow it without being set by hand. A grouping's
 * number is at once the query argument, the place in lista and the chart page, and the three must
 * stay in step.
 */
#include "app/modules/relatorios/submodules/evolucao_vendas/controllers/evolucao_vendas_controller.h"
#include "platform/observable/observable.h"

#include "app/shared/exceptions/app_exception.h"

namespace {
// What the worker brings back: the lists it got, in order, and the failure that stopped it.
struct Evolucoes {
    // Its length tells how many queries succeeded before the end or the failure.
    std::vector<std::vector<EvolucaoVendaDto>> listas;
    std::exception_ptr erro;
};
}  // namespace

EvolucaoVendasController::EvolucaoVendasController(std::shared_ptr<IEvolucaoVendasService> service)
    : RelatorioController({}), service_(std::move(service)) {
    observable::bind(temItens, [this] { return !vendasPorHora.value().empty(); });
    observable::bind(valorTotal, [this] {
        double total = 0;
        for (const auto &e : vendasPorHora.value()) total += e.total;
        return total;
    });
}

// Gives nullptr outside 0 to 3. The order of this table must match the grouping numbers passed to
// the service.
QProperty<std::vector<EvolucaoVendaDto>> *EvolucaoVendasController::lista(int indice) {
    QProperty<std::vector<EvolucaoVendaDto>> *listas[] = {&vendasPorHora, &vendasPorDiaMes, &vendasPorDiaSemana, &vendasPorMes};
    return indice >= 0 && indice < 4 ? listas[indice] : nullptr;
}

std::array<std::vector<EvolucaoVendaDto>, 4> EvolucaoVendasController::vendas() const {
    return {vendasPorHora.value(), vendasPorDiaMes.value(), vendasPorDiaSemana.value(), vendasPorMes.value()};
}

void EvolucaoVendasController::filtrar(const FiltroEvolucaoVendas &f, Concluido concluido) {
    // The query function holds its own reference to the service and a copy of the filter, so it
    // needs nothing from the controller.
    auto service = service_;
    consultar<Evolucoes>(
        [service, f] {
            Evolucoes e;
            try {
                for (int agrupamento = 0; agrupamento < 4; ++agrupamento)
                    e.listas.push_back(service->getEvolucaoVendas(f.inicio, f.fim, agrupamento, f.tipoIntervalo,
                                                                  f.inicioIntervalo, f.fimIntervalo, f.idGrupo, f.idSubgrupo,
                                                                  f.idDispositivo, f.idOperador));
            } catch (...) {
                // Kept instead of thrown, because throwing here would lose the lists already
                // fetched.
                e.erro = std::current_exception();
            }
            return e;
        },
        [this](Evolucoes e) {
            // The index stays below 4, as the loop above adds at most four lists, so lista gives
            // no nullptr here.
            for (size_t i = 0; i < e.listas.size(); ++i) *lista(int(i)) = std::move(e.listas[i]);
            // Comes after the storing: if the third query fails, hours and days of the month are
            // already new when the error goes on, while the other two lists keep their values.
            if (e.erro) std::rethrow_exception(e.erro);
        },
        std::move(concluido));
}

Report EvolucaoVendasController::gerarReport() { throw AppException(QStringLiteral("Este relatório não é exportado.")); }

QString EvolucaoVendasController::getDescricaoAgrupador(int indice, int agrupador) {
    static const QStringList semana{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                                    QStringLiteral("Quarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                                    QStringLiteral("Sábado")};
    static const QStringList meses{QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                                   QStringLiteral("Abril"),    QStringLiteral("Maio"),      QStringLiteral("Junho"),
                                   QStringLiteral("Julho"),    QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                                   QStringLiteral("Outubro"),  QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    // Days of the week count from 0 (0 is Domingo) but months from 1, hence the minus one: 1 gives
    // Janeiro. value() answers an out-of-range number, such as month 0, with an empty text instead
    // of failing.
    switch (indice) {
    case 0: return QStringLiteral("%1:00").arg(agrupador, 2, 10, QLatin1Char('0'));
    case 1: return QString::number(agrupador);
    case 2: return semana.value(agrupador);
    case 3: return meses.value(agrupador - 1);
    default: return {};
    }
}

QString EvolucaoVendasController::toString() const {
    return observable::Describe("EvolucaoVendasController")
        .field("filtrando", filtrando.value())
        .field("evolucaoDasVendasFiltrada", evolucaoDasVendasFiltrada.value())
        .field("vendasPorHora", int(vendasPorHora.value().size()))
        .field("vendasPorDiaMes", int(vendasPorDiaMes.value().size()))
        .field("vendasPorDiaSemana", int(vendasPorDiaSemana.value().size()))
        .field("vendasPorMes", int(vendasPorMes.value().size()))
        .field("agrupador", agrupador.value())
        .field("temItens", temItens.value())
        .field("valorTotal", valorTotal.value())
        .text();
}

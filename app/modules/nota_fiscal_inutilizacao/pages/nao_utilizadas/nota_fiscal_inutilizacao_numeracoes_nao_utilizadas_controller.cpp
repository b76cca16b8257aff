/*
 * Finds the invoice numbers that were never used in a series. carregarSeries lists the series that
 * have issued notes of the chosen model, and filtrar then searches the selected one, so the model
 * must be set and the series loaded first. Results, progress flags and the limit notice are
 * published as observable properties.
 */
#include "app/modules/nota_fiscal_inutilizacao/pages/nao_utilizadas/nota_fiscal_inutilizacao_numeracoes_nao_utilizadas_controller.h"

#include "app/modules/nota_fiscal_inutilizacao/exceptions/nenhuma_nota_emitida_exception.h"
#include "platform/observable/observable.h"

#include <QLocale>

namespace {
// Clears the flag however the scope ends.
struct Limpar {
    // A reference to the caller's property, so the guard must not outlive it. Both methods declare
    // the guard before any batch, so the batch is destroyed first and the flag is cleared after
    // it.
    QProperty<bool> &flag;
    ~Limpar() { flag = false; }
};
}  // namespace

void NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController::carregarSeries() {
    loading = true;
    Limpar limpar{loading};
    // Emptied before the service is asked: if the call throws, no series of the previous model
    // stays selectable.
    seriesUtilizadas = std::vector<NotaFiscalSerieDto>{};
    std::vector<NotaFiscalSerieDto> doModelo;
    for (const auto &s : service_->getSeriesComNotasEmitidas())
        if (s.modelo == modelo.value()) doModelo.push_back(s);
    observable::Action batch;
    seriesUtilizadas = std::move(doModelo);
    indexSerieUtilizada = 0;
}

std::optional<NotaFiscalSerieDto> NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController::serieSelecionada() const {
    const auto series = seriesUtilizadas.value();
    const int i = indexSerieUtilizada.value();
    // The index can be stale while the list is empty or has just been replaced, so it is checked
    // against the size instead of trusted.
    if (i < 0 || size_t(i) >= series.size()) return std::nullopt;
    return series[size_t(i)];
}

void NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController::filtrar() {
    filtrando = true;
    Limpar limpar{filtrando};
    int total = 0;
    for (const auto &s : seriesUtilizadas.value()) total += s.quantidade;
    if (total < 1) throw NenhumaNotaEmitidaException();
    const std::optional<NotaFiscalSerieDto> serie = serieSelecionada();
    if (!serie) throw NenhumaNotaEmitidaException();
    // For a series issued from 120 to 150, the search covers 120 to 150 with the option on and 1
    // to 150 with it off.
    const int primeiro = considerarPrimeiraNotaEmitida.value() ? serie->primeiroNumero : 1;
    const NumeracoesNaoUtilizadasDto r = service_->numeracoesNaoUtilizadas(serie->modelo, serie->serie, primeiro, serie->ultimoNumero);
    observable::Action batch;
    numeracoes = r.numeracoes;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Set on each successful search, so a search that wasn't limited removes the notice of an
    // earlier one.
    avisoLimite = r.limitada ? QString::fromUtf8("Busca limitada a %1 numerações por vez: pesquisadas da nº %2 até a nº %3. "
                                                 "A série vai até a nº %4.")
                                   .arg(br.toString(NotaFiscalInutilizacaoService::kMaximoNumeracoesPorBusca))
                                   .arg(primeiro)
                                   .arg(r.ultimaPesquisada)
                                   .arg(serie->ultimoNumero)
                             : QString();
}

QString NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController::toString() const {
    const auto m = modelo.value();
    return observable::Describe("_NotaFiscalInutilizacaoNumeracoesNaoUtilizadasControllerBase")
        .field("modelo", m ? modeloDescricao(*m) : QString())
        .field("seriesUtilizadas", int(seriesUtilizadas.value().size()))
        .field("indexSerieUtilizada", indexSerieUtilizada.value())
        .field("considerarPrimeiraNotaEmitida", considerarPrimeiraNotaEmitida.value())
        .field("loading", loading.value())
        .field("filtrando", filtrando.value())
        .field("numeracoes", int(numeracoes.value().size()))
        .text();
}

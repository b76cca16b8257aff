#include "app/modules/nota_fiscal_pendente/controllers/nota_fiscal_pendente_by_serie_controller.h"
#include "platform/observable/observable.h"

#include "platform/async/async.h"
#include "platform/async/error_zone.h"

NotaFiscalPendenteBySerieController::NotaFiscalPendenteBySerieController(std::shared_ptr<INotaFiscalRepositoryLocal> repository,
                                                                         std::function<QString()> idDispositivo,
                                                                         AbrirNotasPendentes abrir)
    : repository_(std::move(repository)), idDispositivo_(std::move(idDispositivo)), abrir_(std::move(abrir)) {
    observable::bind(nenhumRegistroEncontrado, [this] { return notaFiscalSeries.value().empty(); });
}

void NotaFiscalPendenteBySerieController::carregarSeries(std::function<void()> concluido) {
    isLoading = true;
    auto repository = repository_;
    const QString dispositivo = idDispositivo_ ? idDispositivo_() : QString();
    async::run(
        this, [repository, dispositivo] { return repository->getSeriesComNotasPendentes(dispositivo); },
        [this, concluido](std::vector<NotaFiscalSerieDto> series) {
            notaFiscalSeries = std::move(series);
            isLoading = false;
            if (concluido) concluido();
        },
        async::Options().onError([this, concluido](std::exception_ptr e) {
            isLoading = false;
            ErrorZone::report(e);
            if (concluido) concluido();
        }));
}

void NotaFiscalPendenteBySerieController::tratarSerie(int serie) {
    if (!abrir_) return;
    abrir_(serie, [this] { carregarSeries(); });
}

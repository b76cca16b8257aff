/*
 * Lists this device's series with pending notes beside the numbers the authority already held, and
 * keeps the two in step. A load reads both away from the controller and publishes them in one
 * batch, and the "nothing found" flag is computed from them. Closing a series' page and marking a
 * notice dealt with both lead back to that same load.
 */
#include "app/modules/nota_fiscal_pendente/controllers/nota_fiscal_pendente_by_serie_controller.h"
#include "platform/observable/observable.h"

#include "platform/async/async.h"
#include "platform/async/error_zone.h"

#include <map>

namespace {

struct Lido {
    std::vector<NotaFiscalSerieDto> series;
    std::vector<AvisoNumerosUsados> avisos;
};

// One notice per model and series, and one per note of this file.
std::vector<AvisoNumerosUsados> agrupar(const std::vector<NotaFiscalNumeroUsadoDto> &registros,
                                        const std::function<std::optional<NotaFiscalDto>(const QString &)> &nota) {
    // Both maps are ordered, so the notices come out by model and series first, then by note id,
    // whatever the order of the records. Two records of model 65, series 1, and one carrying a
    // note id give two notices: the first with two records, the second with one.
    std::map<std::pair<int, int>, AvisoNumerosUsados> porSerie;
    std::map<QString, AvisoNumerosUsados> porNota;
    for (const auto &r : registros) {
        if (r.idNotaFiscal) porNota[*r.idNotaFiscal].registros.push_back(r);
        else porSerie[{modeloNumero(r.modelo), r.serie}].registros.push_back(r);
    }
    std::vector<AvisoNumerosUsados> out;
    for (auto &[_, a] : porSerie) out.push_back(std::move(a));
    for (auto &[id, a] : porNota) {
        if (nota) a.nota = nota(id);
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace

NotaFiscalPendenteBySerieController::NotaFiscalPendenteBySerieController(std::shared_ptr<INotaFiscalRepositoryLocal> repository,
                                                                         std::function<QString()> idDispositivo,
                                                                         AbrirNotasPendentes abrir, NumerosUsados numerosUsados)
    : repository_(std::move(repository)), idDispositivo_(std::move(idDispositivo)), abrir_(std::move(abrir)),
      numerosUsados_(std::move(numerosUsados)) {
    // Notices alone are enough for the page to have something to show, even with no series listed.
    observable::bind(nenhumRegistroEncontrado, [this] {
        const bool semSeries = notaFiscalSeries.value().empty();
        const bool semAvisos = avisos.value().empty();
        return semSeries && semAvisos;
    });
}

void NotaFiscalPendenteBySerieController::carregarSeries(std::function<void()> concluido) {
    isLoading = true;
    // The work runs on copies, and the device id is read before it starts, so it never touches the
    // controller's members.
    auto repository = repository_;
    auto numerosUsados = numerosUsados_;
    const QString dispositivo = idDispositivo_ ? idDispositivo_() : QString();
    async::run(
        this,
        [repository, numerosUsados, dispositivo] {
            Lido l;
            // If either read throws, neither result is published.
            l.series = repository->getSeriesComNotasPendentes(dispositivo);
            if (numerosUsados.repository) l.avisos = agrupar(numerosUsados.repository->pendentes(), numerosUsados.nota);
            return l;
        },
        [this, concluido](Lido l) {
            observable::Action batch;
            notaFiscalSeries = std::move(l.series);
            avisos = std::move(l.avisos);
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

void NotaFiscalPendenteBySerieController::marcarResolvido(const AvisoNumerosUsados &aviso,
                                                          std::function<void(std::exception_ptr)> concluido) {
    auto numerosUsados = numerosUsados_.repository;
    if (!numerosUsados) return;
    // A copy, since the notice passed in may sit in `avisos`, which the reload replaces.
    const auto registros = aviso.registros;
    async::run(
        this, [numerosUsados, registros] { numerosUsados->marcarResolvidos(registros); },
        [this, concluido] {
            // The reload is only started here, so `concluido` can run before the notice has left
            // the list.
            carregarSeries();
            if (concluido) concluido(nullptr);
        },
        async::Options().onError([concluido](std::exception_ptr e) {
            if (concluido) concluido(e);
            else ErrorZone::report(e);
        }));
}

// What a discard costs while a wait runs: a long wait (a party order's
// payment, a sync) drops rows by the thousand, each held until the wait ends.
// Ten times the rows must cost about ten times as much (each discard the same
// however much is held; beyond ten, the memory's caches: a scan of what is
// held made it a hundred), and 40 000 rows, each dropped twice, well under a
// tenth of a second (the scan took about a second).
#include "bench/support/razoes.h"
#include "platform/modular/nested_loops.h"

#include <QCoreApplication>
#include <QObject>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using modular::NestedLoops;

namespace {

void descartesNumaEspera(benchmark::State &state, int quantos) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QObject *> linhas;
        linhas.reserve(size_t(quantos));
        for (int i = 0; i < quantos; ++i) linhas.push_back(new QObject);
        {
            // A wait begun after every row came (their birth unknown: as if always there).
            const NestedLoops::Running espera;
            state.ResumeTiming();
            for (QObject *o : linhas) NestedLoops::discard(o, 0);
            // The same rows dropped again, as a list rebuilt twice drops them.
            for (QObject *o : linhas) NestedLoops::discard(o, 0);
            state.PauseTiming();
        }
        // Everything posted goes, or the queue grows by the run's events.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * quantos * 2);
}

void BM_Descartes4000(benchmark::State &state) { descartesNumaEspera(state, 4000); }
void BM_Descartes40000(benchmark::State &state) { descartesNumaEspera(state, 40000); }
BENCHMARK(BM_Descartes4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Descartes40000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool dentro = razoes::rodar({
        {"BM_Descartes40000", "BM_Descartes4000", 25},
        {"BM_Descartes40000", "", 100},
    });
    return dentro ? 0 : 1;
}

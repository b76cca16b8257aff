// What a derived value holds as it changes: an entry's item whose quantity
// text follows its product both directly and through the decimals derived
// from it, changed 100 000 times as a screen changes it (a few changes, then
// the event loop's turn). The memory in use after the 100 000 changes stays
// within 256 KiB of what it was after the first 1 000: a binding lost on each
// change (208 bytes each) would add about 20 MB. Exits non-zero past that.
#include "tests/platform/derivados_em_cadeia.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>

namespace {

size_t emUso() { return mallinfo2().uordblks; }

constexpr int kMudancas = 100000;
constexpr int kPorVolta = 100;  // changes between two turns of the event loop
constexpr size_t kFolga = 256 * 1024;

size_t crescimentoMaior = 0;

void BM_DerivadoMudado100000Vezes(benchmark::State &state) {
    const bool emLote = state.range(0) != 0;
    for (auto _ : state) {
        derivados_em_cadeia::Item item;
        size_t depoisDeMil = 0;
        for (int i = 0; i < kMudancas; ++i) {
            derivados_em_cadeia::mudar(item, i, emLote);
            if ((i + 1) % kPorVolta == 0) QCoreApplication::processEvents();
            if (i + 1 == 1000) depoisDeMil = emUso();
        }
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(item.display.value());
        const size_t fim = emUso();
        const size_t cresceu = fim > depoisDeMil ? fim - depoisDeMil : 0;
        state.counters["bytes_a_mais"] = double(cresceu);
        if (cresceu > crescimentoMaior) crescimentoMaior = cresceu;
    }
    state.SetItemsProcessed(state.iterations() * kMudancas);
}
BENCHMARK(BM_DerivadoMudado100000Vezes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const bool dentro = crescimentoMaior <= kFolga;
    std::printf("\nmemória a mais após %d mudanças: %zu bytes (limite %zu) %s\n", kMudancas, crescimentoMaior, kFolga,
                dentro ? "ok" : "ACIMA");
    return dentro ? 0 : 1;
}

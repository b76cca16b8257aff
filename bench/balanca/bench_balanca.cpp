// One checkout-scale reading against a pty scale, with the real waits
// (400 ms settling, sleep 100 ms). Target: under 700 ms.

#include "libs/pivelle/src/helper/leitura_balanca.h"
#include "tests/support/pty_balanca.h"

#include <benchmark/benchmark.h>

static void BM_LeituraBalanca(benchmark::State &state) {
    PtyBalanca balanca;
    balanca.responder({}, QByteArray("\x02" "00150" "\x03"));
    pivelle::BalancaConfig config;
    config.porta = balanca.porta();
    config.sleep = 100;
    for (auto _ : state) benchmark::DoNotOptimize(pivelle::LeituraBalanca::lerPeso(config));
}
BENCHMARK(BM_LeituraBalanca)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();

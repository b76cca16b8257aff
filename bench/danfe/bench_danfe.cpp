// The NFC-e DANFE of a 50-item note, laid out, serialised and written, as the
// note service makes it after a counter sale. Target: under 150 ms.
#include "tests/danfe/danfe_notes.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_DanfeNfce50Items(benchmark::State &state) {
    const tessaly::Danfe danfe(danfe_notes::nfce(50), danfe_notes::protocolo(), QStringLiteral("IBPT"));
    for (auto _ : state) benchmark::DoNotOptimize(danfe.generate().size());
}
BENCHMARK(BM_DanfeNfce50Items)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("ZANTREL_DATA_DIR", data.path().toUtf8());
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

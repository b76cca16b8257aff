// The non-fiscal PDF receipt of a 50-item sale, laid out, serialised and
// written, as the sale service shares it. Target: under 150 ms.
#include "tests/reports/receipt_samples.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_ReceiptVenda50Items(benchmark::State &state) {
    const ReceiptComprovanteNaoFiscalVenda receipt(receipt_samples::empresa(), receipt_samples::venda(50));
    for (auto _ : state) benchmark::DoNotOptimize(receipt.generate().size());
}
BENCHMARK(BM_ReceiptVenda50Items)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("ZANTREL_DATA_DIR", data.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

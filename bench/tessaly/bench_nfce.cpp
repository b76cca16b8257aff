// Building and writing an NFC-e of 50 items, as the sale service does at the
// counter (the signature is not part of it). Target: under 2 ms.
#include "tests/tessaly/nfe_samples.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace tessaly;

// The samples, the object tree, the XML tree and its bytes are all made anew in each pass, so the
// time also includes building the 50 sample items. The settings call stays outside the loop and is
// not measured.
static void BM_NfceBuildAndWrite50Items(benchmark::State &state) {
    samples::setRespTecSettings();
    for (auto _ : state) {
        EnviNFe envi;
        envi.versao = QStringLiteral("4.00");
        envi.idLote = QStringLiteral("123");
        envi.indSinc = QStringLiteral("1");
        envi.nfe.emplace_back(samples::infNfce(50), samples::supl());
        const QByteArray text = xml::toBytes(envi.build().get());
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_NfceBuildAndWrite50Items)->Unit(benchmark::kMicrosecond);

// The text is written once before the loop, so only parsing the XML and filling the objects from
// it are timed.
static void BM_NfceReadBack50Items(benchmark::State &state) {
    samples::setRespTecSettings();
    EnviNFe envi;
    envi.nfe.emplace_back(samples::infNfce(50), samples::supl());
    const QByteArray text = xml::toBytes(envi.build().get());
    for (auto _ : state) {
        // The document stays in a named local because its root is read on the next line.
        xml::Document doc = xml::parse(text);
        const EnviNFe parsed = EnviNFe::parse(xml::root(doc));
        benchmark::DoNotOptimize(parsed.nfe.size());
    }
}
BENCHMARK(BM_NfceReadBack50Items)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

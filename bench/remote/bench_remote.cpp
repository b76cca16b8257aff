// Costs of the remote-services layer on this machine: one JSON round trip of
// the HTTP client against a local server (request building, curl, mapping),
// and zipping then unpacking a 1 MB file.

#include "app/shared/api/api.h"
#include "app/shared/services/zip_utils.h"
#include "platform/os/paths.h"
#include "tests/api/fake_http_server.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The server listens in this same process and starts before the loop, so only the client's call
// and the server's answer are timed.
static void BM_ApiGetRoundTrip(benchmark::State &state) {
    FakeHttpServer fake;
    fake.Get("/v1/produtos", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(R"({"data":{"id":"1","descricao":"Café","preco":5.5}})", "application/json");
    });
    fake.start();
    Api api;
    api.baseUrl = fake.base();
    // Version 1 and the path "produtos" must add up to the route registered above, /v1/produtos,
    // or the loop would time some other answer.
    api.version = 1;
    api.keyName = "Chave";
    api.keyValue = "k";
    for (auto _ : state) benchmark::DoNotOptimize(api.get("produtos"));
}
BENCHMARK(BM_ApiGetRoundTrip)->Unit(benchmark::kMicrosecond);

static void BM_ZipCreateAndExtract1MB(benchmark::State &state) {
    QTemporaryDir dir;
    os::Paths::setBaseDirForTesting(dir.path());
    QFile f(dir.filePath("dados.bin"));
    f.open(QIODevice::WriteOnly);
    QByteArray block;
    // The bytes run from 0 to 250 and repeat every 251 (i = 9 gives 279 % 251 = 28), so the block
    // compresses well.
    for (int i = 0; i < 1024 * 1024; ++i) block.append(char((i * 31) % 251));
    f.write(block);
    // Closing flushes QFile's buffer; the zip step opens the file by its path and could otherwise
    // miss the tail.
    f.close();
    QTemporaryDir out;
    for (auto _ : state) {
        QFileInfo zip = ZipUtils::create("pacote", {QFileInfo(f.fileName())});
        benchmark::DoNotOptimize(ZipUtils::extractTo(zip, out.path()));
    }
}
BENCHMARK(BM_ZipCreateAndExtract1MB)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// What the change-queue triggers add to a write: 10,000 withdrawals inserted
// in one transaction on a file made by the program's schema, cloud sync off
// (the guard fails) against on with this device's rows (each row queued).
// The target is under 30 µs per row for the queue.
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "platform/os/paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLinhas = 10000;
const QString kDispositivo = QStringLiteral("11111111-1111-1111-1111-111111111111");

void BM_InsertsIntoAQueuedTable(benchmark::State &state) {
    const bool sincronizando = state.range(0) == 1;
    QTemporaryDir dir;
    SQFLiteHelper::closeDb();
    os::Paths::setBaseDirForTesting(dir.path());
    auto db = SQFLiteHelper::getDb();
    db->execute(QStringLiteral("UPDATE base_centralizada SET ativada = ?, carga_inicial = 1, id_dispositivo = ?"),
                {sincronizando ? 1 : 0, kDispositivo});
    const QString agora = dateTimeToIso(QDateTime::currentDateTime());
    int lote = 0;
    for (auto _ : state) {
        ++lote;
        db->transaction([&](Transaction &txn) {
            for (int i = 0; i < kLinhas; ++i)
                txn.execute(QStringLiteral("INSERT INTO sangria (id_sangria, data_hora_criado, id_dispositivo, valor) "
                                           "VALUES (?, ?, ?, ?)"),
                            {QStringLiteral("%1-%2").arg(lote).arg(i), agora, kDispositivo, 1.5});
        });
        state.PauseTiming();
        db->execute(QStringLiteral("DELETE FROM sangria"));
        db->execute(QStringLiteral("DELETE FROM sincronizacao"));
        state.ResumeTiming();
    }
    // Seconds per row ("12.3u" is 12.3 µs); the queue's cost is the difference of the two.
    state.counters["por_linha"] =
        benchmark::Counter(kLinhas, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    SQFLiteHelper::closeDb();
}
BENCHMARK(BM_InsertsIntoAQueuedTable)->ArgName("sincronizacao")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Times saving one error log per pass, inside a temporary base folder that is removed when the
 * benchmark function returns.
 */
#include "app/shared/utils/logger.h"
#include "platform/os/paths.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_LoggerSaveLogFile(benchmark::State &state) {
    QTemporaryDir dir;
    os::Paths::setBaseDirForTesting(dir.path());
    for (auto _ : state) Logger::saveLogFile(QStringLiteral("erro de teste"), QStringLiteral("#0 frame"));
}
BENCHMARK(BM_LoggerSaveLogFile);

BENCHMARK_MAIN();

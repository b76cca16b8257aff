// The approximate taxes of a 50-item note: 50 lookups by NCM over a full
// state table (about 15,000 rows, as a state's published table has). The
// whole note's lookups should stay under 5 ms.
#include "app/modules/administrativo/ncm_config/repositories/ncm_config_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"

#include <QCoreApplication>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLinhas = 15000;

struct Base {
    QTemporaryDir dir;
    Base() {
        // The order matters: the open database is closed and the base directory moved before getDb
        // is called, so the rows go to the temporary directory.
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        // Row i gets the code 10000000 + i * 5000, from 10005000 to 85000000, so each code is
        // distinct and has eight digits. Every tenth row carries the exception '01', the others an
        // empty one.
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO ncm_config (id_ncm_config, data_hora_criado, sigla_estado, codigo_ncm, excecao, "
                           "valor_tributos_nacional_federal, valor_tributos_importados_federal, valor_tributos_estadual, "
                           "valor_tributos_municipal) SELECT 'n' || i, '2026-01-01T00:00:00.000', 'SP', "
                           "printf('%08d', 10000000 + i * 5000), CASE WHEN i % 10 = 0 THEN '01' ELSE '' END, 13.45, 15.45, 18, 0 "
                           "FROM n"),
            {kLinhas});
    }
};

void getByNcm50Itens(benchmark::State &state) {
    // The library may enter this function several times while it settles the iteration count; the
    // static fills the table once, before the timed loop.
    static Base base;
    NcmConfigRepositoryLocal repo;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            // Steps of 293 spread the lookups over the table: rows 1, 294, 587 and so on to 14358.
            // Row 294 asks for 11470000.
            const int linha = 1 + (i * 293) % kLinhas;
            benchmark::DoNotOptimize(repo.getByNcm(QString::asprintf("%08d", 10000000 + linha * 5000), QString()));
        }
    }
}
BENCHMARK(getByNcm50Itens)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    os::prepareProcessEnvironment();  // as the program does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed here because the static Base removes its directory only after main returns.
    SQFLiteHelper::closeDb();
    return 0;
}

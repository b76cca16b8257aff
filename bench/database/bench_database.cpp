// First creation of the database (tables, default rows, the 5,571 cities and
// the triggers), and one record inserted through a base repository against the
// same insert written directly on the SQLite C API.
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "platform/os/paths.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The order matters: the open database is closed before the base folder moves, so the next getDb
// works on a file in dir.
void useFreshFolder(QTemporaryDir &dir) {
    SQFLiteHelper::closeDb();
    os::Paths::setBaseDirForTesting(dir.path());
}

void BM_FirstCreation(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Every pass needs its own empty folder. In a folder already used, getDb would find the
        // file and open it instead of creating it.
        QTemporaryDir dir;
        useFreshFolder(dir);
        state.ResumeTiming();
        auto db = SQFLiteHelper::getDb();
        benchmark::DoNotOptimize(db);
        state.PauseTiming();
        SQFLiteHelper::closeDb();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstCreation)->Unit(benchmark::kMillisecond)->Iterations(10);

// Shared by both insert benchmarks and not reset between them, so codes do not repeat within a
// process even when the library calls a function several times. The first city is 1000000, named
// "Cidade 1000000", since the increment comes after both uses.
int nextCode = 1000000;

CidadeDto newCity() {
    CidadeDto c;
    c.codigoCidade = nextCode;
    c.descricao = QStringLiteral("Cidade %1").arg(nextCode++);
    c.siglaEstado = QStringLiteral("SC");
    return c;
}

void BM_InsertThroughRepository(benchmark::State &state) {
    QTemporaryDir dir;
    useFreshFolder(dir);
    // Creates the database ahead of the loop, so the first insert does not carry the cost of the
    // tables and default rows.
    SQFLiteHelper::getDb();
    CidadeRepositoryLocal repo;
    for (auto _ : state) {
        CidadeDto c = newCity();
        benchmark::DoNotOptimize(repo.save(c));
    }
    SQFLiteHelper::closeDb();
}
BENCHMARK(BM_InsertThroughRepository)->Unit(benchmark::kMicrosecond);

// The same statement, values and validation-trigger work, straight on the C API:
// prepare, bind, step, finalize.
void BM_InsertRawCApi(benchmark::State &state) {
    QTemporaryDir dir;
    useFreshFolder(dir);
    // The program's own code creates the schema and triggers, then lets go of the file so that the
    // raw connection below is the only one writing to it.
    SQFLiteHelper::getDb();
    SQFLiteHelper::closeDb();
    sqlite3 *db = nullptr;
    // Without the create flag, a wrong path fails to open instead of quietly producing an empty
    // file.
    sqlite3_open_v2(SQFLiteHelper::getPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite keeps this setting per connection, so it has to be turned on again for this one.
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    const char *sql =
        "INSERT INTO cidade (codigo_cidade, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, "
        "descricao, id_cidade, sigla_estado) VALUES (?, ?, ?, ?, ?, ?, ?)";
    for (auto _ : state) {
        CidadeDto c = newCity();
        // Fills in the id and the creation time, which are dereferenced a few lines below.
        c.fields.generateInitialFields();
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        const QByteArray created = dateTimeToIso(*c.fields.dataHoraCriado).toUtf8();
        const QByteArray name = c.descricao->toUtf8(), id = c.fields.id->toUtf8(), uf = c.siglaEstado->toUtf8();
        sqlite3_bind_int(stmt, 1, *c.codigoCidade);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text. Parameters count from 1 and
        // follow the column list, so 3 and 4 are the deletion and last-change times, both null for
        // a new row.
        sqlite3_bind_text(stmt, 2, created.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_null(stmt, 3);
        sqlite3_bind_null(stmt, 4);
        sqlite3_bind_text(stmt, 5, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 6, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 7, uf.constData(), -1, SQLITE_TRANSIENT);
        // The message is read before the statement is finalized. Marking the run as skipped does
        // not leave the loop body, so the finalize below still happens.
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
}
BENCHMARK(BM_InsertRawCApi)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

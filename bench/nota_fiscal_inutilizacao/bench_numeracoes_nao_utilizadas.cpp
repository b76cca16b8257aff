// The finder of numbers never used over the widest span one search covers
// (10,000 numbers) in a series holding 9,000 notes and a few voided ranges.
// One search should stay under 100 ms.
#include "app/modules/nota_fiscal_inutilizacao/repositories/nota_fiscal_inutilizacao_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Numbers 1 to 10,000 are seeded and searched. Notes skip the multiples of ten, so 10,000 - 1,000
// = 9,000 remain, which is kNotas; changing kSpan or the modulus in the insert means changing
// kNotas too.
constexpr int kSpan = 10000;
constexpr int kNotas = 9000;

struct Base {
    QTemporaryDir dir;
    // The base directory must point at the temporary one before getDb, so the rows go into a file
    // of this run; closeDb comes first so that a connection opened earlier is not reused.
    Base() {
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        auto db = SQFLiteHelper::getDb();
        // Every number but each tenth is a note; some gaps are voided.
        db->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                   "INSERT INTO nota_fiscal (id_nota_fiscal, data_hora_criado, modelo, is_ambiente_producao, chave_acesso, "
                                   "serie, numero, data_hora_emissao, cnf, valor_total, situacao, is_offline, is_pendente, is_arquivada, "
                                   "id_dispositivo) SELECT 'n' || i, '2026-01-01T00:00:00.000', '65', 1, 'chave' || i, 1, i, "
                                   "'2026-01-01T00:00:00.000', '12345678', 10, 1, 0, 0, 0, 'dispositivo' FROM n WHERE i % 10 <> 0"),
                    {kSpan});
        // Fifty voided ranges of one number each: 100, 200, up to 5000. All are multiples of ten,
        // so none collides with a note, and 1,000 - 50 = 950 numbers are left neither issued nor
        // voided.
        db->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                                   "INSERT INTO nota_fiscal_inutilizacao (id_nota_fiscal_inutilizacao, data_hora_criado, numeracao_inicial, "
                                   "numeracao_final, modelo, serie, justificativa, data_inutilizacao, id_dispositivo) "
                                   "SELECT 'i' || i, '2026-01-01T00:00:00.000', i * 100, i * 100, 65, 1, "
                                   "'Falha no sistema ao emitir as notas', '2026-01-01T00:00:00.000', 'dispositivo' FROM n"));
        // A seed that fell short would make the search look faster than it is, so a wrong count
        // aborts the run.
        const int notas = db->query(QStringLiteral("SELECT COUNT(*) AS n FROM nota_fiscal")).first().value(QStringLiteral("n")).toInt();
        if (notas != kNotas) qFatal("base com %d notas", notas);
    }
};

void numeracoesNaoUtilizadas(benchmark::State &state) {
    // Static because the library may call this function several times while choosing the iteration
    // count: the rows are inserted once, outside the timed loop. It is destroyed after main
    // returns, hence after closeDb there, so the directory goes once the file is closed.
    static Base base;
    NotaFiscalInutilizacaoRepositoryLocal repo;
    size_t achadas = 0;
    for (auto _ : state) {
        const auto r = repo.numeracoesNaoUtilizadas(EnumModelo::NFCe, 1, 1, kSpan, true);
        achadas = r.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["numeracoes"] = double(achadas);
}
BENCHMARK(numeracoesNaoUtilizadas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    os::prepareProcessEnvironment();  // as the program does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SQFLiteHelper::closeDb();
    return 0;
}

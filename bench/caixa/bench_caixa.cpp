// The current totals of an open till with 10,000 operation lines (withdrawals
// and deposits of this device, half each), computed from its operations as
// the till screen does at each load. Target: under 50 ms.
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/sangria/repositories/sangria_repository_local.h"
#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLinhas = 10000;
const QString kDispositivo = QStringLiteral("11111111-1111-1111-1111-111111111111");

struct Base {
    QTemporaryDir dir;
    Base() {
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(kDispositivo); });
        auto db = SQFLiteHelper::getDb();
        db->transaction([&](Transaction &t) {
            t.execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                     "id_dispositivo) VALUES ('c1', '2026-01-01T00:00:00.000', '2026-01-01T00:00:00.000', ?)"),
                      {kDispositivo});
            for (const char *tabela : {"sangria", "suprimento"})
                t.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                         "INSERT INTO %1 (id_%1, data_hora_criado, valor, id_dispositivo) "
                                         "SELECT '%1' || i, strftime('%Y-%m-%dT%H:%M:%f', '2026-01-01', '+' || i || ' seconds'), "
                                         "CASE WHEN '%1' = 'sangria' THEN -1 ELSE 1 END, ? FROM n")
                              .arg(QLatin1String(tabela)),
                          {kLinhas / 2, kDispositivo});
        });
    }
};

void BM_TotaisCaixaAberto(benchmark::State &state) {
    static Base base;
    FechamentoCaixaService service(std::make_shared<FechamentoCaixaRepositoryLocal>(),
                                   {std::make_shared<SuprimentoRepositoryLocal>(), std::make_shared<SangriaRepositoryLocal>()});
    size_t linhas = 0;
    for (auto _ : state) {
        auto caixa = service.getCurrent(kDispositivo);
        linhas = caixa ? caixa->operacoes.size() : 0;
        benchmark::DoNotOptimize(caixa);
    }
    if (linhas != size_t(kLinhas)) state.SkipWithError("operações incompletas");
}
BENCHMARK(BM_TotaisCaixaAberto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    os::prepareProcessEnvironment();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SQFLiteHelper::closeDb();
    return 0;
}

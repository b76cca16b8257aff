// The current totals of an open till, computed from its operations as the
// till screen does at each load, through the program's own operation sources
// (deposits, withdrawals and the sale repository): 10,000 withdrawals and
// deposits of this device (half each) and 2,000 sales of five payment lines
// each (cash, credit card on a terminal or keyed in, debit card, Pix, store
// credit), half of them with change given. Target: under 50 ms.
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/sangria/repositories/sangria_repository_local.h"
#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "bench/support/medida.h"
#include "bench/support/razoes.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Must be even: each of the two tables gets half, and the row check after the timing expects the
// full number.
constexpr int kMovimentos = 10000;
constexpr int kVendas = 2000;
// Only feeds the expected row count; it must equal the number of rows in the k table of the
// payment insert.
constexpr int kFormasPorVenda = 5;
// Written into the rows and passed to getCurrent, so the till and its operations belong to the
// same device.
const QString kDispositivo = QStringLiteral("11111111-1111-1111-1111-111111111111");

// Fills a database in a temporary folder with one till and all its operations. The folder is
// deleted when this object is destroyed.
struct Base {
    QTemporaryDir dir;
    Base() {
        // Closed before the base directory changes, so that getDb opens a database under the
        // temporary folder and not one left open from elsewhere.
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(kDispositivo); });
        auto db = SQFLiteHelper::getDb();
        // A single transaction keeps the setup short, as SQLite would otherwise commit after each
        // statement.
        db->transaction([&](Transaction &t) {
            t.execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = ?, codigo_dispositivo = 3"), {kDispositivo});
            // The till opens at midnight and gets no closing date here. The movements start one
            // second later and the sales after 08:00, so they all fall within its opening.
            t.execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                     "id_dispositivo) VALUES ('c1', '2026-01-01T00:00:00.000', '2026-01-01T00:00:00.000', ?)"),
                      {kDispositivo});
            // Table names cannot be bound as SQL parameters, so arg puts them in the text; the
            // strftime codes have no digit after the percent sign and stay untouched. Each table
            // gets 5,000 rows one second apart, of -1 in sangria and 1 in suprimento, which add up
            // to zero.
            for (const char *tabela : {"sangria", "suprimento"})
                t.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                         "INSERT INTO %1 (id_%1, data_hora_criado, valor, id_dispositivo) "
                                         "SELECT '%1' || i, strftime('%Y-%m-%dT%H:%M:%f', '2026-01-01', '+' || i || ' seconds'), "
                                         "CASE WHEN '%1' = 'sangria' THEN -1 ELSE 1 END, ? FROM n")
                              .arg(QLatin1String(tabela)),
                          {kMovimentos / 2, kDispositivo});
            // Sales of 100.00, one every 13 seconds, every other one paid with
            // 2.50 too much in cash.
            t.execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO venda (id_venda, data_hora_criado, codigo_venda, codigo_dispositivo, id_dispositivo, "
                          "data_hora_finalizada, valor_total_bruto_itens, valor_total_complementos_itens, "
                          "valor_total_desconto_reais_itens, valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                          "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                          "valor_total, valor_pago, valor_troco) "
                          "SELECT 'v' || i, strftime('%Y-%m-%dT%H:%M:%f', '2026-01-01 08:00:00', '+' || (i * 13) || ' seconds'), "
                          "i, 3, ?, strftime('%Y-%m-%dT%H:%M:%f', '2026-01-01 08:00:05', '+' || (i * 13) || ' seconds'), "
                          "100, 0, 0, 100, 0, 0, 0, 100, 0, 100, CASE WHEN i % 2 = 0 THEN 102.5 ELSE 100 END, "
                          "CASE WHEN i % 2 = 0 THEN 2.5 ELSE 0 END FROM n"),
                      {kVendas, kDispositivo});
            // The join without a condition gives every sale five lines of 20. Change is added to
            // the forma 0 line, so the lines match valor_pago: sale 2 has 22.50 + 4 * 20 = 102.50,
            // less 2.50 of change makes 100, while sale 1 has exactly 100.
            t.execute(QStringLiteral(
                          "WITH RECURSIVE k(j, forma) AS (VALUES (0, 0), (1, 1), (2, 4), (3, 3), (4, 2)) "
                          "INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, "
                          "id_dispositivo, forma_pagamento, valor) "
                          "SELECT 'f' || venda.codigo_venda || '.' || j, strftime('%Y-%m-%dT%H:%M:%f', venda.data_hora_criado, "
                          "'+' || j || ' seconds'), venda.id_venda, venda.id_dispositivo, forma, "
                          "CASE WHEN forma = 0 THEN 20 + venda.valor_troco ELSE 20 END FROM venda, k"));
            // Two of three credit-card lines went through a terminal, in 1 to 4 instalments.
            t.execute(QStringLiteral(
                "INSERT INTO venda_forma_pagamento_transacao (id_venda_forma_pagamento_transacao, data_hora_criado, "
                "id_transacao, codigo_autorizacao, nsu_transacao, parcela, id_venda_forma_pagamento) "
                "SELECT 't' || id_venda_forma_pagamento, data_hora_criado, 'tx' || rowid, 'A' || rowid, 'N' || rowid, "
                "1 + rowid % 4, id_venda_forma_pagamento FROM venda_forma_pagamento WHERE forma_pagamento = 1 AND rowid % 3 <> 0"));
        });
    }
};

void BM_TotaisCaixaAberto(benchmark::State &state) {
    // The library may call this function several times while it looks for an iteration count;
    // being static, the database is filled only once, and outside the timed loop.
    static Base base;
    auto vendas = VendaRepositoryLocal::criar();
    FechamentoCaixaService service(std::make_shared<FechamentoCaixaRepositoryLocal>(),
                                   {std::make_shared<SuprimentoRepositoryLocal>(), std::make_shared<SangriaRepositoryLocal>(), vendas});
    // Declared outside the loop so that the result of the last iteration can be checked once the
    // timing is over.
    size_t linhas = 0;
    double total = 0;
    for (auto _ : state) {
        Medida m;
        auto caixa = service.getCurrent(kDispositivo);
        // Without a current till both values become 0 and the checks below report an error, so a
        // lookup that finds nothing cannot pass as a fast one.
        linhas = caixa ? caixa->operacoes.size() : 0;
        total = caixa ? caixa->valorTotal() : 0;
        benchmark::DoNotOptimize(caixa);
    }
    // 10,000 movements, 2,000 * 5 = 10,000 payment lines and one more operation for each of the
    // 1,000 sales with change: 21,000 in all.
    if (linhas != size_t(kMovimentos + kVendas * kFormasPorVenda + kVendas / 2)) state.SkipWithError("operações incompletas");
    // Deposits and withdrawals cancel out; each sale adds its 100.00.
    if (qAbs(total - 100.0 * kVendas) > 0.001) state.SkipWithError("total errado");
}
BENCHMARK(BM_TotaisCaixaAberto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // Runs before the application object is created, so that Qt starts with the prepared
    // environment.
    os::prepareProcessEnvironment();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The outcome becomes the exit code, 0 when true and 1 when false, so a script can act on it.
    const bool dentro = razoes::rodar({{"BM_TotaisCaixaAberto", "", 50}});
    benchmark::Shutdown();
    // The static Base deletes its folder only after main returns, so the database is closed while
    // its files still exist.
    SQFLiteHelper::closeDb();
    return dentro ? 0 : 1;
}

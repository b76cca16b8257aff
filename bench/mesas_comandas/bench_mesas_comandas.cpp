/*
 * Times the repository's board query against a database filled with 600 open services. A fixture
 * points the application at a temporary folder, opens the shared connection there and inserts the
 * rows before the timed loop starts, so only the loading is measured. The connection must be
 * closed before the folder goes away, which the fixture's teardown takes care of.
 */
#include "app/modules/mesas_comandas/repositories/mesa_comanda_repository.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 300 tables, each with an open service on a bare sale row, and 300 open
// loose services; a third of the sales carry a pending payment order. The
// board must load in under 50 ms.
struct Quadro {
    Quadro() {
        os::Paths::setBaseDirForTesting(dir.path());
        db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db->transaction([](Transaction &txn) {
            int n = 0;
            // Both loops share n, which keeps ids unique: table 300 gets v300 and a300, and the
            // first loose service gets v301, a301 and "#1001". Without a table, id_mesa_config is
            // bound as NULL.
            auto venda = [&txn, &n](std::optional<QString> idMesa, const QString &identificador) {
                const QString id = QStringLiteral("v%1").arg(++n);
                txn.execute(QStringLiteral(
                                "INSERT INTO venda (id_venda, codigo_venda, codigo_dispositivo, id_dispositivo, "
                                "valor_total_bruto_itens, valor_total_complementos_itens, valor_total_desconto_reais_itens, "
                                "valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                                "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                                "valor_total, valor_pago, valor_troco) VALUES (?, ?, 1, 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                            {id, n});
                txn.execute(QStringLiteral("INSERT INTO venda_atendimento (id_venda_atendimento, data_hora_criado, id_venda, "
                                           "id_mesa_config, identificador) VALUES (?, '2026-01-01T12:00:00.000', ?, ?, ?)"),
                            {QStringLiteral("a%1").arg(n), id, idMesa ? QVariant(*idMesa) : QVariant(), identificador});
                // With n running from 1 to 600, this gives 200 orders, o3 to o600.
                if (n % 3 == 0)
                    txn.execute(QStringLiteral("INSERT INTO venda_ordem_pagamento (id_venda_ordem_pagamento, "
                                               "data_hora_criado, id_ordem_pagamento, id_venda, nome_pos, status) "
                                               "VALUES (?, '2026-01-01T12:30:00.000', ?, ?, 'POS', 0)"),
                                {QStringLiteral("o%1").arg(n), n, id});
            };
            for (int i = 1; i <= 300; ++i) {
                const QString mesa = QStringLiteral("m%1").arg(i);
                txn.execute(QStringLiteral("INSERT INTO mesa_config (id_mesa_config, numero) VALUES (?, ?)"), {mesa, i});
                venda(mesa, QString::number(i));
            }
            for (int i = 1; i <= 300; ++i) venda(std::nullopt, QStringLiteral("#%1").arg(1000 + i));
        });
    }
    // Runs before the members are destroyed, so the connection is closed while dir still exists.
    ~Quadro() {
        db.reset();
        SQFLiteHelper::closeDb();
    }
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
};

void BM_CarregarQuadroDeMesas(benchmark::State &state) {
    // Declared before repo, so it is destroyed after it.
    Quadro q;
    MesaComandaRepository repo;
    for (auto _ : state) {
        auto rows = repo.getVendasAtendimentosMesasSimples();
        // 300 table services plus 300 loose ones; a row lost or repeated by the query's joins
        // would change the count.
        if (rows.size() != 600) state.SkipWithError("board rows");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_CarregarQuadroDeMesas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

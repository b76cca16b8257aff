// A day at the counter: 2,000 finished sales with two payment lines each,
// listed as the sales list does (the query, then the payment line of every
// card). Target: under 200 ms.
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/controllers/linha_pagamento.h"
#include "app/modules/pdv/pages/pdv_listagem/services/pdv_listagem_venda_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kVendas = 2000;
const QString kDispositivo = QStringLiteral("11111111-1111-1111-1111-111111111111");

struct Base {
    QTemporaryDir dir;
    Base() {
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(kDispositivo); });
        auto db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db->transaction([&](Transaction &t) {
            t.execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, codigo_venda, codigo_dispositivo, "
                          "id_dispositivo, valor_total_bruto_itens, valor_total_complementos_itens, "
                          "valor_total_desconto_reais_itens, valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                          "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                          "valor_total, valor_pago, valor_troco, nome_cliente, tipo_venda) "
                          "SELECT 'v' || i, strftime('%Y-%m-%dT%H:%M:%f', '2026-03-05', '+' || (i * 40) || ' seconds'), "
                          "strftime('%Y-%m-%dT%H:%M:%f', '2026-03-05', '+' || (i * 40 + 30) || ' seconds'), i, 1, ?, "
                          "80, 0, 0, 80, 0, 0, 0, 80, 0, 80, 100, 20, 'Cliente ' || i, 1 FROM n"),
                      {kVendas, kDispositivo});
            for (int linha = 0; linha < 2; ++linha)
                t.execute(QStringLiteral("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, "
                                         "forma_pagamento, valor) SELECT id_venda || '-%1', data_hora_criado, id_venda, %2, 50 "
                                         "FROM venda")
                              .arg(linha)
                              .arg(linha == 0 ? 0 : 1),
                          {});
        });
    }
};

void BM_ListarDiaDeVendas(benchmark::State &state) {
    static Base base;
    PdvListagemVendaServiceLocal service;
    const QDateTime inicio(QDate(2026, 3, 5), QTime(0, 0));
    const QDateTime fim(QDate(2026, 3, 5), QTime(23, 59, 59));
    size_t listadas = 0;
    for (auto _ : state) {
        const auto vendas = service.getVendasSimple(std::nullopt, inicio, fim, std::nullopt, EnumVendaSituacao::qualquer,
                                                    std::nullopt, std::nullopt, std::nullopt);
        QStringList linhas;
        for (const auto &v : vendas) linhas << LinhaPagamento::of(v).texto(QStringLiteral(" + "));
        listadas = vendas.size();
        benchmark::DoNotOptimize(linhas);
    }
    if (listadas != size_t(kVendas)) state.SkipWithError("vendas incompletas");
}
BENCHMARK(BM_ListarDiaDeVendas)->Unit(benchmark::kMillisecond);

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

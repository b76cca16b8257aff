// The sales evolution's four queries (by hour, day of the month, weekday and
// month) over a month of 25,000 finished sales of four items each (100,000
// sale items) on a database file, the whole day and every product.
// Target: under 500 ms for the four.
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kVendas = 25000;
constexpr int kItensPorVenda = 4;
constexpr int kProdutos = 2000;

struct Mes {
    QTemporaryDir dir;
    const std::shared_ptr<VendaRepositoryLocal> repositorio = VendaRepositoryLocal::criar();

    Mes() {
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        auto db = SQFLiteHelper::getDb();
        db->transaction([&](Transaction &t) {
            // Bulk rows skip the uniqueness triggers, as rows from the cloud do.
            t.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1"));
            t.execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, "
                          "id_prod_grupo, preco_venda, qtd_estoque, ncm, origem_mercadoria, codigo_produto) "
                          "SELECT 'p' || i, '2026-01-01T00:00:00.000', 'Produto ' || i, "
                          "(SELECT id_prod_unidade FROM prod_unidade LIMIT 1), (SELECT id_prod_subgrupo FROM prod_subgrupo LIMIT 1), "
                          "(SELECT id_prod_grupo FROM prod_grupo LIMIT 1), 5, 1000, '22030000', 0, i FROM n"),
                      {kProdutos});
            // Spread over January 2026, one every 107 seconds or so, day and night.
            t.execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, codigo_venda, codigo_dispositivo, "
                          "id_dispositivo, valor_total_bruto_itens, valor_total_complementos_itens, valor_total_desconto_reais_itens, "
                          "valor_total_liquido_itens, desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, "
                          "valor_total_liquido, valor_total_liquido_recebimentos, valor_total, valor_pago, valor_troco) "
                          "SELECT 'v' || i, strftime('%Y-%m-%dT%H:%M:%S.000', '2026-01-01', '+' || (i * 107) || ' seconds'), "
                          "strftime('%Y-%m-%dT%H:%M:%S.000', '2026-01-01', '+' || (i * 107 + 60) || ' seconds'), i, 1, 'd', "
                          "20, 0, 0, 20, 0, 0, 0, 20, 0, 20, 20, 0 FROM n"),
                      {kVendas});
            t.execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                          "INSERT INTO venda_item (id_venda_item, data_hora_criado, id_venda, id_produto, descricao, unidade, "
                          "casas_decimais_unidade, valor_unitario, qtd, valor_total_bruto, desconto_percentual, desconto_reais, "
                          "informado_desconto_percentual_ou_reais, valor_total_liquido, desconto_reais_operacao, "
                          "taxa_entrega_reais_operacao, valor_total_operacao, cancelado) "
                          "SELECT 'i' || i, '2026-01-01T00:00:00.000', 'v' || (i / ? + 1), 'p' || (i % ? + 1), 'Produto', 'UN', 0, "
                          "5, 1, 5, 0, 0, 0, 5, 0, 0, 5, 0 FROM n"),
                      {kVendas * kItensPorVenda, kItensPorVenda, kProdutos});
            t.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 0"));
        });
    }

    // The four, as the report's filter asks them: the month, hours 0 to 23.
    double quatroConsultas() const {
        double total = 0;
        for (int agrupamento = 0; agrupamento < 4; ++agrupamento) {
            VendaRepositoryLocal::FiltroEvolucao f;
            f.inicio = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
            f.fim = QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59, 999));
            f.agrupamento = agrupamento;
            f.tipoIntervalo = 0;
            f.inicioIntervalo = 0;
            f.fimIntervalo = 23;
            for (const auto &e : repositorio->getEvolucaoVendas(f)) total += e.total;
        }
        return total;
    }
};

void BM_EvolucaoVendasQuatroConsultas(benchmark::State &state) {
    Mes mes;
    double total = mes.quatroConsultas();  // warm: first statements prepared
    for (auto _ : state) benchmark::DoNotOptimize(total = mes.quatroConsultas());
    // Each of the four sums every item of the month once.
    state.counters["total_por_consulta"] = total / 4;
}
BENCHMARK(BM_EvolucaoVendasQuatroConsultas)->Unit(benchmark::kMillisecond)->Iterations(10);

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

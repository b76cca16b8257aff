// The counter's product list: 100,000 products, each with one barcode, read
// into memory through the full product query (records and barcode index
// built), beside a plain read of the same rows through the SQLite C API; and
// one barcode looked up in that list through its index. The product list's
// load, the product picker's load (expected within 1.5 times the list's) and
// one keystroke of the picker's search (expected under 30 ms) over the same
// products.
#include "app/modules/produto/pages/busca/produto_busca_controller.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/modules/produto/utils/produto_codigo_barras_index.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <mutex>

namespace {

constexpr int kProdutos = 100000;

struct Base {
    QTemporaryDir dir;
    Base() {
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        auto db = SQFLiteHelper::getDb();
        db->transaction([&](Transaction &t) {
            // The uniqueness triggers scan the table per row; the bulk fill
            // skips them the way rows arriving from the cloud do.
            t.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1"));
            t.execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, "
                          "id_prod_grupo, preco_venda, qtd_estoque, origem_mercadoria, codigo_produto) "
                          "SELECT 'p' || i, strftime('%Y-%m-%dT%H:%M:%f', '2026-01-01', '+' || i || ' seconds'), 'Produto ' || i, "
                          "(SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'), "
                          "(SELECT id_prod_subgrupo FROM prod_subgrupo LIMIT 1), (SELECT id_prod_grupo FROM prod_grupo LIMIT 1), "
                          "i * 0.5, i % 50, 0, i FROM n"),
                      {kProdutos});
            t.execute(QStringLiteral("INSERT INTO prod_cod_barras (id_prod_cod_barras, data_hora_criado, codigo_barra, id_produto) "
                                     "SELECT 'c' || codigo_produto, data_hora_criado, printf('789%010d', codigo_produto), "
                                     "id_produto FROM produto"));
            t.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 0"));
        });
    }
};

Base &base() {
    static Base b;
    return b;
}

void BM_CarregarProdutos(benchmark::State &state) {
    base();
    ProdutoRepositoryLocal repo;
    size_t n = 0;
    for (auto _ : state) {
        auto lista = std::make_unique<std::vector<ProdutoDto>>(repo.getAll());
        n = lista->size();
        auto index = std::make_unique<ProdutoCodigoBarrasIndex>(*lista);
        benchmark::DoNotOptimize(index);
        // Freeing the list and its index is not part of loading them.
        state.PauseTiming();
        index.reset();
        lista.reset();
        state.ResumeTiming();
    }
    if (n != size_t(kProdutos)) state.SkipWithError("lista incompleta");
}
BENCHMARK(BM_CarregarProdutos)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same product query (its joins, every column) and the
// barcodes, each value only touched where SQLite hands it over.
void BM_LeituraCrua(benchmark::State &state) {
    base();
    auto db = SQFLiteHelper::getDb();
    sqlite3 *handle = db->connection().handle();
    const QByteArray produtos =
        (ProdutoRepositoryLocal::consultaProdutos() + QStringLiteral(" WHERE produto.data_hora_deletado IS NULL")).toUtf8();
    const QByteArray barras = QByteArrayLiteral(
        "SELECT id_prod_cod_barras, data_hora_criado, data_hora_deletado, data_hora_ultima_alteracao, codigo_barra, "
        "id_produto FROM prod_cod_barras WHERE data_hora_deletado IS NULL");
    size_t linhas = 0;
    for (auto _ : state) {
        std::lock_guard lock(db->mutex());
        linhas = 0;
        for (const QByteArray &sql : {produtos, barras}) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
                state.SkipWithError("consulta inválida");
                return;
            }
            const int colunas = sqlite3_column_count(stmt);
            size_t bytes = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int i = 0; i < colunas; ++i) {
                    switch (sqlite3_column_type(stmt, i)) {
                    case SQLITE_INTEGER: bytes += size_t(sqlite3_column_int64(stmt, i) & 1); break;
                    case SQLITE_FLOAT: bytes += sqlite3_column_double(stmt, i) > 0; break;
                    case SQLITE_NULL: break;
                    default:
                        bytes += size_t(sqlite3_column_bytes(stmt, i)) + size_t(*sqlite3_column_text(stmt, i) != 0);
                    }
                }
                ++linhas;
            }
            sqlite3_finalize(stmt);
            benchmark::DoNotOptimize(bytes);
        }
    }
    if (linhas != size_t(2 * kProdutos)) state.SkipWithError("leitura incompleta");
}
BENCHMARK(BM_LeituraCrua)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuscarCodigoBarras(benchmark::State &state) {
    base();
    static const auto lista = ProdutoRepositoryLocal().getAll();
    static const ProdutoCodigoBarrasIndex index(lista);
    const QString codigo = QStringLiteral("7890000077777");
    for (auto _ : state) benchmark::DoNotOptimize(index.findUnico(codigo));
    if (!index.findUnico(codigo)) state.SkipWithError("código não encontrado");
}
BENCHMARK(BM_BuscarCodigoBarras)->Unit(benchmark::kNanosecond);

std::shared_ptr<ProdutoService> servico() {
    return std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), nullptr);
}

void BM_ListaProdutos(benchmark::State &state) {
    base();
    ProdutoBuscaController lista(servico());
    for (auto _ : state) {
        auto r = std::make_unique<Records>(lista.fetch());
        benchmark::DoNotOptimize(r);
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListaProdutos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AbrirSelecionar(benchmark::State &state) {
    base();
    for (auto _ : state) {
        auto c = std::make_unique<ProdutoSelecionarController>(servico());
        c->load({std::make_shared<ProdutoSelecionarStore>(ProdutoDto())});
        benchmark::DoNotOptimize(c);
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirSelecionar)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TeclaNoSelecionar(benchmark::State &state) {
    base();
    ProdutoSelecionarController c(servico());
    c.load({});
    int i = 0;
    const QStringList textos{QStringLiteral("produto 99"), QStringLiteral("7890000012345"), QStringLiteral("duto 5")};
    for (auto _ : state) c.search(textos[i++ % textos.size()]);
}
BENCHMARK(BM_TeclaNoSelecionar)->Unit(benchmark::kMillisecond);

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

// The product register at 100,000 products, each with one barcode.
//
// - BM_CarregarProdutos: the whole list read through the full product query
//   (records and barcode index built), beside BM_LeituraCrua, a plain read of
//   the same rows through the SQLite C API: within 2 times it.
// - BM_BuscarCodigoBarras: one barcode looked up in that list's index.
// - BM_ListaProdutos and BM_AbrirSelecionar: the product list page and the
//   product picker page, opened through the product module, up to their first
//   frame with the rows drawn: within 1.3 times the load.
// - BM_TeclaNoSelecionar: one keystroke of the picker's search, to the list
//   redrawn: under 15 ms.
//
// The ratios are printed after the table. bench/instrucoes counts the
// instructions of the same benchmarks (the machine is shared; times swing).
#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/modules/produto/pages/busca/produto_busca_page.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_page.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/modules/produto/utils/produto_codigo_barras_index.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "bench/support/medida.h"
#include "bench/support/razoes.h"
#include "bench/support/telas_offscreen.h"
#include "platform/modular/modular.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"
#include "tests/produto_telas/telas_raiz.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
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
                          "SELECT 'p' || i, strftime('%Y-%m-%dT%H:%M:%f', '2026-01-01', '+' || i || ' seconds'), "
                          // A tenth of the descriptions carry accents, as a shop's do.
                          "CASE WHEN i % 10 = 0 THEN 'Pão de açúcar ' ELSE 'Produto ' END || i, "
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

// The program's window at the counter's size, with the product module mounted.
struct Janela {
    static std::shared_ptr<TelasRoot> raiz() {
        auto r = std::make_shared<TelasRoot>();
        r->modulos = {{QStringLiteral("/produto"), std::make_shared<ProdutoModule>()}};
        return r;
    }
    modular::ModularApp app{raiz()};
    QStackedWidget host;
    modular::Navigator nav{&host, app.root(), modular::Modular::injector()};
    Janela() {
        host.resize(1280, 720);
        nav.navigate(QStringLiteral("/"));
        host.show();
    }
    // Closes the page on top, and frees it, outside the measure.
    void fechar() {
        nav.popPage(nav.currentPage());
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs the event loop until `pronto` holds, then draws one frame.
    template <class P>
    bool primeiroQuadro(P pronto) {
        if (!QTest::qWaitFor(pronto, 600000)) return false;
        benchmark::DoNotOptimize(host.grab());
        return true;
    }
};

void BM_CarregarProdutos(benchmark::State &state) {
    base();
    ProdutoRepositoryLocal repo;
    size_t n = 0;
    for (auto _ : state) {
        std::unique_ptr<std::vector<ProdutoDto>> lista;
        std::unique_ptr<ProdutoCodigoBarrasIndex> index;
        {
            Medida m;
            lista = std::make_unique<std::vector<ProdutoDto>>(repo.getAll());
            index = std::make_unique<ProdutoCodigoBarrasIndex>(*lista);
        }
        n = lista->size();
        benchmark::DoNotOptimize(index);
        // Freeing the list and its index is not part of loading them.
        state.PauseTiming();
        index.reset();
        lista.reset();
        state.ResumeTiming();
    }
    if (n != size_t(kProdutos)) state.SkipWithError("lista incompleta");
}
BENCHMARK(BM_CarregarProdutos)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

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
        Medida m;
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
BENCHMARK(BM_LeituraCrua)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_BuscarCodigoBarras(benchmark::State &state) {
    base();
    static const auto lista = ProdutoRepositoryLocal().getAll();
    static const ProdutoCodigoBarrasIndex index(lista);
    const QString codigo = QStringLiteral("7890000077777");
    for (auto _ : state) {
        Medida m;
        benchmark::DoNotOptimize(index.findUnico(codigo));
    }
    if (!index.findUnico(codigo)) state.SkipWithError("código não encontrado");
}
BENCHMARK(BM_BuscarCodigoBarras)->Unit(benchmark::kNanosecond);

// "Produtos": from the route's push to the first frame with the sorted rows.
void BM_ListaProdutos(benchmark::State &state) {
    base();
    Janela j;
    for (auto _ : state) {
        bool ok = false;
        {
            Medida m;
            j.nav.push(QStringLiteral("/produto/"));
            auto *page = dynamic_cast<ProdutoBuscaPage *>(j.nav.currentPage());
            ok = page && j.primeiroQuadro([&] { return page->lista()->shownRecords().size() == kProdutos; });
        }
        if (!ok) state.SkipWithError("a lista não abriu");
        state.PauseTiming();
        j.fechar();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListaProdutos)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

ProdutoSelecionarDto pedido() {
    ProdutoSelecionarDto dto{.titulo = QStringLiteral("Ponto de impressão"),
                             .subtitulo = QStringLiteral("Selecione os produtos para imprimir nesse ponto.")};
    dto.exibirMultissabores = true;
    return dto;
}

ProdutoSelecionarPage *abrirSelecionar(Janela &j) {
    j.nav.push(QStringLiteral("/produto/selecionar"), QVariantMap{{QStringLiteral("dto"), QVariant::fromValue(pedido())}});
    auto *page = dynamic_cast<ProdutoSelecionarPage *>(j.nav.currentPage());
    if (page && j.primeiroQuadro([&] { return page->lista()->linhas() == kProdutos; })) return page;
    return nullptr;
}

// The picker: from the route's push to the first frame with the rows.
void BM_AbrirSelecionar(benchmark::State &state) {
    base();
    Janela j;
    for (auto _ : state) {
        bool ok = false;
        {
            Medida m;
            ok = abrirSelecionar(j) != nullptr;
        }
        if (!ok) state.SkipWithError("o seletor não abriu");
        state.PauseTiming();
        j.fechar();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirSelecionar)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// One key typed in the picker's search field, to the next frame.
void BM_TeclaNoSelecionar(benchmark::State &state) {
    base();
    Janela j;
    ProdutoSelecionarPage *page = abrirSelecionar(j);
    if (!page) {
        state.SkipWithError("o seletor não abriu");
        return;
    }
    auto *barra = page->findChild<SearchAppBar *>();
    if (!barra->isOpen()) page->findChild<QAbstractButton *>(QStringLiteral("Btn buscar"))->click();
    QLineEdit *campo = barra->field();
    // "pao", then its last letter deleted and typed again, over and over:
    // every key searches the whole register.
    QTest::keyClicks(campo, QStringLiteral("pa"));
    QApplication::processEvents();
    bool apagar = false;
    for (auto _ : state) {
        Medida m;
        if (apagar) QTest::keyClick(campo, Qt::Key_Backspace);
        else QTest::keyClick(campo, Qt::Key_O);
        apagar = !apagar;
        benchmark::DoNotOptimize(j.host.grab());
    }
    // "pa" and "pao" both find the tenth of the register with accents.
    if (page->controller().produtosDisplayed.value().size() != kProdutos / 10) state.SkipWithError("busca inesperada");
}
BENCHMARK(BM_TeclaNoSelecionar)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char **argv) {
    os::prepareProcessEnvironment();  // as the program does
    telasOffscreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool dentro = razoes::rodar({{"BM_CarregarProdutos", "BM_LeituraCrua", 2.0},
                   {"BM_ListaProdutos", "BM_CarregarProdutos", 1.3},
                   {"BM_AbrirSelecionar", "BM_CarregarProdutos", 1.3},
                   {"BM_TeclaNoSelecionar", "", 15}});
    benchmark::Shutdown();
    SQFLiteHelper::closeDb();
    return dentro ? 0 : 1;
}

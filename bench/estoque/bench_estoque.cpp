// The manual stock entry's and the stock count's search at Enter over 100,000 products: a barcode
// that one product carries, one word and two words of descriptions. Each
// search is expected under 5 ms. The products are read once, as the entry
// form reads them when it opens. The *_ListaInteira cases run the one-shot
// filter over the same list, which copies and folds every description on each
// search: the search as it stood before the form kept its folded list.
#include "app/modules/estoque/submodules/balanco_estoque/services/balanco_estoque_service.h"
#include "app/modules/estoque/submodules/balanco_estoque/stores/balanco_estoque_store.h"
#include "app/modules/estoque/submodules/entrada/repositories/entrada_repository_local.h"
#include "app/modules/estoque/submodules/entrada_manual/services/entrada_manual_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProdutos = 100000;

struct Base {
    QTemporaryDir dir;
    std::unique_ptr<EntradaManualService> service;
    std::vector<ProdutoDto> produtos;
    Base() {
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        auto db = SQFLiteHelper::getDb();
        // Descriptions of a shop's kinds, brands and sizes, with accents: a word
        // of a kind is in about one description in forty.
        db->transaction([&](Transaction &t) {
            t.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1"));
            t.execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
                          "tipos(k, nome) AS (VALUES (0,'Açúcar Cristal'),(1,'Feijão Carioca'),(2,'Arroz Agulhinha'),"
                          "(3,'Café Torrado'),(4,'Macarrão Parafuso'),(5,'Óleo de Soja'),(6,'Leite Integral'),(7,'Farinha de Trigo'),"
                          "(8,'Biscoito Maisena'),(9,'Sabão em Pó'),(10,'Detergente Neutro'),(11,'Refrigerante Cola'),"
                          "(12,'Cerveja Pilsen'),(13,'Água Mineral'),(14,'Suco de Laranja'),(15,'Achocolatado'),(16,'Manteiga'),"
                          "(17,'Queijo Mussarela'),(18,'Presunto Cozido'),(19,'Iogurte Morango'),(20,'Chocolate ao Leite'),"
                          "(21,'Molho de Tomate'),(22,'Extrato de Tomate'),(23,'Milho Verde'),(24,'Ervilha'),(25,'Sardinha'),"
                          "(26,'Atum Ralado'),(27,'Vinagre de Álcool'),(28,'Sal Refinado'),(29,'Fubá Mimoso'),(30,'Aveia em Flocos'),"
                          "(31,'Granola'),(32,'Pão de Forma'),(33,'Bolacha Água e Sal'),(34,'Papel Higiênico'),(35,'Creme Dental'),"
                          "(36,'Sabonete'),(37,'Shampoo'),(38,'Amaciante'),(39,'Desinfetante')) "
                          "INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, "
                          "id_prod_grupo, preco_venda, qtd_estoque, origem_mercadoria, codigo_produto) "
                          "SELECT 'p' || i, '2026-01-01T08:00:00.000', "
                          "(SELECT nome FROM tipos WHERE k = i % 40) || ' Marca ' || (i % 97) || ' ' || (i % 13 + 1) || 'kg ' || i, "
                          "(SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'), "
                          "(SELECT id_prod_subgrupo FROM prod_subgrupo LIMIT 1), (SELECT id_prod_grupo FROM prod_grupo LIMIT 1), "
                          "i * 0.5, i % 50, 0, i FROM n"),
                      {kProdutos});
            t.execute(QStringLiteral("INSERT INTO prod_cod_barras (id_prod_cod_barras, data_hora_criado, codigo_barra, id_produto) "
                                     "SELECT 'c' || codigo_produto, data_hora_criado, printf('789%010d', codigo_produto), "
                                     "id_produto FROM produto"));
            t.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 0"));
        });
        service = std::make_unique<EntradaManualService>(std::make_shared<EntradaRepositoryLocal>(),
                                                         std::make_shared<ProdutoRepositoryLocal>(),
                                                         std::make_shared<ProdAjusteEstoqueRepositoryLocal>());
        service->carregarProdutos();
        produtos = service->produtos();
    }
};

Base &base() {
    static Base b;
    return b;
}

void buscar(benchmark::State &state, const QString &texto, size_t esperados) {
    auto &s = *base().service;
    for (auto _ : state) {
        const auto r = s.getProdutosByText(texto);
        if (r.size() != esperados) state.SkipWithError("unexpected number of products");
        benchmark::DoNotOptimize(r);
    }
}

void filtrarListaInteira(benchmark::State &state, const QString &texto, size_t esperados) {
    const auto &produtos = base().produtos;
    for (auto _ : state) {
        const auto r = FilterProdutoByText::filter(texto, produtos);
        if (r.size() != esperados) state.SkipWithError("unexpected number of products");
        benchmark::DoNotOptimize(r);
    }
}

void BM_BuscaCodigoBarras(benchmark::State &state) { buscar(state, QStringLiteral("7890000054321"), 1); }
// "cristal": the kind of i % 40 == 0, 2,500 products.
void BM_BuscaUmaPalavra(benchmark::State &state) { buscar(state, QStringLiteral("cristal"), kProdutos / 40); }
// Both words of one kind and one size: 1 in 40 x 13.
void BM_BuscaDuasPalavras(benchmark::State &state) {
    auto &s = *base().service;
    const size_t esperados = s.getProdutosByText(QStringLiteral("feijao 7kg")).size();
    buscar(state, QStringLiteral("feijao 7kg"), esperados);
}

void BM_BuscaCodigoBarras_ListaInteira(benchmark::State &state) {
    filtrarListaInteira(state, QStringLiteral("7890000054321"), 1);
}
void BM_BuscaUmaPalavra_ListaInteira(benchmark::State &state) {
    filtrarListaInteira(state, QStringLiteral("cristal"), kProdutos / 40);
}
void BM_BuscaDuasPalavras_ListaInteira(benchmark::State &state) {
    const size_t esperados = base().service->getProdutosByText(QStringLiteral("feijao 7kg")).size();
    filtrarListaInteira(state, QStringLiteral("feijao 7kg"), esperados);
}

BENCHMARK(BM_BuscaCodigoBarras)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaUmaPalavra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaDuasPalavras)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaCodigoBarras_ListaInteira)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaUmaPalavra_ListaInteira)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaDuasPalavras_ListaInteira)->Unit(benchmark::kMillisecond);

// The stock count's lookup at Enter over the same 100,000 products, loaded
// once as its entry screen loads them: a barcode read, then two words.
// Target: under 5 ms each.
BalancoEstoqueService &balanco() {
    static std::unique_ptr<BalancoEstoqueService> s;
    if (!s) {
        base();
        s = std::make_unique<BalancoEstoqueService>(
            std::make_shared<BalancoEstoqueRepositoryLocal>(),
            std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), nullptr),
            std::make_shared<ProdAjusteEstoqueRepositoryLocal>());
        s->carregarProdutos();
    }
    return *s;
}

void enterBalanco(benchmark::State &state, const QString &texto) {
    auto &s = balanco();
    const size_t esperados = s.getProdutosByText(texto).size();
    if (esperados == 0) state.SkipWithError("no product found");
    for (auto _ : state) {
        const auto r = s.getProdutosByText(texto);
        if (r.size() != esperados) state.SkipWithError("unexpected number of products");
        benchmark::DoNotOptimize(r);
    }
}
void BM_BalancoEnterCodigoBarras(benchmark::State &state) { enterBalanco(state, QStringLiteral("7890000054321")); }
void BM_BalancoEnterDuasPalavras(benchmark::State &state) { enterBalanco(state, QStringLiteral("feijao 7kg")); }

// The merged lines of a 2,000-line count (500 products, four lines each),
// recomputed after every scan. Target: under 10 ms.
void BM_BalancoItensAgrupados(benchmark::State &state) {
    const auto &produtos = base().produtos;
    BalancoEstoqueDto d;
    for (int i = 0; i < 2000; ++i) {
        BalancoEstoqueItemDto item;
        item.fields.id = generateUuidV1();
        item.produto = produtos[size_t(i % 500)];
        item.estoqueAnterior = item.produto.qtdEstoque;
        item.qtdEstoque = i % 7;
        d.itens.push_back(std::move(item));
    }
    const auto store = BalancoEstoqueStoreFactory::fromDto(d);
    for (auto _ : state) {
        const auto r = store->itensAgrupados();
        if (r.size() != 500) state.SkipWithError("unexpected number of merged lines");
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK(BM_BalancoEnterCodigoBarras)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalancoEnterDuasPalavras)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalancoItensAgrupados)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SQFLiteHelper::closeDb();
    return 0;
}

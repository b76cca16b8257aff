// The iFood menu screen over 100,000 products.
//
// - BM_TeclaNoCardapio: one keystroke of the menu screen's search (the text
//   grows by one character), to the list rebuilt: under 30 ms.
#include "app/modules/integracoes/delivery/submodules/ifood/cardapio/cardapio_ifood_page.h"
#include "app/modules/produto/components/lista_selecionavel.h"
#include "tests/pdv/pdv_fakes.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProdutos = 100000;

struct Tela {
    std::shared_ptr<ProdutosFalsos> produtos = std::make_shared<ProdutosFalsos>();
    std::shared_ptr<CardapioIFoodController> controller;
    std::unique_ptr<CardapioIFoodPage> page;
    Tela() {
        // The fake's list is filled before the controller and the page are made, so the page loads
        // all the products from the start.
        produtos->lista.reserve(kProdutos);
        for (int i = 0; i < kProdutos; ++i) {
            ProdutoDto p;
            p.fields.id = QStringLiteral("p-%1").arg(i);
            // The flavour runs from 0 to 976, so 8,987 descriptions contain "sabor 9" and 817
            // contain "sabor 97".
            p.descricao = QStringLiteral("Produto %1 sabor %2").arg(i).arg(i % 977);
            p.precoVenda = 10 + i % 50;
            p.prodUnidade.descricao = QStringLiteral("UN");
            produtos->lista.push_back(std::move(p));
        }
        controller = std::make_shared<CardapioIFoodController>(produtos, nullptr, [] { return false; });
        page = std::make_unique<CardapioIFoodPage>(controller);
        page->resize(480, 800);
        page->show();
        // Waits up to 60 seconds, handling events, until the list has one row more than there are
        // products. No keystroke is timed against a half-loaded list.
        if (!QTest::qWaitFor([&] { return page->lista()->count() == kProdutos + 1; }, 60000)) qFatal("lista não carregou");
    }
};

Tela *tela = nullptr;

void BM_TeclaNoCardapio(benchmark::State &state) {
    const QString curto = QStringLiteral("sabor 9");
    const QString longo = QStringLiteral("sabor 97");
    bool alterna = false;
    for (auto _ : state) {
        // Alternating the two texts makes each search differ from the one before it.
        tela->page->search(alterna ? curto : longo);
        alterna = !alterna;
        // Handles the pending events inside the timed loop, so the work the search leaves to them
        // is counted.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TeclaNoCardapio)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // Must be set before QApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    tela = new Tela;
    benchmark::RunSpecifiedBenchmarks();
    // The widgets must be destroyed while app still exists, hence a pointer deleted here and not a
    // static object.
    delete tela;
    benchmark::Shutdown();
    return 0;
}

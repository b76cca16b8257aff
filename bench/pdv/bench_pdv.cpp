// The counter with 100,000 products in memory: a scan and Enter until the item
// is in the sale (target 5 ms), a typed word until the catalogue shows its
// result (50 ms), and opening the page until the catalogue shows (1.5 s).

#include "app/modules/pdv/pages/pdv_page.h"
#include "tests/pdv/pdv_fakes.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProdutos = 100000;

const char *kPalavras[] = {"arroz", "feijao", "oleo", "cafe", "acucar", "leite", "queijo", "sabao", "biscoito", "suco"};

std::vector<ProdutoDto> catalogo() {
    std::vector<ProdutoDto> r;
    r.reserve(kProdutos);
    for (int i = 0; i < kProdutos; ++i) {
        const QString descricao = QStringLiteral("%1 %2 marca %3 %4g")
                                      .arg(QString::fromLatin1(kPalavras[i % 10]), QString::fromLatin1(kPalavras[(i / 10) % 10]))
                                      .arg(i % 997)
                                      .arg(100 + i % 900);
        ProdutoDto p = produto(QStringLiteral("p%1").arg(i), descricao, 1 + (i % 50) * 0.5,
                               {QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0'))});
        const int g = i % 40;
        grupo(p, QStringLiteral("g%1").arg(g), QStringLiteral("Grupo %1").arg(g));
        r.push_back(std::move(p));
    }
    return r;
}

struct Balcao {
    PdvServicosFalsos servicos;
    std::shared_ptr<PdvController> controller;
    PdvPage *page = nullptr;

    Balcao() {
        static const std::vector<ProdutoDto> lista = catalogo();
        servicos.produtos->lista = lista;
        controller = std::make_shared<PdvController>(servicos.dependencias());
        page = new PdvPage(controller, EnumTipoVenda::negociacao);
        page->resize(1280, 800);
        page->show();
        page->abrir();
        QApplication::processEvents();
    }
    ~Balcao() { delete page; }
};

// Key events of the scan until the item is in the sale; with `desenhar`, also
// until the screen has redrawn.
void scanEnter(benchmark::State &state, bool desenhar) {
    Balcao b;
    int n = 0;
    for (auto _ : state) {
        const QString codigo = QStringLiteral("789%1").arg((n++ * 7919) % kProdutos, 10, 10, QLatin1Char('0'));
        QTest::keyClicks(b.page, codigo);
        QTest::keyClick(b.page, Qt::Key_Return);
        if (desenhar) QApplication::processEvents();
        state.PauseTiming();
        QApplication::processEvents();
        if (b.controller->venda.value()->itens.value().size() != 1) state.SkipWithError("item not added");
        b.controller->limparVenda();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
void BM_ScanEnterAteOItemNaVenda(benchmark::State &state) { scanEnter(state, false); }
BENCHMARK(BM_ScanEnterAteOItemNaVenda)->Unit(benchmark::kMillisecond);
void BM_ScanEnterAteATelaRedesenhada(benchmark::State &state) { scanEnter(state, true); }
BENCHMARK(BM_ScanEnterAteATelaRedesenhada)->Unit(benchmark::kMillisecond);

// The same scan on the controller alone, without the screen.
void BM_ScanNoControlador(benchmark::State &state) {
    Balcao b;
    int n = 0;
    for (auto _ : state) {
        const QString codigo = QStringLiteral("789%1").arg((n++ * 7919) % kProdutos, 10, 10, QLatin1Char('0'));
        b.controller->adicionarItemCodigoBarras(nullptr, codigo);
        state.PauseTiming();
        b.controller->limparVenda();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScanNoControlador)->Unit(benchmark::kMillisecond);

void BM_PalavraDigitadaAteOCatalogo(benchmark::State &state) {
    Balcao b;
    int n = 0;
    for (auto _ : state) {
        // The delay of 300 ms is the counter's own wait; measured is the work after it.
        b.controller->setTextoPesquisa(QString::fromLatin1(kPalavras[n++ % 10]) + QStringLiteral(" marca"));
        b.controller->_pesquisarTexto();
        QApplication::processEvents();
        benchmark::DoNotOptimize(b.controller->produtosFiltrados.value().size());
    }
}
BENCHMARK(BM_PalavraDigitadaAteOCatalogo)->Unit(benchmark::kMillisecond);

void BM_AbrirAPaginaAteOCatalogo(benchmark::State &state) {
    for (auto _ : state) {
        auto b = std::make_unique<Balcao>();
        benchmark::DoNotOptimize(b->controller->produtosFiltrados.value().size());
        state.PauseTiming();
        b.reset();  // closing the page is not part of opening it
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirAPaginaAteOCatalogo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

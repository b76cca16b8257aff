// Filtering the searchable list page with 100,000 products, one keystroke per
// iteration: the full update (filter + rows replaced) and, for the worker path,
// what a keystroke costs the UI thread.
#include "app/shared/components/list/default_list.h"
#include "tests/components/product_list_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <benchmark/benchmark.h>

namespace {

// Several words carry accents while the typed text has none, so the search runs over names that
// differ from it in accents.
const QStringList kWords = {"Café", "Pão", "Açúcar", "Feijão", "Arroz", "Macarrão", "Óleo", "Sabão", "Leite", "Queijo"};

// Names repeat their words in a fixed pattern, so each run filters the same data: record 12 is
// "Açúcar Pão marca 12 12g".
std::shared_ptr<ProdutoListController> hundredThousand() {
    auto c = std::make_shared<ProdutoListController>();
    c->records.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        c->records << produto(QString::number(i),
                              QString("%1 %2 marca %3 %4g").arg(kWords[i % 10], kWords[(i / 10) % 10]).arg(i % 97).arg(i % 1000));
    return c;
}

DefaultListItem tile(const RecordPtr &r) { return {.title = asProduto(r).nome, .value = r}; }

// The keystrokes of someone typing "acucar pao 5" and erasing it again.
QStringList keystrokes() {
    // Twelve characters give 24 searches: the prefixes of length 1 to 12, then 11 down to 0. The
    // last is empty, so the sequence can start over from an unfiltered list.
    const QString typed = "acucar pao 5";
    QStringList out;
    for (int i = 1; i <= typed.size(); ++i) out << typed.left(i);
    for (int i = typed.size() - 1; i >= 0; --i) out << typed.left(i);
    return out;
}

// Runs the event loop by hand until the first load is over; otherwise the load would mix with the
// timed searches.
void waitFetch(DefaultList &list) {
    while (list.bodyState() == DefaultList::BodyState::loading) QCoreApplication::processEvents();
}

void BM_KeystrokeFullUpdate(benchmark::State &state) {
    auto c = hundredThousand();
    // The threshold is shared by all lists, so it is saved here and put back at the end; the next
    // benchmark needs the original value to filter on the worker.
    const int saved = DefaultList::asyncThreshold;
    DefaultList::asyncThreshold = 1 << 30;  // filter inline: the whole update in the timing
    DefaultList list(c, tile, false, "Produtos");
    list.resize(800, 600);
    list.show();
    waitFetch(list);
    const QStringList keys = keystrokes();
    int k = 0;
    for (auto _ : state) {
        list.search(keys[k++ % keys.size()]);
        QCoreApplication::processEvents();  // repaint of the visible rows
        benchmark::DoNotOptimize(list.shownRecords().size());
    }
    DefaultList::asyncThreshold = saved;
}
BENCHMARK(BM_KeystrokeFullUpdate)->Unit(benchmark::kMillisecond);

// Times only the call to search: no events are processed inside the loop, so replacing the rows is
// left out. The wait after the loop lets the last filtering finish before the list is destroyed.
void BM_KeystrokeUiThreadCostWithWorker(benchmark::State &state) {
    auto c = hundredThousand();
    DefaultList list(c, tile, false, "Produtos");
    list.resize(800, 600);
    list.show();
    waitFetch(list);
    const QStringList keys = keystrokes();
    int k = 0;
    for (auto _ : state) {
        list.search(keys[k++ % keys.size()]);
        benchmark::DoNotOptimize(list.isFiltering());
    }
    while (list.isFiltering()) QCoreApplication::processEvents();
}
// A fixed count of 300 runs the 24 searches twelve and a half times.
BENCHMARK(BM_KeystrokeUiThreadCostWithWorker)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

int main(int argc, char **argv) {
    // Must be set before QApplication is created, which is when Qt chooses its platform plugin;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

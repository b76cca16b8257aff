// The product search filters the whole list on every keystroke, ignoring accents
// and case: one pass over 100,000 descriptions must stay well under 20 ms.
#include "app/shared/extensions/string_extensions.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Makes n upper-case product descriptions of three to seven words drawn at random, repeats
// allowed. The upper case and accents matter to the filters below: the query "acucar" has to find
// "AÇÚCAR", which differs from it in both.
std::vector<QString> descriptions(int n) {
    const QStringList words = QString::fromUtf8(
                                  "Pão Francês Açúcar Cristal Café Torrado Feijão Carioca Arroz Integral Maçã Gala "
                                  "Refrigerante Guaraná Limão Coco Ralado Queijo Muçarela Presunto Cozido Requeijão "
                                  "Cremoso Pastel Frango Catupiry Coxinha Esfiha Pizza Calabresa Cerveja Long Neck "
                                  "Água Mineral Sem Gás Suco Laranja Natural Picolé Açaí Tigela Pudim Leite Condensado "
                                  "Biscoito Recheado Chocolate Amendoim Torrado Salgado 500g 1kg 2L 350ml UN CX")
                                  .split(u' ');
    // The seed is fixed, so each call with the same n returns the same list and the benchmarks in
    // this program work on equal data.
    std::mt19937 rng(42);
    // Both bounds are inclusive, hence the - 1 to keep the index within words.
    std::uniform_int_distribution<int> pick(0, int(words.size()) - 1), len(3, 7);
    std::vector<QString> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        QString d;
        // The length is drawn once, when the loop starts. Each word brings a trailing space, and
        // the last one is trimmed below.
        for (int w = len(rng); w > 0; --w) d += words[pick(rng)] + u' ';
        out.push_back(d.trimmed().toUpper());
    }
    return out;
}

void BM_AccentInsensitiveFilter(benchmark::State &state) {
    const std::vector<QString> list = descriptions(100000);
    const QString query = QString::fromUtf8("acucar");
    size_t matches = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter reports the matches of one pass over the list and not
        // a sum that grows with the iterations.
        matches = 0;
        for (const QString &d : list)
            if (ext::containsIgnoringAccents(d, query)) ++matches;
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = double(matches);
}
BENCHMARK(BM_AccentInsensitiveFilter)->Unit(benchmark::kMillisecond);

// The same pass written with removerAcentos and a case-insensitive contains (a copy per item).
void BM_FilterByRemoverAcentosCopy(benchmark::State &state) {
    // Same list and query as the benchmark above, so both the times and the "matches" counters can
    // be compared directly.
    const std::vector<QString> list = descriptions(100000);
    const QString query = QString::fromUtf8("acucar");
    size_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const QString &d : list)
            if (ext::removerAcentos(d).contains(query, Qt::CaseInsensitive)) ++matches;
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = double(matches);
}
BENCHMARK(BM_FilterByRemoverAcentosCopy)->Unit(benchmark::kMillisecond);

// Reads each UTF-16 unit of the same list and adds it up, with no matching: the cost of just
// walking the text, to set the two filters against.
void BM_Baseline(benchmark::State &state) {
    const std::vector<QString> list = descriptions(100000);
    for (auto _ : state) {
        size_t sum = 0;
        for (const QString &d : list)
            for (QChar c : d) sum += c.unicode();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);

// The cost of one conversion of a single accented description, without the list or the search.
void BM_RemoverAcentos(benchmark::State &state) {
    const QString text = QString::fromUtf8("REFRIGERANTE GUARANÁ LIMÃO AÇAÍ PÃO FRANCÊS 2L");
    for (auto _ : state) benchmark::DoNotOptimize(ext::removerAcentos(text));
}
BENCHMARK(BM_RemoverAcentos);

}  // namespace

BENCHMARK_MAIN();

#pragma once

// Prints, after the usual table, each benchmark's time over its baseline's
// (both measured in the same run) beside the goal, or a time beside its
// limit. Used from a benchmark program's main in place of
// RunSpecifiedBenchmarks, whose status it gives back: false when a goal or a
// limit was exceeded or a benchmark failed, so that the program can end with
// a non-zero status. With repetitions (--benchmark_repetitions=N) each
// benchmark counts with its fastest one: on a shared machine the others
// mostly measure the neighbours.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace razoes {

struct Razao {
    std::string medido;
    std::string base;   // empty: `meta` is a limit in milliseconds
    double meta = 0;
};

class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred) falhou_ = true;
            if (!r.error_occurred && r.iterations > 0 && r.run_type == Run::RT_Iteration) {
                const double ms = r.real_accumulated_time * 1000.0 / double(r.iterations);
                auto [it, novo] = ms_.emplace(r.run_name.function_name, ms);
                if (!novo && ms < it->second) it->second = ms;
            }
        }
    }
    const std::map<std::string, double> &ms() const { return ms_; }
    bool falhou() const { return falhou_; }

private:
    std::map<std::string, double> ms_;
    bool falhou_ = false;
};

// The word beside a measure: "ok" within its goal, "ACIMA" past it (and `dentro` cleared).
inline const char *veredito(bool ok, bool &dentro) {
    dentro = dentro && ok;
    return ok ? "ok" : "ACIMA";
}

// Runs the selected benchmarks, then prints the ratios of those that ran:
// true when every one is within its goal and no benchmark failed.
[[nodiscard]] inline bool rodar(const std::vector<Razao> &lista) {
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool dentro = !reporter.falhou();
    bool titulo = false;
    for (const Razao &r : lista) {
        const auto m = reporter.ms().find(r.medido);
        if (m == reporter.ms().end()) continue;
        if (!titulo)
            std::printf("\n%-28s %11s  %-24s %11s %8s %8s\n", "medido", "tempo", "base", "tempo base", "razão", "meta");
        titulo = true;
        if (r.base.empty()) {
            std::printf("%-28s %8.2f ms  %-24s %11s %8s %5.0f ms %s\n", r.medido.c_str(), m->second, "(limite)", "", "",
                        r.meta, veredito(m->second <= r.meta, dentro));
            continue;
        }
        const auto b = reporter.ms().find(r.base);
        if (b == reporter.ms().end() || b->second <= 0) continue;
        const double razao = m->second / b->second;
        std::printf("%-28s %8.2f ms  %-24s %8.2f ms %8.2f %8.2f %s\n", r.medido.c_str(), m->second, r.base.c_str(),
                    b->second, razao, r.meta, veredito(razao <= r.meta, dentro));
    }
    std::fflush(stdout);
    return dentro;
}

}  // namespace razoes

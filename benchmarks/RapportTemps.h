#pragma once

// Console reporter shared by the benchmarks that print ratios against a reference:
// it keeps each run's adjusted time by benchmark name, and once the usual table is
// printed it hands those times to the benchmark's own function for its ratio lines.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bancs {

enum class Horloge { Reelle, CPU };

class RapportTemps : public benchmark::ConsoleReporter {
public:
    using Fin = std::function<void(RapportTemps const &)>;

    RapportTemps(Horloge horloge, Fin fin) : horloge_(horloge), fin_(std::move(fin)) {}

    // Adjusted time of the named benchmark, in its own unit; empty if it did not run or failed.
    std::optional<double> Temps(std::string const &nom) const
    {
        auto const t = temps_.find(nom);
        if (t == temps_.end())
            return std::nullopt;
        return t->second;
    }

    void ReportRuns(std::vector<Run> const &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (Run const &r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                temps_[r.benchmark_name()] =
                    horloge_ == Horloge::CPU ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (fin_)
            fin_(*this);
    }

private:
    Horloge horloge_;
    Fin fin_;
    std::map<std::string, double> temps_;
};

// The whole of a benchmark's main once its benchmarks are registered.
inline int LanceBancs(int argc, char **argv, Horloge horloge, RapportTemps::Fin fin)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RapportTemps rapport(horloge, std::move(fin));
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    return 0;
}

} // namespace bancs

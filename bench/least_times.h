#pragma once
// The least time of each benchmark over its repetitions (other work on the
// machine only ever adds to a time), kept by the console reporter so that a
// benchmark program can close with ratios between figures of the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline double least(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

class LeastTimes : public benchmark::ConsoleReporter {
public:
    using Summary = std::function<void(const LeastTimes&)>;
    explicit LeastTimes(Summary summary) : summary_(std::move(summary)) {}

    // Every repetition, or with aggregates only their least.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool time = run.run_type == Run::RT_Iteration || run.aggregate_name == "min";
            if (!time || run.error_occurred) continue;
            const double ns =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string key = run.run_name.function_name + "/" + run.run_name.args;
            const auto found = times_.find(key);
            times_[key] = found == times_.end() ? ns : std::min(found->second, ns);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        summary_(*this);
    }

    // Least ns per iteration of the benchmark of that name and argument; NaN
    // when it did not run.
    double ns(const std::string& name, long argument) const {
        const auto found = times_.find(name + "/" + std::to_string(argument));
        return found == times_.end() ? std::numeric_limits<double>::quiet_NaN() : found->second;
    }

private:
    Summary summary_;
    std::map<std::string, double> times_;
};

// A benchmark program's main: the flags, the benchmarks `registerAll`
// adds, then the run, closed by `summary`.
inline int runBenchmarks(int argc, char** argv, void (*registerAll)(),
                         LeastTimes::Summary summary) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    registerAll();
    LeastTimes reporter(std::move(summary));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Registers the least-time statistic on a benchmark.
inline benchmark::internal::Benchmark* withLeastTime(benchmark::internal::Benchmark* b) {
    return b->ComputeStatistics("min", least);
}

}  // namespace bench

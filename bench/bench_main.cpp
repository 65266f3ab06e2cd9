// main() of the benchmarks: one QApplication, then every registered benchmark, then the figures
// that count on a shared machine: ratios of times measured in this same run.
#include "screen/start_up.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Prints as the console does and keeps each benchmark's real time per iteration (the median
// where runs are repeated).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration && !times_.count(name)) {
                times_[name] = run.GetAdjustedRealTime() * Scale(run.time_unit);
            } else if (median) {
                times_[name] = run.GetAdjustedRealTime() * Scale(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\nRatios (real time, this run):\n");
        PrintRatio("log append, 2000 lines / 50 lines", "BM_LogAppend/2000", "BM_LogAppend/50");
        PrintRatio("window paint, 2000-line log / empty log", "BM_PaintWindow/2000",
                   "BM_PaintWindow/0");
        PrintRatio("full repaint / render of the window", "BM_RepaintWindow",
                   "BM_PaintWindow/2000");
        PrintRatio("ship name paint, 100,000 / 20 characters", "BM_PaintShipName/100000",
                   "BM_PaintShipName/20");
    }

  private:
    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            default:
                return 1;
        }
    }
    bool Has(const std::string& name) const { return times_.count(name) > 0; }
    void PrintRatio(const char* what, const std::string& a, const std::string& b) const {
        if (Has(a) && Has(b)) {
            std::printf("  %-40s %6.3f\n", what, times_.at(a) / times_.at(b));
        }
    }

    std::map<std::string, double> times_;  // nanoseconds per iteration
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    brinemark::screen::PrepareApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

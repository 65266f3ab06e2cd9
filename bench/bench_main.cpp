// main() of the benchmarks: one QApplication, then every registered benchmark.
#include <QApplication>

#include <benchmark/benchmark.h>

#include "screen/start_up.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    brinemark::screen::PrepareApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

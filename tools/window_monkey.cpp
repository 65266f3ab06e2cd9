// Long monkey runs on the real main window: random clicks, wheel turns and keys, the program and
// its state checked after every event (tests/support/window_monkey.h). Each seed plays the given
// number of events, a new campaign in a new window whenever one ends; the first finding stops
// the run and is printed with the events that led to it.
//
//   window_monkey [events per seed] [first seed] [seeds] [--last-port]
//
// --last-port starts each seed's first window in port before the last "Конвой" of a campaign.
// Runs on the offscreen platform unless QT_QPA_PLATFORM names another. Exits with 1 on a finding.
#include "tests/support/window_monkey.h"

#include "screen/start_up.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool bLastPort = std::erase(args, std::string("--last-port")) > 0;
    const int events = args.size() > 0 ? std::stoi(args[0]) : 10000;
    const std::uint32_t firstSeed = args.size() > 1 ? std::stoul(args[1]) : 1;
    const std::uint32_t seeds = args.size() > 2 ? std::stoul(args[2]) : 1;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    brinemark::screen::PrepareApplication(app);

    const auto start = bLastPort ? brinemark::testing::MonkeyStart::LastPort
                                 : brinemark::testing::MonkeyStart::NewGame;
    long long total = 0;
    QElapsedTimer all;
    all.start();
    for (std::uint32_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        QElapsedTimer timer;
        timer.start();
        brinemark::testing::WindowMonkey monkey(seed);
        std::string finding;
        try {
            finding = monkey.Play(events, start);
        } catch (const std::exception& thrown) {
            finding = std::string("threw: ") + thrown.what();
        }
        const brinemark::testing::MonkeyFigures& f = monkey.figures();
        total += f.events;
        std::printf("seed %u, %.1f s: %s\n", seed, timer.elapsed() / 1000.0,
                    brinemark::testing::FiguresText(f).c_str());
        std::fflush(stdout);
        if (!finding.empty()) {
            std::printf("\nFINDING: %s\n", finding.c_str());
            return 1;
        }
    }
    std::printf("\n%lld events over %u seeds in %.1f s, no finding\n", total, seeds,
                all.elapsed() / 1000.0);
    return 0;
}

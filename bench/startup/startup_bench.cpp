// Start-up to the first complete paint: the game against an empty Qt window of the same size.
// Whole processes are started in turn (game, window, game, window, ...), each with the
// first-paint probe preloaded, which ends it at its first complete paint; the time runs from
// the start of the process to its end, and the peak memory is the system's own account of it.
// The figures that count are the ratios, taken pair by pair, and their medians.
//
// Usage: startup_bench [RUNS]   (RUNS pairs, default 21, after 2 pairs not counted)
// The game, the empty window and the probe are taken from the folder of this program. The Qt
// platform is offscreen unless QT_QPA_PLATFORM says otherwise.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kDefaultRuns = 21;
constexpr int kWarmUpRuns = 2;
constexpr unsigned kTimeoutSeconds = 60;

struct Run {
    double milliseconds;
    double peakMiB;
};

pid_t runningChild = 0;

void KillChild(int) {
    if (runningChild > 0) {
        kill(runningChild, SIGKILL);
    }
}

std::string OwnFolder() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        std::perror("startup_bench: /proc/self/exe");
        std::exit(1);
    }
    std::string exe(path.data(), static_cast<std::size_t>(length));
    return exe.substr(0, exe.rfind('/'));
}

// The environment of the measured programs: ours, with the probe preloaded and a platform.
std::vector<std::string> ChildEnvironment(const std::string& probe) {
    std::vector<std::string> env;
    bool platform = false;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("LD_PRELOAD=", 0) == 0) {
            continue;
        }
        platform = platform || text.rfind("QT_QPA_PLATFORM=", 0) == 0;
        env.push_back(text);
    }
    env.push_back("LD_PRELOAD=" + probe);
    if (!platform) {
        env.push_back("QT_QPA_PLATFORM=offscreen");
    }
    return env;
}

Run RunOnce(const std::string& program, const std::vector<std::string>& env) {
    std::vector<char*> envp;
    for (const std::string& text : env) {
        envp.push_back(const_cast<char*>(text.c_str()));
    }
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s: %s\n", program.c_str(),
                     std::strerror(failed));
        std::exit(1);
    }
    runningChild = pid;
    alarm(kTimeoutSeconds);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto end = std::chrono::steady_clock::now();
    alarm(0);
    runningChild = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_bench: %s did not end at its first paint (status %d)\n",
                     program.c_str(), status);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintRow(const char* name, const std::vector<double>& values, const char* unit) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-28s %8.2f %-4s [%.2f .. %.2f]\n", name, Median(values), unit, *low, *high);
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    const std::string folder = OwnFolder();
    const std::string game = folder + "/brinemark";
    const std::string empty = folder + "/brinemark_empty_window";
    const std::vector<std::string> env =
        ChildEnvironment(folder + "/libbrinemark_first_paint_probe.so");
    std::signal(SIGALRM, KillChild);

    for (int k = 0; k < kWarmUpRuns; ++k) {
        RunOnce(game, env);
        RunOnce(empty, env);
    }
    std::vector<double> gameTime, emptyTime, gameMemory, emptyMemory, timeRatio, memoryRatio;
    for (int k = 0; k < runs; ++k) {
        const Run a = RunOnce(game, env);
        const Run b = RunOnce(empty, env);
        gameTime.push_back(a.milliseconds);
        emptyTime.push_back(b.milliseconds);
        gameMemory.push_back(a.peakMiB);
        emptyMemory.push_back(b.peakMiB);
        timeRatio.push_back(a.milliseconds / b.milliseconds);
        memoryRatio.push_back(a.peakMiB / b.peakMiB);
    }

    std::printf("Start-up to the first complete paint, %d pairs, median [min .. max]\n", runs);
    PrintRow("game, time", gameTime, "ms");
    PrintRow("empty window, time", emptyTime, "ms");
    PrintRow("game, peak memory", gameMemory, "MiB");
    PrintRow("empty window, peak memory", emptyMemory, "MiB");
    PrintRow("ratio game / window, time", timeRatio, "x");
    PrintRow("ratio game / window, memory", memoryRatio, "x");
    return 0;
}

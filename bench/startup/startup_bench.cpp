// Start-up to the first complete paint on the display: the game against an empty Qt window of
// the same size, and against the floor, a window of that size that paints only the texts of the
// game's first screen in the game's fonts (text_window.cpp). Whole processes are started in
// turn, Qt loading the first-paint probe into each as a plug-in (nothing is preloaded), which
// ends it at its first complete paint once that has reached the display (on X11: drawn by the
// server). The time runs from just before the process is started to that moment; the CPU time
// and the peak memory are the process's own at that moment. The figures that count are the
// ratios to the empty window, taken round by round, and their medians.
//
// Usage: startup_bench [ROUNDS]   (ROUNDS counted, default 21, after 2 rounds not counted)
// The platform is QT_QPA_PLATFORM's, offscreen where it is not set; for X11 run it on a display:
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24" startup_bench 31
// Before measuring, each program is run once more to check that its first paint is the whole
// picture: the window as the display shows it then is compared with the same window a second
// later; any difference stops the benchmark. The programs and the probe (in
// probe_plugins/generic) are taken from the folder of this program.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kDefaultRounds = 21;
constexpr int kWarmUpRounds = 2;
constexpr unsigned kTimeoutSeconds = 60;
constexpr int kSettleMs = 1000;
constexpr int kProbeFd = 3;

// One run as the probe reports it.
struct Run {
    std::string platform;
    std::string window;
    double milliseconds = 0;
    double cpuMilliseconds = 0;
    double peakMiB = 0;
    long long differingPixels = -1;  // only when settled
};

pid_t runningChild = 0;

void KillChild(int) {
    if (runningChild > 0) {
        kill(runningChild, SIGKILL);
    }
}

[[noreturn]] void Fail(const std::string& text) {
    std::fprintf(stderr, "startup_bench: %s\n", text.c_str());
    std::exit(1);
}

std::string OwnFolder() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        Fail("cannot find its own folder");
    }
    std::string exe(path.data(), static_cast<std::size_t>(length));
    return exe.substr(0, exe.rfind('/'));
}

std::string Platform() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform != nullptr && *platform != '\0' ? platform : "offscreen";
}

// The environment of the measured programs: ours, with the probe's plug-in folder, the probe
// asked for, and the platform; nothing preloaded.
std::vector<std::string> ChildEnvironment(const std::string& probePlugins) {
    static const char* const kReplaced[] = {"LD_PRELOAD=", "QT_QPA_PLATFORM=", "QT_PLUGIN_PATH=",
                                            "QT_QPA_GENERIC_PLUGINS=", "BRINEMARK_PROBE_"};
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (std::none_of(std::begin(kReplaced), std::end(kReplaced),
                         [&](const char* name) { return text.rfind(name, 0) == 0; })) {
            env.push_back(text);
        }
    }
    env.push_back("QT_PLUGIN_PATH=" + probePlugins);
    env.push_back("QT_QPA_GENERIC_PLUGINS=brinemark_first_paint_probe");
    env.push_back("QT_QPA_PLATFORM=" + Platform());
    env.push_back("BRINEMARK_PROBE_FD=" + std::to_string(kProbeFd));
    return env;
}

double NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

Run Parse(const std::string& program, const std::string& line) {
    std::map<std::string, std::string> fields;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos) {
            fields[word.substr(0, equals)] = word.substr(equals + 1);
        }
    }
    if (!fields.count("time_ms") || !fields.count("peak_kib")) {
        Fail(program + " did not report its first paint (got \"" + line + "\")");
    }
    Run run;
    run.platform = fields["platform"];
    run.window = fields["window"];
    run.milliseconds = std::stod(fields["time_ms"]);
    run.cpuMilliseconds = std::stod(fields["cpu_ms"]);
    run.peakMiB = std::stod(fields["peak_kib"]) / 1024.0;
    if (fields.count("differing_pixels")) {
        run.differingPixels = std::stoll(fields["differing_pixels"]);
    }
    return run;
}

Run RunOnce(const std::string& program, std::vector<std::string> env, bool settle = false) {
    if (settle) {
        env.push_back("BRINEMARK_PROBE_SETTLE_MS=" + std::to_string(kSettleMs));
    }
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Fail(std::string("pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, report[1], kProbeFd);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    // The start time is taken last, as close to the start as it can be.
    env.push_back("BRINEMARK_PROBE_START_NS=" + std::to_string(static_cast<long long>(NowNs())));
    std::vector<char*> envp;
    for (std::string& text : env) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    if (failed != 0) {
        Fail("cannot start " + program + ": " + std::strerror(failed));
    }
    runningChild = pid;
    alarm(kTimeoutSeconds);
    std::string line;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(report[0], buffer, sizeof buffer)) != 0) {
        if (got > 0) {
            line.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(report[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    alarm(0);
    runningChild = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail(program + " did not end at its first paint (status " + std::to_string(status) +
             "); is the platform " + Platform() + " usable here?");
    }
    return Parse(program, line);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintRow(const std::string& name, const std::vector<double>& values, const char* unit) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-40s %8.2f %-4s [%.2f .. %.2f]\n", name.c_str(), Median(values), unit, *low,
                *high);
}

// The first paint must be the whole picture and come from the window meant, on the platform
// asked for; else the figures would time something else.
void CheckFirstPaint(const char* what, const Run& run, const std::string& window) {
    if (run.platform != Platform()) {
        Fail(std::string(what) + " ran on the platform \"" + run.platform + "\", not \"" +
             Platform() + "\"");
    }
    if (run.window != window) {
        Fail(std::string(what) + " painted " + run.window + " first, not " + window);
    }
    if (run.differingPixels != 0) {
        Fail(std::string(what) +
             ": the first paint was not the whole picture: " + std::to_string(run.differingPixels) +
             " pixels changed in the next " + std::to_string(kSettleMs) + " ms");
    }
}

// A program measured, and what it measured.
struct Measured {
    const char* name;  // as the rows name it
    std::string path;
    const char* window;  // the class of the window it paints first
    std::vector<double> time = {}, cpu = {}, memory = {};
    std::vector<double> timeRatio = {}, cpuRatio = {}, memoryRatio = {};  // to the empty window
};

}  // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    const std::string folder = OwnFolder();
    const std::vector<std::string> env = ChildEnvironment(folder + "/probe_plugins");
    std::signal(SIGALRM, KillChild);
    // The empty window last: the ratios are taken to it.
    std::vector<Measured> programs = {
        {"game", folder + "/brinemark", "brinemark::screen::Form1"},
        {"texts alone", folder + "/brinemark_text_window", "QWidget"},
        {"empty window", folder + "/brinemark_empty_window", "QWidget"},
    };
    const Measured& empty = programs.back();

    const char* display = std::getenv("DISPLAY");
    std::printf("Platform: %s%s%s\n", Platform().c_str(),
                Platform() == "xcb" && display != nullptr ? ", display " : "",
                Platform() == "xcb" && display != nullptr ? display : "");
    for (const Measured& program : programs) {
        CheckFirstPaint(program.name, RunOnce(program.path, env, true), program.window);
    }
    std::printf("The first paint of each is the whole picture, as shown %d ms later.\n", kSettleMs);

    for (int k = 0; k < kWarmUpRounds; ++k) {
        for (const Measured& program : programs) {
            RunOnce(program.path, env);
        }
    }
    const std::size_t count = programs.size();
    for (int k = 0; k < rounds; ++k) {
        // Each goes first in turn, so that none always finds the caches another left.
        std::vector<Run> runs(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t which = (i + static_cast<std::size_t>(k)) % count;
            runs[which] = RunOnce(programs[which].path, env);
        }
        const Run& base = runs.back();
        for (std::size_t i = 0; i < count; ++i) {
            Measured& program = programs[i];
            program.time.push_back(runs[i].milliseconds);
            program.cpu.push_back(runs[i].cpuMilliseconds);
            program.memory.push_back(runs[i].peakMiB);
            program.timeRatio.push_back(runs[i].milliseconds / base.milliseconds);
            program.cpuRatio.push_back(runs[i].cpuMilliseconds / base.cpuMilliseconds);
            program.memoryRatio.push_back(runs[i].peakMiB / base.peakMiB);
        }
    }

    std::printf(
        "Start-up to the first complete paint on the display, %s platform, %d rounds, "
        "median [min .. max]\n",
        Platform().c_str(), rounds);
    const auto rows = [&](const char* what, const char* unit, auto member) {
        for (const Measured& program : programs) {
            PrintRow(std::string(program.name) + ", " + what, program.*member, unit);
        }
    };
    rows("time", "ms", &Measured::time);
    rows("CPU time", "ms", &Measured::cpu);
    rows("peak memory", "MiB", &Measured::memory);
    const auto ratios = [&](const char* what, auto member) {
        for (const Measured& program : programs) {
            if (&program != &empty) {
                PrintRow("ratio " + std::string(program.name) + " / window, " + what,
                         program.*member, "x");
            }
        }
    };
    ratios("time", &Measured::timeRatio);
    ratios("CPU time", &Measured::cpuRatio);
    ratios("memory", &Measured::memoryRatio);
    return 0;
}

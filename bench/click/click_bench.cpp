// Clicks as a player makes them: a scripted battle played on the shown window by real mouse
// events, each click timed from the mouse release to the window's last repaint reaching the
// display, against a bare button in an otherwise empty window of the same size clicked in turn
// with it. The figures that count are the ratios to the bare button's median in the same run.
//
// The script is one convoy of a campaign played by the tests' simple player with fixed dice:
// "Конвой", the moves, three wolf packs and a lone U-boat ("Бой"), the searches, "Атака",
// selections, station moves, U-boat clicks, "Ход подлодок", "Конец цикла", and "Конвой" again.
// Before every click the message log is topped up to 2,000 lines (not timed), so every command
// meets a long log; "Вперед" empties it.
//
// Usage: click_bench [--rounds N] [--warmup N] [--quiet-ms MS] [--mouse xtest|qtest]
//                    [--csv FILE]
// On xcb (under Xvfb) the mouse is the X server's, through XTest, unless --mouse qtest: without
// XTest it refuses to run. On the offscreen platform the events are handed to the window as the
// platform would (QTest).
#include "bench/click/click_timing.h"
#include "rules/dice.h"
#include "screen/drawn_controls.h"
#include "screen/form1.h"
#include "screen/grid_table.h"
#include "screen/start_up.h"
#include "tests/support/campaign_player.h"
#include "tests/support/window_player.h"

#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace bench = brinemark::bench;
namespace rules = brinemark::rules;
namespace screen = brinemark::screen;
namespace testing = brinemark::testing;
using std::chrono::milliseconds;

// One convoy with three wolf packs and a lone U-boat, every search, 117 clicks.
constexpr std::uint32_t kScriptSeed = 114;
constexpr int kLogLines = 2000;
constexpr int kMaxClicksPerRound = 400;
constexpr double kFrameMs = 1000.0 / 60;
constexpr QSize kWindowSize(1865, 831);
// The bare button's window lies below the game's, on the screen of the X server.
constexpr QPoint kBareWindowAt(0, 860);
constexpr QRect kBareButton(10, 10, 90, 90);

struct Settings {
    int rounds = 5;
    int warmup = 1;
    milliseconds quiet{30};
    std::string mouse;  // empty: XTest on xcb, else QTest
    std::string csv;
};

struct Sample {
    int round = 0;
    std::string what;  // the command: a caption, or the kind of click
    double gameMs = 0;
    double bareMs = 0;
    int gamePaints = 0;  // paints flushed after the release
};

double Milliseconds(bench::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Nearest rank.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

// What a click does, as the report names it.
std::string WhatOf(const testing::Action& action) {
    switch (action.kind) {
        case testing::Action::Kind::Press:
            return std::string("\"") + testing::Caption(action.command) + "\"";
        case testing::Action::Kind::SelectEscort:
            return "selection (escort counter)";
        case testing::Action::Kind::SelectRow:
            return "selection (table row)";
        case testing::Action::Kind::Station:
            return "station move";
        case testing::Action::Kind::UBoat:
            return "U-boat click";
    }
    return "?";
}

// The button of a shown window with this caption.
QToolButton* ShownButton(screen::Form1& form, testing::Command command) {
    const QString caption = QString::fromUtf8(testing::Caption(command));
    for (QToolButton* button : form.findChildren<QToolButton*>()) {
        if (button->text() == caption && button->isVisibleTo(&form) && button->isEnabled()) {
            return button;
        }
    }
    return nullptr;
}

// Where the window takes the click the action is, and the widget that must lie there.
std::pair<QPoint, QWidget*> PlaceOf(screen::Form1& form, const testing::Action& action) {
    QWidget* target = nullptr;
    const int k = action.index;
    switch (action.kind) {
        case testing::Action::Kind::Press:
            target = ShownButton(form, action.command);
            break;
        case testing::Action::Kind::SelectEscort:
            target = form.IShip[k];
            break;
        case testing::Action::Kind::Station:
            target = form.Box[k];
            break;
        case testing::Action::Kind::UBoat:
            target = form.Iboot[k];
            break;
        case testing::Action::Kind::SelectRow: {
            QTableWidgetItem* cell = form.Grid->item(k - 1, 1);
            if (cell == nullptr) {
                throw std::runtime_error("no ship-table row " + std::to_string(k));
            }
            const QRect rect = form.Grid->visualItemRect(cell);
            return {form.Grid->viewport()->mapTo(&form, rect.center()), form.Grid->viewport()};
        }
    }
    const std::optional<QPoint> at = testing::ClickablePoint(form, target);
    if (!at) {
        throw std::runtime_error("cannot click: " + testing::Describe(action));
    }
    return {*at, target};
}

// Battle lines in the five colours of the log.
void TopUpLog(screen::Form1& form) {
    static const rules::Colour kColours[] = {rules::kPlain, rules::kRed, rules::kGreen,
                                             rules::kYellow, rules::kWhite};
    for (int k = form.text1->document()->blockCount() - 1; k < kLogLines; ++k) {
        rules::Colour colour = kColours[k % 5];
        form.DebugTxt("Подлодка " + std::to_string(k % 15 + 1) + " атаковала с далекой дистанции",
                      colour);
    }
}

class ClickBench {
  public:
    ClickBench(bench::ClickApplication& app, const Settings& settings)
        : app_(app), settings_(settings) {
        // On X11 the clicks that count are the server's: QTest events would skip its part of
        // a click, so the run is refused rather than quietly measuring something else.
        if (settings.mouse != "qtest" && app.OnX11()) {
            if (!bench::kXTestBuiltIn) {
                throw std::runtime_error(
                    "built without XTest, which real mouse events on X11 need: install Debian "
                    "libxcb-xtest0-dev (tools/install_dependencies.sh --bench), configure and "
                    "build again; or pass --mouse qtest for QTest events");
            }
            mouse_ = bench::NewXTestMouse(app);
            if (!mouse_) {
                throw std::runtime_error("the X server offers no XTest extension");
            }
        } else if (settings.mouse == "xtest") {
            throw std::runtime_error("--mouse xtest needs the xcb platform");
        }
        if (!mouse_) {
            mouse_ = bench::NewPlatformMouse();
        }
        bare_.setWindowTitle(QStringLiteral("bare button"));
        bare_.resize(kWindowSize);
        bare_.move(kBareWindowAt);
        bareButton_ = new QToolButton(&bare_);
        bareButton_->setGeometry(kBareButton);
        bareButton_->setText(QStringLiteral("Вперед"));
        Show(bare_);
    }

    const char* MouseName() const { return mouse_->Name(); }

    // One round: a new game with the script's dice, played to the second "Конвой".
    void PlayRound(int round, std::vector<Sample>& samples) {
        rules::StandardRandom dice(kScriptSeed);
        testing::SimplePlayer player;
        testing::PlayerPrompts prompts(player);
        screen::Form1::Options options;
        options.random = &dice;
        options.prompts = &prompts;
        screen::Form1 form(options);
        form.Form_Load();
        form.move(0, 0);
        Show(form);

        int convoys = 0;
        for (int clicks = 0; clicks < kMaxClicksPerRound; ++clicks) {
            const testing::Action action = player.Next(testing::ReadWindowSight(form));
            TopUpLog(form);
            Settle();
            Sample sample;
            sample.round = round;
            sample.what = WhatOf(action);
            sample.bareMs = TimedClick(bare_, bareButton_->geometry().center(), bareButton_).ms;
            const auto [at, target] = PlaceOf(form, action);
            const Timed game = TimedClick(form, at, target);
            sample.gameMs = game.ms;
            sample.gamePaints = game.paints;
            samples.push_back(sample);
            if (action == testing::Action::Press(testing::Command::NewConvoy) && ++convoys == 2) {
                return;
            }
        }
        throw std::runtime_error("the script did not end within its clicks");
    }

  private:
    void Show(QWidget& window) {
        window.show();
        bench::RunUntilQuiet(
            app_, [&] { return window.windowHandle() && window.windowHandle()->isExposed(); },
            settings_.quiet);
    }

    void Settle() {
        bench::RunUntilQuiet(
            app_, [] { return true; }, settings_.quiet);
    }

    struct Timed {
        double ms;   // from the release to the last flush after it
        int paints;  // flushes after the release
    };

    // Pointer onto the point, press, release.
    Timed TimedClick(QWidget& window, QPoint at, const QWidget* target) {
        if (window.childAt(at) != target) {
            throw std::runtime_error("the click would miss " + target->objectName().toStdString());
        }
        mouse_->MoveTo(window, at);
        Settle();
        const long presses = app_.Presses();
        mouse_->Press(window, at);
        bench::RunUntilQuiet(
            app_, [&] { return app_.Presses() > presses; }, settings_.quiet);
        const long releases = app_.Releases();
        const long flushes = app_.Flushes();
        const bench::Clock::time_point start = bench::Clock::now();
        mouse_->Release(window, at);
        bench::RunUntilQuiet(
            app_, [&] { return app_.Releases() > releases; }, settings_.quiet);
        return {Milliseconds(std::max(app_.LastFlush(), app_.LastReleaseHandled()) - start),
                static_cast<int>(app_.Flushes() - flushes)};
    }

    bench::ClickApplication& app_;
    const Settings& settings_;
    std::unique_ptr<bench::Mouse> mouse_;
    QWidget bare_;
    QToolButton* bareButton_ = nullptr;
};

// Pads a UTF-8 text to a width in characters.
std::string Padded(const std::string& text, int width) {
    return QString::fromStdString(text).leftJustified(width).toStdString();
}

void Report(const std::vector<Sample>& samples, const Settings& settings, const char* mouse) {
    std::vector<double> game;
    std::vector<double> bare;
    std::map<std::string, std::vector<const Sample*>> byCommand;
    int overFrame = 0;
    for (const Sample& s : samples) {
        game.push_back(s.gameMs);
        bare.push_back(s.bareMs);
        byCommand[s.what].push_back(&s);
        overFrame += s.gameMs > kFrameMs ? 1 : 0;
    }
    const double bareMedian = Median(bare);
    std::printf("\nplatform %s, %s; %d rounds after %d not counted; %zu clicks of each\n",
                qPrintable(QGuiApplication::platformName()), mouse, settings.rounds,
                settings.warmup, samples.size());
    std::printf("bare button: median %.2f ms, 90th percentile %.2f ms\n", bareMedian,
                Percentile(bare, 90));
    std::printf(
        "game clicks: median %.2f ms (%.2f of the bare button), 90th percentile %.2f ms "
        "(%.2f), %d of %zu over a 60 Hz frame\n\n",
        Median(game), Median(game) / bareMedian, Percentile(game, 90),
        Percentile(game, 90) / bareMedian, overFrame, game.size());
    std::printf("%s %5s %9s %9s %9s %7s %7s\n", Padded("command", 28).c_str(), "n", "median", "p90",
                "max", "/ bare", "paints");
    for (const auto& [what, clicks] : byCommand) {
        std::vector<double> times;
        double paints = 0;
        for (const Sample* s : clicks) {
            times.push_back(s->gameMs);
            paints += s->gamePaints;
        }
        const double median = Median(times);
        std::printf("%s %5zu %6.2f ms %6.2f ms %6.2f ms %7.2f %7.2f%s\n", Padded(what, 28).c_str(),
                    times.size(), median, Percentile(times, 90),
                    *std::max_element(times.begin(), times.end()), median / bareMedian,
                    paints / static_cast<double>(clicks.size()),
                    median > kFrameMs ? "  over a frame" : "");
    }
    std::printf("(paints: the window's paints flushed after the release, on average)\n");
}

void WriteCsv(const std::vector<Sample>& samples, const std::string& path) {
    std::ofstream out(path);
    out << "round,command,game_ms,bare_ms,game_paints\n";
    for (const Sample& s : samples) {
        QString what = QString::fromStdString(s.what);
        what.replace(QLatin1Char('"'), QLatin1String("\"\""));
        out << s.round << ",\"" << what.toStdString() << "\"," << s.gameMs << ',' << s.bareMs << ','
            << s.gamePaints << '\n';
    }
}

Settings ParseSettings(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--rounds" && hasValue) {
            settings.rounds = std::stoi(argv[++i]);
        } else if (arg == "--warmup" && hasValue) {
            settings.warmup = std::stoi(argv[++i]);
        } else if (arg == "--quiet-ms" && hasValue) {
            settings.quiet = milliseconds(std::stoi(argv[++i]));
        } else if (arg == "--mouse" && hasValue) {
            settings.mouse = argv[++i];
        } else if (arg == "--csv" && hasValue) {
            settings.csv = argv[++i];
        } else {
            throw std::invalid_argument("unknown argument: " + arg);
        }
    }
    if (settings.rounds < 1 || settings.warmup < 0 || settings.quiet.count() < 1 ||
        (!settings.mouse.empty() && settings.mouse != "xtest" && settings.mouse != "qtest")) {
        throw std::invalid_argument("bad arguments");
    }
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        bench::ClickApplication app(argc, argv);
        screen::PrepareApplication(app);
        const Settings settings = ParseSettings(argc, argv);
        ClickBench clicks(app, settings);
        std::vector<Sample> samples;
        for (int round = 1 - settings.warmup; round <= settings.rounds; ++round) {
            std::vector<Sample> played;
            clicks.PlayRound(round, played);
            std::fprintf(stderr, "round %d: %zu clicks\n", round, played.size());
            if (round >= 1) {
                samples.insert(samples.end(), played.begin(), played.end());
            }
        }
        Report(samples, settings, clicks.MouseName());
        if (!settings.csv.empty()) {
            WriteCsv(samples, settings.csv);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "click_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}

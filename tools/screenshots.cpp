// Plays a campaign in the real window with the tests' simple player, clicking the window as a
// player does, and saves three pictures of what the screen shows: the main window in port, a
// battle with U-boats and contact marks on the board, and the service log at its end.
//
//   screenshots <folder> [seed]
//
// Run it on a display (xvfb-run gives one): the pictures are grabbed from the screen. On a
// platform without a screen to grab (offscreen) the windows are rendered instead.
#include "rules/dice.h"
#include "screen/form1.h"
#include "screen/service_log.h"
#include "screen/start_up.h"
#include "tests/support/board_sight.h"
#include "tests/support/campaign_player.h"
#include "tests/support/window_player.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <string>

namespace {

using brinemark::testing::BoardSight;

constexpr int kPortConvoy = 12;     // the port shot: on arrival after this many convoys
constexpr int kBattleBoats = 5;     // the battle shot: at least this many U-boats shown,
constexpr int kBattleDetected = 2;  // this many of them detected
constexpr int kBattleHidden = 1;    // this many not,
constexpr int kBattleReported = 1;  // and this many with a contact mark
constexpr int kSettleMs = 300;      // time for the window system to show the last paint
constexpr int kCommandLimit = 20000;

// Lets the window system take in and show everything painted so far.
void Settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kSettleMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// The window as the screen shows it; rendered instead where there is no screen to grab.
bool Save(QWidget& window, const QString& file) {
    Settle();
    QPixmap picture;
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        picture = window.screen()->grabWindow(window.winId());
    }
    if (picture.isNull()) {
        picture = window.grab();
    }
    const bool saved = picture.save(file, "PNG", 0);  // 0: the smallest file
    std::printf("%s %s (%dx%d)\n", saved ? "wrote" : "could not write", qPrintable(file),
                picture.width(), picture.height());
    return saved;
}

bool bBattleWorthShowing(const BoardSight& sight) {
    if (sight.stage != brinemark::rules::StageAttack) {
        return false;
    }
    int shown = 0;
    int detected = 0;
    int reported = 0;
    for (const brinemark::testing::BoatSight& boat : sight.boats) {
        shown += boat.bShown ? 1 : 0;
        detected += boat.bShown && boat.bDetected ? 1 : 0;
        reported += boat.bShown && boat.bReported ? 1 : 0;
    }
    return shown >= kBattleBoats && detected >= kBattleDetected &&
           shown - detected >= kBattleHidden && reported >= kBattleReported;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    brinemark::screen::PrepareApplication(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshots <folder> [seed]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const std::uint32_t seed = argc > 2 ? std::stoul(argv[2]) : 1942;
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }

    brinemark::testing::SimplePlayer player;
    brinemark::rules::StandardRandom dice(seed);
    brinemark::testing::PlayerPrompts prompts(player);
    brinemark::screen::Form1::Options options;
    options.random = &dice;
    options.prompts = &prompts;
    brinemark::screen::Form1 form(options);
    form.Form_Load();
    form.move(0, 0);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }

    bool bPortSaved = false;
    bool bBattleSaved = false;
    for (int command = 1; !form.state().bGameOver; ++command) {
        const BoardSight sight = brinemark::testing::ReadWindowSight(form);
        if (!bPortSaved && sight.stage == brinemark::rules::StageInPort &&
            form.state().Career.ConvoyCount >= kPortConvoy) {
            bPortSaved = Save(form, folder.filePath(QStringLiteral("in_port.png")));
        }
        if (!bBattleSaved && bBattleWorthShowing(sight)) {
            bBattleSaved = Save(form, folder.filePath(QStringLiteral("battle.png")));
        }
        const std::string fault = brinemark::testing::PerformByClicks(form, player.Next(sight));
        if (!fault.empty() || command > kCommandLimit) {
            std::fprintf(stderr, "command %d: %s\n", command,
                         fault.empty() ? "the campaign does not end" : fault.c_str());
            return 1;
        }
    }
    brinemark::screen::ServiceLogWindow* log = form.frmLog.data();
    const bool bLogSaved =
        log != nullptr && Save(*log, folder.filePath(QStringLiteral("service_log.png")));
    if (!bPortSaved || !bBattleSaved || !bLogSaved) {
        std::fprintf(stderr, "the campaign of seed %u did not show every moment\n", seed);
        return 1;
    }
    return 0;
}

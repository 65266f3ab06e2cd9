// What the window shows after each click is what a paint of the whole window shows: the parts
// a command repaints, and the order and moment it repaints them in, leave no stale pixel.
#include "rules/dice.h"
#include "screen/fonts.h"
#include "screen/form1.h"
#include "tests/support/campaign_player.h"
#include "tests/support/window_player.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace brinemark::testing {
namespace {

// Dice of a first convoy with three wolf packs and a lone U-boat, fought with every search.
constexpr std::uint32_t kBattleSeed = 114;

// Where two pictures of the window differ, in words; empty when they agree.
std::string Difference(const QImage& shown, const QImage& painted) {
    if (shown.size() != painted.size()) {
        return "sizes differ";
    }
    QRect differing;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (a[x] != b[x]) {
                differing |= QRect(x, y, 1, 1);
            }
        }
    }
    if (differing.isEmpty()) {
        return {};
    }
    return "pixels differ within " + std::to_string(differing.width()) + " x " +
           std::to_string(differing.height()) + " at " + std::to_string(differing.x()) + ", " +
           std::to_string(differing.y());
}

TEST(ScreenPixels, EveryClickOfABattleLeavesTheWindowAsAWholePaintShowsIt) {
    screen::InstallFontSubstitutes();
    SimplePlayer player;
    PlayerPrompts prompts(player);
    rules::StandardRandom dice(kBattleSeed);
    screen::Form1::Options options;
    options.random = &dice;
    options.prompts = &prompts;
    screen::Form1 form(options);
    form.Form_Load();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QScreen* screen = form.windowHandle()->screen();
    int convoys = 0;
    for (int click = 1; click <= 200 && convoys < 2; ++click) {
        const Action action = player.Next(ReadWindowSight(form));
        ASSERT_EQ(PerformByClicks(form, action), "");
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The platform's picture of the window is what its last paints left; the widget's own
        // picture is painted whole, now.
        const QImage shown =
            screen->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage painted = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(Difference(shown, painted), "")
            << "after click " << click << ": " << Describe(action);
        convoys += action == Action::Press(Command::NewConvoy) ? 1 : 0;
    }
    EXPECT_EQ(convoys, 2) << "the battle's convoy is played to its end";
}

}  // namespace
}  // namespace brinemark::testing

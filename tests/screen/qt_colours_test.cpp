/*
 * Checks the conversion from game colours to QColor: a plain value holds red in its lowest byte
 * and blue in its third, and the system colour constants resolve to the application palette's
 * button, base and text colours.
 */
#include "screen/qt_colours.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace brinemark::screen {
namespace {

TEST(QtColours, GameColoursKeepRedInTheLowestByte) {
    struct Case {
        rules::Colour value;
        QColor colour;
    };
    // For example, 0xC0C0FF has 0xFF in its lowest byte, so red is 255, while 0xC0 gives green and
    // blue, making QColor(255, 192, 192).
    const std::vector<Case> cases = {
        {0x0000FF, QColor(255, 0, 0)}, {0xFF0000, QColor(0, 0, 255)},
        {0x00FF00, QColor(0, 255, 0)}, {0xC0C0FF, QColor(255, 192, 192)},
        {0x800000, QColor(0, 0, 128)}, {0x404040, QColor(64, 64, 64)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToQColor(c.value), c.colour) << std::hex << c.value;
    }
}

TEST(QtColours, SystemColoursComeFromThePalette) {
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(ToQColor(kSystemButtonFace), palette.color(QPalette::Button));
    EXPECT_EQ(ToQColor(kSystemWindow), palette.color(QPalette::Base));
    EXPECT_EQ(ToQColor(kSystemWindowText), palette.color(QPalette::Text));
}

}  // namespace
}  // namespace brinemark::screen

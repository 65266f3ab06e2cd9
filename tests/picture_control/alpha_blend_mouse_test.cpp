/*
 * Drives an AlphaBlendImage with synthetic Qt mouse events and checks which of its signals come
 * out. EventLog connects to the control's click, double-click, context-menu, mouse-down and
 * mouse-up signals and records them as strings in arrival order. Perform replays a list of press,
 * release and double-click steps through QTest. The fixture shows a 90 x 60 control and builds its
 * log after the control, so the log's slots are always connected before any handler a test adds.
 * The unit tests instead give the control a plain QWidget parent whose ScaleUnits property decides
 * the unit that positions arrive in.
 */
#include "picture_control/alpha_blend_image.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace brinemark::picture_control {
namespace {

// The events the control raised, in order, with the button of the mouse events.
class EventLog {
  public:
    // Qt calls slots in connection order, and these connect before any test handler. So the log
    // records MouseDown and MouseUp with the button as the control reported it, before a later
    // handler can change it through the reference.
    explicit EventLog(AlphaBlendImage& control) {
        QObject::connect(&control, &AlphaBlendImage::Click, [this] { events.push_back("Click"); });
        QObject::connect(&control, &AlphaBlendImage::DblClick,
                         [this] { events.push_back("DblClick"); });
        QObject::connect(&control, &AlphaBlendImage::ContextMenu,
                         [this] { events.push_back("ContextMenu"); });
        QObject::connect(&control, &AlphaBlendImage::MouseDown,
                         [this](int& Button, int&, float&, float&) {
                             events.push_back("MouseDown " + std::to_string(Button));
                         });
        QObject::connect(&control, &AlphaBlendImage::MouseUp,
                         [this](int& Button, int&, float&, float&) {
                             events.push_back("MouseUp " + std::to_string(Button));
                         });
    }

    // Counts exact matches only, so "MouseDown 1" is not counted under "MouseDown".
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    std::vector<std::string> events;
};

enum class Action { Press, Release, DoubleClick };

struct Step {
    Action action;
    Qt::MouseButton button;
    QPoint pos;
};

// Steps run in list order and send no keyboard modifiers.
void Perform(AlphaBlendImage& control, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.action) {
            case Action::Press:
                QTest::mousePress(&control, step.button, {}, step.pos);
                break;
            case Action::Release:
                QTest::mouseRelease(&control, step.button, {}, step.pos);
                break;
            case Action::DoubleClick:
                QTest::mouseDClick(&control, step.button, {}, step.pos);
                break;
        }
    }
}

class AlphaBlendImageMouse : public ::testing::Test {
  protected:
    void SetUp() override {
        control.resize(90, 60);
        control.show();
    }

    // Declared before log so that it exists when log's initializer connects to it; members are
    // destroyed in reverse, log first.
    AlphaBlendImage control;
    EventLog log{control};
};

TEST_F(AlphaBlendImageMouse, ClickComesFromPressAndReleaseInside) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
        int contextMenus;
    };
    const Step leftDown{Action::Press, Qt::LeftButton, {10, 10}};
    // A left press then release counts as a click only when the release lands inside columns 0 to
    // 89 and rows 0 to 59. x 90 or y 60 equal the size and are outside, while (89, 59) is the last
    // pixel inside. A right press and release raises ContextMenu instead of Click, and the middle
    // button raises neither. A release with no press, or a second release after one click, raises
    // nothing, so each press arms a single click.
    const std::vector<Case> cases = {
        {"left click inside", {leftDown, {Action::Release, Qt::LeftButton, {10, 10}}}, 1, 0},
        {"release outside", {leftDown, {Action::Release, Qt::LeftButton, {120, 10}}}, 0, 0},
        {"release at x equal to the width",
         {leftDown, {Action::Release, Qt::LeftButton, {90, 10}}},
         0,
         0},
        {"release on the last column",
         {leftDown, {Action::Release, Qt::LeftButton, {89, 59}}},
         1,
         0},
        {"release at y equal to the height",
         {leftDown, {Action::Release, Qt::LeftButton, {10, 60}}},
         0,
         0},
        {"release left of the control",
         {leftDown, {Action::Release, Qt::LeftButton, {-1, 10}}},
         0,
         0},
        {"press one button, release another",
         {leftDown, {Action::Release, Qt::RightButton, {10, 10}}},
         0,
         0},
        {"release without a press", {{Action::Release, Qt::LeftButton, {10, 10}}}, 0, 0},
        {"right click",
         {{Action::Press, Qt::RightButton, {10, 10}}, {Action::Release, Qt::RightButton, {10, 10}}},
         0,
         1},
        {"middle click",
         {{Action::Press, Qt::MiddleButton, {10, 10}},
          {Action::Release, Qt::MiddleButton, {10, 10}}},
         0,
         0},
        {"one press, two releases",
         {leftDown,
          {Action::Release, Qt::LeftButton, {10, 10}},
          {Action::Release, Qt::LeftButton, {10, 10}}},
         1,
         0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The control is shared by all cases and only the log is reset, so any button state a case
        // leaves carries into the next and case order matters.
        log.events.clear();
        Perform(control, test.steps);
        EXPECT_EQ(log.Count("Click"), test.clicks);
        EXPECT_EQ(log.Count("ContextMenu"), test.contextMenus);
    }
}

TEST_F(AlphaBlendImageMouse, DoubleClickRaisesTwoClicks) {
    Perform(control, {{Action::Press, Qt::LeftButton, {10, 10}},
                      {Action::Release, Qt::LeftButton, {10, 10}},
                      {Action::DoubleClick, Qt::LeftButton, {10, 10}},
                      {Action::Release, Qt::LeftButton, {10, 10}}});
    // The double-click raises DblClick with no MouseDown before it. The release after it still
    // yields MouseUp 1 and a second Click, so two Clicks surround the one DblClick.
    EXPECT_EQ(log.events, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "Click", "DblClick",
                                                    "MouseUp 1", "Click"}));
}

TEST_F(AlphaBlendImageMouse, MouseUpHandlerCancelsTheClickAndLeavesTheButtonArmed) {
    bool cancel = true;
    // Connected after the fixture's log, so the log still records "MouseUp 1" before this handler
    // overwrites the button with -1.
    QObject::connect(&control, &AlphaBlendImage::MouseUp,
                     [&cancel](int& Button, int&, float&, float&) {
                         if (cancel) {
                             Button = -1;
                         }
                     });
    Perform(control, {{Action::Press, Qt::LeftButton, {10, 10}},
                      {Action::Release, Qt::LeftButton, {10, 10}}});
    EXPECT_EQ(log.Count("Click"), 0);
    cancel = false;
    // A release with no new press now raises Click, which shows the cancelled release left the
    // earlier press armed.
    Perform(control, {{Action::Release, Qt::LeftButton, {10, 10}}});
    EXPECT_EQ(log.Count("Click"), 1);
}

TEST_F(AlphaBlendImageMouse, MouseDownHandlerThatClearsTheButtonSuppressesTheClick) {
    QObject::connect(&control, &AlphaBlendImage::MouseDown,
                     [](int& Button, int&, float&, float&) { Button = 0; });
    Perform(control, {{Action::Press, Qt::LeftButton, {10, 10}},
                      {Action::Release, Qt::LeftButton, {10, 10}}});
    EXPECT_EQ(log.Count("Click"), 0);
}

TEST(AlphaBlendImageMouseUnits, PositionsArriveInTheContainersUnit) {
    struct Case {
        const char* name;
        std::optional<QString> scaleUnits;  // none: the container names no unit
        float x;                            // for the pixel column 30
        float y;                            // for the pixel row 16
    };
    // At pixel (30, 16), twips use 15 per pixel (450, 240) and points 0.75 (22.5, 12). Inches use
    // 1/96 (0.3125 is 30/96), millimetres 25.4/96 and centimetres 2.54/96. Characters use 8 pixels
    // across and 16 down (3.75, 1). The name must match in letter case, since "pixel" gives twips.
    // Any unknown text gives twips, and a container with no ScaleUnits property gives pixels.
    const std::vector<Case> cases = {
        {"Twip", QStringLiteral("Twip"), 450.0f, 240.0f},
        {"Point", QStringLiteral("Point"), 22.5f, 12.0f},
        {"Pixel", QStringLiteral("Pixel"), 30.0f, 16.0f},
        {"Character", QStringLiteral("Character"), 3.75f, 1.0f},
        {"Inch", QStringLiteral("Inch"), 0.3125f, 16.0f / 96.0f},
        {"Millimeter", QStringLiteral("Millimeter"), 7.9375f, 16.0f * 25.4f / 96.0f},
        {"Centimeter", QStringLiteral("Centimeter"), 0.79375f, 16.0f * 2.54f / 96.0f},
        {"letter case counts", QStringLiteral("pixel"), 450.0f, 240.0f},
        {"unknown text is twips", QStringLiteral("Furlong"), 450.0f, 240.0f},
        {"no unit named is pixels", std::nullopt, 30.0f, 16.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh container per case, never shown; the control is its child and is deleted with
        // it.
        QWidget container;
        if (test.scaleUnits.has_value()) {
            container.setProperty("ScaleUnits", *test.scaleUnits);
        }
        auto* control = new AlphaBlendImage(&container);
        control->resize(90, 60);
        float x = -1.0f;
        float y = -1.0f;
        int shift = -1;
        QObject::connect(control, &AlphaBlendImage::MouseDown,
                         [&](int&, int& Shift, float& X, float& Y) {
                             x = X;
                             y = Y;
                             shift = Shift;
                         });
        // Shift plus Alt is expected to arrive in the Shift argument as 1 | 4, which is 5.
        QTest::mousePress(control, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, {30, 16});
        EXPECT_FLOAT_EQ(x, test.x);
        EXPECT_FLOAT_EQ(y, test.y);
        EXPECT_EQ(shift, 1 | 4);
    }
}

TEST(AlphaBlendImageMouseUnits, ContainerUnitFollowsTheScaleUnitsNotice) {
    QWidget container;
    container.setProperty("ScaleUnits", QStringLiteral("Pixel"));
    auto* control = new AlphaBlendImage(&container);
    control->resize(90, 60);
    float x = -1.0f;
    QObject::connect(control, &AlphaBlendImage::MouseMove,
                     [&x](int&, int&, float& X, float&) { x = X; });
    // The press holds the left button down through the moves that follow; the release at the end
    // lets go of it.
    QTest::mousePress(control, Qt::LeftButton, {}, {2, 2});
    QTest::mouseMove(control, {30, 16});
    EXPECT_FLOAT_EQ(x, 30.0f);
    // Setting a dynamic property sends the container a DynamicPropertyChange event. The next move
    // is expected in points, so the unit is not fixed when the control is created.
    container.setProperty("ScaleUnits", QStringLiteral("Point"));
    QTest::mouseMove(control, {30, 16});
    EXPECT_FLOAT_EQ(x, 22.5f);
    QTest::mouseRelease(control, Qt::LeftButton, {}, {2, 2});
}

}  // namespace
}  // namespace brinemark::picture_control

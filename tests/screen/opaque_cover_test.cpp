// The part of a window its controls cover with pixels of their own, which a change of the
// window's background need not repaint.
#include "screen/opaque_cover.h"

#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brinemark::screen {
namespace {

struct CoverCase {
    std::string what;
    std::function<void(QWidget& control)> make;  // the control at 10, 20, 30 x 40
    bool covers;
};

TEST(OpaqueCover, CountsOnlyControlsThatPaintEveryPixel) {
    const auto fill = [](QWidget& control, const QColor& colour) {
        QPalette palette = control.palette();
        palette.setColor(control.backgroundRole(), colour);
        control.setPalette(palette);
        control.setAutoFillBackground(true);
    };
    const std::vector<CoverCase> cases = {
        {"paints every pixel", [](QWidget& c) { c.setAttribute(Qt::WA_OpaquePaintEvent); }, true},
        {"fills with an opaque colour", [&](QWidget& c) { fill(c, Qt::darkBlue); }, true},
        {"fills with a see-through colour", [&](QWidget& c) { fill(c, QColor(0, 0, 128, 200)); },
         false},
        {"draws on what lies beneath", [](QWidget&) {}, false},
        {"hidden",
         [](QWidget& c) {
             c.setAttribute(Qt::WA_OpaquePaintEvent);
             c.hide();
         },
         false},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(200, 100);
        auto* control = new QWidget(&window);
        control->setGeometry(10, 20, 30, 40);
        c.make(*control);
        EXPECT_EQ(CoveredByOpaqueControls(window), c.covers ? QRegion(10, 20, 30, 40) : QRegion());
    }
}

TEST(OpaqueCover, LooksIntoSeeThroughContainersAndClipsToThem) {
    QWidget window;
    window.resize(200, 100);
    auto* layer = new QWidget(&window);  // see-through, as the board layer
    layer->setGeometry(50, 10, 100, 50);
    auto* inside = new QWidget(layer);
    inside->setGeometry(10, 10, 20, 20);
    inside->setAttribute(Qt::WA_OpaquePaintEvent);
    auto* reachingOut = new QWidget(layer);
    reachingOut->setGeometry(90, 40, 30, 30);  // only its upper left 10 x 10 lies in the layer
    reachingOut->setAttribute(Qt::WA_OpaquePaintEvent);
    auto* opaque = new QWidget(&window);
    opaque->setGeometry(0, 70, 40, 30);
    opaque->setAttribute(Qt::WA_OpaquePaintEvent);
    auto* onTopOfOpaque = new QWidget(opaque);  // within a covered place: nothing to add
    onTopOfOpaque->setGeometry(5, 5, 10, 10);

    EXPECT_EQ(CoveredByOpaqueControls(window),
              QRegion(60, 20, 20, 20) + QRegion(140, 50, 10, 10) + QRegion(0, 70, 40, 30));
}

}  // namespace
}  // namespace brinemark::screen

// The message log's scroll bar shows exactly what the style's own scroll bar shows.
#include "screen/log_scroll_bar.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brinemark::screen {
namespace {

QImage Painted(QScrollBar& bar) {
    QImage image(bar.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);  // shows wherever the bar leaves its ground unpainted
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(LogScrollBar, LooksLikeTheStylesOwnAsTheLogGrowsAndScrolls) {
    struct Step {
        int maximum;
        int value;
        bool enabled;
    };
    // A log growing line by line and scrolled to its end, then scrolled back, then disabled.
    std::vector<Step> steps;
    for (int maximum = 0; maximum <= 900; maximum += 15) {
        steps.push_back({maximum, maximum, true});
    }
    for (int maximum = 29000; maximum <= 29300; maximum += 15) {
        steps.push_back({maximum, maximum, true});
    }
    for (const int value : {0, 1, 7000, 28985, 29300}) {
        steps.push_back({29300, value, true});
    }
    steps.push_back({29300, 29300, false});

    LogScrollBar ours(nullptr);
    QScrollBar styles(Qt::Vertical, nullptr);
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&ours), &styles}) {
        bar->resize(14, 473);
        bar->setPageStep(473);
        bar->setSingleStep(15);
    }
    for (const Step& step : steps) {
        SCOPED_TRACE("maximum " + std::to_string(step.maximum) + ", value " +
                     std::to_string(step.value) + (step.enabled ? "" : ", disabled"));
        for (QScrollBar* bar : {static_cast<QScrollBar*>(&ours), &styles}) {
            bar->setEnabled(step.enabled);
            bar->setRange(0, step.maximum);
            bar->setValue(step.value);
        }
        ASSERT_EQ(Painted(ours), Painted(styles));
    }
}

}  // namespace
}  // namespace brinemark::screen

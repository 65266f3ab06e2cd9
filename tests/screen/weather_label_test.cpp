// The weather's name is a transparent label over the weather sky: every sky must leave it
// legible where the window shows it.
#include "screen/drawn_controls.h"
#include "screen/form1.h"
#include "tests/screen/loaded_form.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>

namespace brinemark::testing {
namespace {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white), as the WCAG contrast ratio uses
// it.
double Luminance(QRgb colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double ContrastRatio(double lighter, double darker) {
    return (lighter + 0.05) / (darker + 0.05);
}

// Normal-size text needs 4.5:1 against its ground (WCAG 2, level AA).
constexpr double kLegible = 4.5;

using WeatherLabel = LoadedForm;

TEST_F(WeatherLabel, StandsOutFromEverySkyUnderTheWholeOfItsRectangle) {
    ASSERT_EQ(form->LBWh->parentWidget(), form->IWhether->parentWidget());
    const QColor ink = form->LBWh->palette().color(form->LBWh->foregroundRole());
    const QRect band =
        form->LBWh->geometry().translated(-form->IWhether->pos()) & form->IWhether->rect();
    ASSERT_FALSE(band.isEmpty());
    for (int weather = 1; weather <= 4; ++weather) {
        state().Weather = weather;
        form->ShowAll();
        SCOPED_TRACE(form->LBWh->text().toStdString());
        // The sky as the window paints it: the cell stretched to the picture box.
        const QImage sky = form->IWhether->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(sky.size(), form->IWhether->size());
        double lightest = 0;
        QPoint where;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                const double luminance = Luminance(sky.pixel(x, y));
                if (luminance > lightest) {
                    lightest = luminance;
                    where = {x, y};
                }
            }
        }
        EXPECT_GE(ContrastRatio(Luminance(ink.rgb()), lightest), kLegible)
            << "lightest pixel #" << std::hex << (sky.pixel(where) & 0xFFFFFF) << std::dec << " at "
            << where.x() << "," << where.y() << " of the picture box";
    }
}

}  // namespace
}  // namespace brinemark::testing

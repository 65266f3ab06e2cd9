// What the main window paints of its own: the sea from the top-left corner and the window colour
// beyond it, every pixel of its area, since Qt no longer fills the background first.
#include "screen/form1.h"
#include "screen/picture_store.h"
#include "tests/screen/loaded_form.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <vector>

namespace brinemark::testing {
namespace {

using screen::ImageName;
using screen::Res;

class WindowPaint : public LoadedForm {
  protected:
    // The window rendered into a picture filled with `ground` beforehand.
    QImage Render(const QColor& ground, QWidget::RenderFlags flags) {
        QImage image(form->size(), QImage::Format_RGB32);
        image.fill(ground);
        form->render(&image, QPoint(), QRegion(), flags);
        return image;
    }
};

constexpr QWidget::RenderFlags kOwnPaint = QWidget::DrawWindowBackground;
constexpr QWidget::RenderFlags kWithControls =
    QWidget::DrawWindowBackground | QWidget::DrawChildren;

TEST_F(WindowPaint, CoversEveryPixelAtAnySize) {
    form->ShowAll();
    for (const QSize size : {QSize(1865, 831), QSize(2000, 1200), QSize(900, 500)}) {
        form->resize(size);
        for (const QWidget::RenderFlags flags : {kOwnPaint, kWithControls}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2, controls %3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(flags == kWithControls)
                             .toStdString());
            // Whatever lay beneath never shows through.
            EXPECT_EQ(Render(Qt::magenta, flags), Render(Qt::green, flags));
        }
    }
}

TEST_F(WindowPaint, ShowsTheWholeSeaFromTheCornerAndTheWindowColourBeyond) {
    form->resize(2000, 1200);  // larger than the sea picture
    for (const int sea : {1, 2}) {
        SCOPED_TRACE(sea);
        form->SetSeaBackground(sea);
        const QImage painted = Render(Qt::magenta, kOwnPaint);
        const QImage whole = Res::Instance().Image(ImageName::Isea, sea)->Image();
        EXPECT_EQ(painted.copy(whole.rect()), whole);
        const QRgb windowColour = qRgb(0xC0, 0xC0, 0xC0);
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = y < whole.height() ? whole.width() : 0; x < painted.width(); ++x) {
                ASSERT_EQ(painted.pixel(x, y), windowColour) << x << ", " << y;
            }
        }
    }
}

TEST_F(WindowPaint, PaintsTheRawSeaInTheColoursOfItsPaletteWhereverItIsExposed) {
    // At its own size the window shows the seas read from the build's raw pictures, as
    // indexes into a palette: each pixel painted in its colour, opaque, only where exposed.
    ASSERT_EQ(form->BackgroundPicture().format(), QImage::Format_Indexed8);
    const std::vector<QRect> parts = {form->rect(), QRect(37, 23, 501, 77),
                                      QRect(1800, 800, 65, 31)};
    for (const int sea : {1, 2}) {
        form->SetSeaBackground(sea);
        const QImage sea32 = form->BackgroundPicture().convertToFormat(QImage::Format_RGB32);
        for (const QRect& part : parts) {
            SCOPED_TRACE(QStringLiteral("sea %1, %2,%3 %4 x %5")
                             .arg(sea)
                             .arg(part.x())
                             .arg(part.y())
                             .arg(part.width())
                             .arg(part.height())
                             .toStdString());
            QImage painted(form->size(), QImage::Format_RGB32);
            painted.fill(Qt::magenta);
            form->render(&painted, part.topLeft(), QRegion(part), kOwnPaint);
            QImage expected(form->size(), QImage::Format_RGB32);
            expected.fill(Qt::magenta);
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    expected.setPixel(x, y, sea32.pixel(x, y));
                }
            }
            EXPECT_EQ(painted, expected);
        }
    }
}

}  // namespace
}  // namespace brinemark::testing

// The drawn controls paint what they are given, whatever the format of the picture.
#include "screen/drawn_controls.h"

#include "picture_control/picture_object.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brinemark::screen {
namespace {

using picture_control::PictureObject;

// A 40 x 30 picture of bands and a gradient; with alpha, its left half is half transparent.
QImage Picture(QImage::Format format) {
    QImage image(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = !QImage::toPixelFormat(format).alphaUsage() || x >= 20 ? 255 : 128;
            image.setPixel(x, y, qRgba(x * 6, y * 8, (x / 5) % 2 ? 200 : 30, alpha));
        }
    }
    return image.convertToFormat(format);
}

// The picture as it must show over a grey ground: premultiplied, scaled smoothly when stretched.
QImage Expected(const QImage& picture, QSize size, bool stretch) {
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (stretch) {
        shown = shown.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QImage ground(size, QImage::Format_RGB32);
    ground.fill(Qt::gray);
    QPainter painter(&ground);
    painter.drawImage(0, 0, shown);
    return ground;
}

TEST(ImageBox, ShowsItsPictureWhateverItsFormat) {
    struct Case {
        std::string what;
        QImage::Format format;
        bool stretch;
    };
    const std::vector<Case> cases = {
        {"opaque", QImage::Format_RGB32, false},
        {"opaque, stretched", QImage::Format_RGB32, true},
        {"opaque 24-bit", QImage::Format_RGB888, false},
        {"opaque 24-bit, stretched", QImage::Format_RGB888, true},
        {"with alpha", QImage::Format_ARGB32, false},
        {"with alpha, stretched", QImage::Format_ARGB32, true},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, false},
        {"premultiplied, stretched", QImage::Format_ARGB32_Premultiplied, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBox box(nullptr);
        box.resize(56, 44);
        box.SetStretch(c.stretch);
        const QImage picture = Picture(c.format);
        box.SetPicture(PictureObject::FromImage(picture));
        QImage painted(box.size(), QImage::Format_RGB32);
        painted.fill(Qt::gray);
        box.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(painted, Expected(picture, box.size(), c.stretch));
    }
}

}  // namespace
}  // namespace brinemark::screen

// Pictures and pixel checks shared by the picture view tests.
#pragma once

#include "picture_control/alpha_blend_image.h"
#include "picture_control/picture_object.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRgb>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace brinemark::picture_control::testing {

// A picture of the given size and format, painted by the callback on a cleared image.
inline PictureRef MakePicture(QSize size, const std::function<void(QImage&)>& paint,
                              QImage::Format format = QImage::Format_ARGB32,
                              PictureKind kind = PictureKind::Bitmap) {
    QImage image(size, format);
    image.fill(Qt::transparent);
    paint(image);
    return PictureObject::FromImage(image, kind);
}

// A picture of one colour (0xAARRGGBB, straight alpha).
inline PictureRef SolidPicture(QSize size, QRgb argb,
                               QImage::Format format = QImage::Format_ARGB32) {
    return MakePicture(
        size, [argb](QImage& image) { image.fill(QColor::fromRgba(argb)); }, format);
}

// A picture whose renderer fails, as a damaged picture's would.
class DamagedPicture : public PictureObject {
  public:
    explicit DamagedPicture(QImage image) : PictureObject(std::move(image), PictureKind::Bitmap) {}
    void Render(QPainter&, const QRect&) const override {
        throw std::runtime_error("The picture's data is damaged");
    }
};

// What the control paints on a transparent surface, as straight ARGB.
inline QImage Painted(QWidget& control) {
    QImage surface(control.size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    control.render(&surface, QPoint(), QRegion(), QWidget::DrawChildren);
    return surface.convertToFormat(QImage::Format_ARGB32);
}

inline std::string Hex(QRgb value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Whether two ARGB values match channel by channel within a tolerance; fully transparent
// values match whatever their colour.
inline ::testing::AssertionResult NearArgb(QRgb actual, QRgb expected, int tolerance = 3) {
    if (qAlpha(actual) == 0 && qAlpha(expected) == 0) {
        return ::testing::AssertionSuccess();
    }
    const bool near = std::abs(qAlpha(actual) - qAlpha(expected)) <= tolerance &&
                      std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
                      std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
                      std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Hex(actual) << " where " << Hex(expected) << " was expected";
}

}  // namespace brinemark::picture_control::testing

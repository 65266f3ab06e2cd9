// libFuzzer target: the picture view's buffer loaders on any bytes. Nothing may crash, hang or
// allocate without bound, and a picture that loads must be a premultiplied icon of the size
// asked for.
#include "picture_control/alpha_blend_image.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using brinemark::picture_control::AlphaBlendImage;
using brinemark::picture_control::PictureKind;
using brinemark::picture_control::PictureRef;

AlphaBlendImage* control = nullptr;

// Aborts, so that libFuzzer keeps the input, when a loaded picture breaks the loaders' promise.
// An expected width or height of 0 is the natural one, not known here.
void CheckPicture(const PictureRef& picture, QSize expected) {
    if (picture == nullptr) {
        return;
    }
    const QImage& image = picture->Image();
    const bool sizeMatches = (expected.width() == 0 || image.width() == expected.width()) &&
                             (expected.height() == 0 || image.height() == expected.height());
    if (picture->Type() != PictureKind::Icon || picture->Handle() == 0 ||
        image.format() != QImage::Format_ARGB32_Premultiplied || image.isNull() || !sizeMatches) {
        std::abort();
    }
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    static AlphaBlendImage instance;
    control = &instance;
    // Loads every image reader once, so that their one-time allocations are not taken for leaks
    // of the first inputs.
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    for (const char* format : {"png", "jpg", "bmp", "ico", "ppm", "xpm", "xbm"}) {
        control->WicLoadPictureArray(Encoded(image, format));
    }
    control->WicLoadPictureArray("GIF89a and then nothing an image reader would know");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Not copied: a read past the end of the input is caught by the address sanitizer.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PictureRef natural = control->GdipLoadPictureArray(bytes);
    CheckPicture(natural, QSize(0, 0));

    // Small target sizes and frame numbers, picked from the input's length.
    const int width = static_cast<int>(size % 5) * 7 - 7;  // -7 (refused), 0 (natural) .. 21
    const int height = static_cast<int>(size / 5 % 4) * 5;
    const int frame = static_cast<int>(size % 3) - 1;  // -1 (refused), 0, 1
    const PictureRef framed = control->WicLoadPictureArray(bytes, width, height, frame);
    if (width < 0 || frame < 0) {
        if (framed != nullptr) {
            std::abort();
        }
        return 0;
    }
    QSize expected(width, height);
    if (frame == 0 && natural != nullptr) {
        // The same first image, whichever loader decoded it.
        expected = QSize(width == 0 ? natural->PixelSize().width() : width,
                         height == 0 ? natural->PixelSize().height() : height);
    }
    CheckPicture(framed, expected);
    return 0;
}

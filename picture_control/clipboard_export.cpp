// The picture view's clipboard exports: the picture as a standard image and as a packed 32-bit
// bitmap with its alpha.
#include "picture_control/clipboard_export.h"

#include "picture_control/alpha_blend_image.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QtEndian>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

namespace brinemark::picture_control {

namespace {

constexpr int kDibHeaderSize = 40;
constexpr int kDibV5HeaderSize = 124;
constexpr int kColourMasksSize = 12;  // red, green, blue; the larger header holds them itself
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint16_t kBitsPerPixel = 32;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kRedMask = 0x00FF0000;
constexpr std::uint32_t kGreenMask = 0x0000FF00;
constexpr std::uint32_t kBlueMask = 0x000000FF;
constexpr std::uint32_t kAlphaMask = 0xFF000000;

void Put16(QByteArray& block, int offset, std::uint16_t value) {
    qToLittleEndian(value, block.data() + offset);
}

void Put32(QByteArray& block, int offset, std::uint32_t value) {
    qToLittleEndian(value, block.data() + offset);
}

// The packed bitmap of the header size given (40 or 124) for straight 32-bit ARGB pixels.
QByteArray PackedDib(const QImage& argb, int headerSize) {
    const qint64 imageSize = qint64(argb.width()) * 4 * argb.height();
    if (imageSize > std::numeric_limits<std::int32_t>::max()) {
        throw std::length_error("The picture is too large for the clipboard");
    }
    const int pixelsAt = headerSize == kDibHeaderSize ? headerSize + kColourMasksSize : headerSize;
    QByteArray block(pixelsAt + imageSize, '\0');
    Put32(block, 0, headerSize);
    Put32(block, 4, static_cast<std::uint32_t>(argb.width()));
    Put32(block, 8, static_cast<std::uint32_t>(-argb.height()));  // negative: top to bottom
    Put16(block, 12, kPlanes);
    Put16(block, 14, kBitsPerPixel);
    Put32(block, 16, kBitFields);
    Put32(block, 20, static_cast<std::uint32_t>(imageSize));
    Put32(block, 40, kRedMask);
    Put32(block, 44, kGreenMask);
    Put32(block, 48, kBlueMask);
    if (headerSize == kDibV5HeaderSize) {
        Put32(block, 52, kAlphaMask);
    }
    auto* pixel = reinterpret_cast<unsigned char*>(block.data() + pixelsAt);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            *pixel++ = static_cast<unsigned char>(qBlue(line[x]));
            *pixel++ = static_cast<unsigned char>(qGreen(line[x]));
            *pixel++ = static_cast<unsigned char>(qRed(line[x]));
            *pixel++ = static_cast<unsigned char>(qAlpha(line[x]));
        }
    }
    return block;
}

}  // namespace

bool AlphaBlendImage::GdipSetClipboardDib(const PictureRef& oPic) {
    return pvSetClipboardDib(oPic, kDibHeaderSize);
}

bool AlphaBlendImage::GdipSetClipboardDibV5(const PictureRef& oPic) {
    return pvSetClipboardDib(oPic, kDibV5HeaderSize);
}

bool AlphaBlendImage::pvSetClipboardDib(const PictureRef& oPic, int headerSize) {
    try {
        // A conversion of this call's own: the control's converted picture stays as it is. The
        // key is not applied to the exported pixels.
        ConvertedPicture own;
        if (!pvPreparePicture(oPic, StoredMaskColor, own) || own.ConvertedBitmap.isNull()) {
            return false;
        }
        const QImage pixels = own.ConvertedBitmap.convertToFormat(QImage::Format_ARGB32);
        if (pixels.isNull()) {
            return false;
        }
        auto data = std::make_unique<QMimeData>();
        data->setImageData(pixels);
        data->setData(headerSize == kDibHeaderSize ? kDibMimeType : kDibV5MimeType,
                      PackedDib(pixels, headerSize));

        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard == nullptr) {
            return false;
        }
        const QPointer<QMimeData> handed(data.get());
        clipboard->setMimeData(data.release(), QClipboard::Clipboard);
        // The clipboard holds the bitmap only while it still serves our data: another program
        // that keeps the selection leaves it serving theirs.
        return handed != nullptr && clipboard->mimeData(QClipboard::Clipboard) == handed;
    } catch (...) {
        pvReportError();
        return false;
    }
}

}  // namespace brinemark::picture_control

// Image files made by the loader tests: Qt's writers for most formats, GIF written by hand since
// Qt reads GIF but cannot write it.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <vector>

namespace brinemark::picture_control::testing {

// The image as a file of the format ("png", "jpg", "bmp", "ico", ...).
inline QByteArray EncodedImage(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

namespace gif_detail {

inline void Put16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Packs LZW codes least significant bit first.
struct CodeWriter {
    QByteArray bytes;
    std::uint32_t pending = 0;
    int pendingBits = 0;

    void Put(int code, int width) {
        pending |= static_cast<std::uint32_t>(code) << pendingBits;
        pendingBits += width;
        while (pendingBits >= 8) {
            bytes.append(static_cast<char>(pending & 0xFF));
            pending >>= 8;
            pendingBits -= 8;
        }
    }
    void Flush() {
        if (pendingBits > 0) {
            bytes.append(static_cast<char>(pending & 0xFF));
        }
        pending = 0;
        pendingBits = 0;
    }
};

}  // namespace gif_detail

// A GIF89a of the given size and a palette of up to four colours (0xAARRGGBB, alpha ignored).
// Every frame covers the whole picture, one palette index per pixel, row by row; pixels of index
// `transparent` (-1: none) are transparent, and each frame is drawn on a cleared picture.
inline QByteArray GifFile(QSize size, const std::vector<QRgb>& palette,
                          const std::vector<std::vector<int>>& frames, int transparent) {
    using gif_detail::Put16;
    QByteArray gif("GIF89a");
    Put16(gif, size.width());
    Put16(gif, size.height());
    gif.append(static_cast<char>(0x81));  // global palette of 4 colours
    gif.append('\0');                     // background index
    gif.append('\0');                     // no aspect ratio
    for (int i = 0; i < 4; ++i) {
        const QRgb colour = i < static_cast<int>(palette.size()) ? palette[i] : 0;
        gif.append(static_cast<char>(qRed(colour)));
        gif.append(static_cast<char>(qGreen(colour)));
        gif.append(static_cast<char>(qBlue(colour)));
    }
    for (const std::vector<int>& indices : frames) {
        // Graphic control: restore to background after the frame, 0.1 s, the transparent index.
        gif.append("\x21\xF9\x04", 3);
        gif.append(static_cast<char>(transparent >= 0 ? 0x09 : 0x08));
        Put16(gif, 10);
        gif.append(static_cast<char>(transparent >= 0 ? transparent : 0));
        gif.append('\0');
        gif.append(static_cast<char>(0x2C));  // image descriptor, whole picture, no own palette
        Put16(gif, 0);
        Put16(gif, 0);
        Put16(gif, size.width());
        Put16(gif, size.height());
        gif.append('\0');
        // LZW with 2-bit pixels: a clear code before every second pixel keeps every code 3 bits
        // wide, so no compression is needed to stay valid.
        constexpr int kMinCodeSize = 2;
        constexpr int kClear = 4;
        constexpr int kEnd = 5;
        constexpr int kCodeWidth = 3;
        gif.append(static_cast<char>(kMinCodeSize));
        gif_detail::CodeWriter codes;
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (i % 2 == 0) {
                codes.Put(kClear, kCodeWidth);
            }
            codes.Put(indices[i], kCodeWidth);
        }
        codes.Put(kEnd, kCodeWidth);
        codes.Flush();
        for (qsizetype at = 0; at < codes.bytes.size(); at += 255) {
            const QByteArray block = codes.bytes.mid(at, 255);
            gif.append(static_cast<char>(block.size()));
            gif.append(block);
        }
        gif.append('\0');
    }
    gif.append(static_cast<char>(0x3B));  // trailer
    return gif;
}

}  // namespace brinemark::picture_control::testing

// Build step: decodes pictures into the block of pixels the program embeds (embedded_pixels.h),
// each exactly as the program would decode it: read by its named format, then 32-bit ARGB where
// it has an alpha channel and opaque 32-bit RGB where it has none, as the picture store does. An
// icon file gives one entry per image, named "file#k", kept as read (premultiplied), as the
// window hands them to its icon.
// Usage: brinemark_picture_pixels OUTPUT PICTURE...
#include "assets/embedded_pixels.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using brinemark::assets::kPixelsAlignment;
using brinemark::assets::PixelFormat;
using brinemark::assets::PixelsEntry;
using brinemark::assets::PixelsHeader;

struct Picture {
    std::string name;
    QImage image;
};

[[noreturn]] void Fail(const std::string& text) {
    std::fprintf(stderr, "brinemark_picture_pixels: %s\n", text.c_str());
    std::exit(1);
}

// As the store reads a picture: its named format only, then 32 bits.
QImage As32Bit(const QImage& image, const QString& path) {
    if (image.isNull()) {
        Fail("cannot read " + path.toStdString());
    }
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}

std::vector<Picture> Read(const QString& path) {
    const QString file = QFileInfo(path).fileName();
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    QImageReader reader(path, format);
    std::vector<Picture> pictures;
    if (format == "ico") {
        // The window's icon, image by image, read as the window reads it.
        reader.setAutoDetectImageFormat(false);
        for (int k = 0; k < reader.imageCount(); ++k) {
            reader.jumpToImage(k);
            const QImage image = reader.read();
            if (image.format() != QImage::Format_ARGB32_Premultiplied) {
                Fail(path.toStdString() + " gave an image of format " +
                     std::to_string(image.format()) + ", not premultiplied ARGB");
            }
            pictures.push_back({file.toStdString() + "#" + std::to_string(k), image});
        }
    } else {
        pictures.push_back({file.toStdString(), As32Bit(reader.read(), path)});
    }
    return pictures;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT PICTURE...\n", argv[0]);
        return 2;
    }
    std::vector<Picture> pictures;
    for (int k = 2; k < argc; ++k) {
        for (Picture& picture : Read(QString::fromLocal8Bit(argv[k]))) {
            if (picture.name.size() >= sizeof(PixelsEntry::name)) {
                Fail("name too long: " + picture.name);
            }
            pictures.push_back(std::move(picture));
        }
    }

    const auto aligned = [](std::uint64_t offset) {
        return (offset + kPixelsAlignment - 1) / kPixelsAlignment * kPixelsAlignment;
    };
    PixelsHeader header{};
    std::memcpy(header.magic, brinemark::assets::kPixelsMagic, sizeof header.magic);
    header.count = static_cast<std::uint32_t>(pictures.size());
    std::vector<PixelsEntry> entries;
    std::uint64_t offset = aligned(sizeof header + pictures.size() * sizeof(PixelsEntry));
    for (const Picture& picture : pictures) {
        PixelsEntry entry{};
        std::memcpy(entry.name, picture.name.data(), picture.name.size());
        entry.width = static_cast<std::uint32_t>(picture.image.width());
        entry.height = static_cast<std::uint32_t>(picture.image.height());
        entry.bytesPerLine = entry.width * 4;
        entry.format = picture.image.format() == QImage::Format_ARGB32 ? PixelFormat::Argb32
                       : picture.image.format() == QImage::Format_RGB32
                           ? PixelFormat::Rgb32
                           : PixelFormat::Argb32Premultiplied;
        entry.offset = offset;
        entries.push_back(entry);
        offset = aligned(offset + std::uint64_t{entry.bytesPerLine} * entry.height);
    }

    QByteArray block(static_cast<qsizetype>(offset), '\0');
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, entries.data(), entries.size() * sizeof entries[0]);
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const PixelsEntry& entry = entries[k];
        for (std::uint32_t y = 0; y < entry.height; ++y) {
            std::memcpy(block.data() + entry.offset + y * entry.bytesPerLine,
                        pictures[k].image.constScanLine(static_cast<int>(y)), entry.bytesPerLine);
        }
    }
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(block) != block.size()) {
        Fail(std::string("cannot write ") + argv[1]);
    }
    return 0;
}

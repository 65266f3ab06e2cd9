// Build step: decodes the upper-left part of a JPEG into a raw picture file (raw_picture.h).
// Usage: brinemark_raw_pictures INPUT.jpg OUTPUT WIDTH HEIGHT
#include "assets/raw_picture.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s INPUT.jpg OUTPUT WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QByteArray jpeg = input.readAll();
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);

    // The same reader and clip as the game's own decoding, so the pixels are the same.
    QFile source(QString::fromLocal8Bit(argv[1]));
    QImageReader reader(&source, "jpg");
    reader.setClipRect(QRect(0, 0, width, height));
    const QImage image = reader.read().convertToFormat(QImage::Format_RGB888);
    if (image.size() != QSize(width, height)) {
        std::fprintf(stderr, "%s: %s is smaller than %d x %d\n", argv[0], argv[1], width, height);
        return 1;
    }

    brinemark::assets::RawHeader header{};
    std::memcpy(header.magic, brinemark::assets::kRawMagic, sizeof header.magic);
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.bytesPerLine = brinemark::assets::RawBytesPerLine(header.width);
    header.sourceMark =
        brinemark::assets::RawSourceMark(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                         static_cast<std::size_t>(jpeg.size()));

    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    output.write(reinterpret_cast<const char*>(&header), sizeof header);
    const QByteArray padding(static_cast<int>(header.bytesPerLine) - width * 3, '\0');
    for (int y = 0; y < height; ++y) {
        output.write(reinterpret_cast<const char*>(image.constScanLine(y)), width * 3);
        output.write(padding);
    }
    return output.error() == QFileDevice::NoError ? 0 : 1;
}

// Build step: decodes the upper-left part of a JPEG into a raw picture file (raw_picture.h).
// Usage: brinemark_raw_pictures INPUT.jpg OUTPUT WIDTH HEIGHT rgb|palette
//
// "palette" keeps a third of the memory for pictures of few hues (the seas): their colours are
// reduced to 256 by median cut, refined by k-means, which leaves them indistinguishable from the
// JPEG. A picture of 256 colours or fewer keeps them exactly.
#include "assets/raw_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace {

// One distinct colour of the picture and the number of pixels that have it.
struct Colour {
    QRgb rgb;
    std::int64_t count;
};

int Channel(QRgb rgb, int channel) {
    return channel == 0 ? qRed(rgb) : channel == 1 ? qGreen(rgb) : qBlue(rgb);
}

// Squared distance in RGB: at most 3 * 255 * 255 = 195075, well within an int.
int Distance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// The weighted mean of the colours in [first, last).
QRgb Mean(std::vector<Colour>::const_iterator first, std::vector<Colour>::const_iterator last) {
    std::array<std::int64_t, 3> sum{};
    std::int64_t count = 0;
    for (auto c = first; c != last; ++c) {
        for (int channel = 0; channel < 3; ++channel) {
            sum[static_cast<std::size_t>(channel)] += Channel(c->rgb, channel) * c->count;
        }
        count += c->count;
    }
    // Rounds to the nearest integer: sums 7 over a count of 2 give (7 + 1) / 2 = 4.
    const auto mean = [&](int channel) {
        return static_cast<int>((sum[static_cast<std::size_t>(channel)] + count / 2) / count);
    };
    return qRgb(mean(0), mean(1), mean(2));
}

// Median cut: the box of colours with the widest channel is split at its weighted median,
// until there are `size` boxes or none can be split.
std::vector<QRgb> MedianCut(std::vector<Colour> colours, std::size_t size) {
    struct Box {
        std::size_t first, last;
    };
    // Returns the largest spread of any channel in the box and sets the channel that has it.
    // Because best starts at -1, some channel is always chosen.
    const auto widest = [&colours](const Box& box, int* channelOut) {
        int best = -1;
        for (int channel = 0; channel < 3; ++channel) {
            int low = 255, high = 0;
            for (std::size_t k = box.first; k < box.last; ++k) {
                low = std::min(low, Channel(colours[k].rgb, channel));
                high = std::max(high, Channel(colours[k].rgb, channel));
            }
            if (high - low > best) {
                best = high - low;
                *channelOut = channel;
            }
        }
        return best;
    };
    std::vector<Box> boxes = {{0, colours.size()}};
    while (boxes.size() < size) {
        int bestRange = 0, bestChannel = 0;
        std::size_t bestBox = boxes.size();
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            int channel = 0;
            // A box of one colour counts as range 0 and is never chosen, because bestRange starts
            // at 0 and only a larger range wins.
            const int range = boxes[b].last - boxes[b].first > 1 ? widest(boxes[b], &channel) : 0;
            if (range > bestRange) {
                bestRange = range;
                bestChannel = channel;
                bestBox = b;
            }
        }
        // No box can be split, so there are fewer boxes than `size`.
        if (bestBox == boxes.size()) {
            break;
        }
        const Box box = boxes[bestBox];
        const auto begin = colours.begin() + static_cast<std::ptrdiff_t>(box.first);
        const auto end = colours.begin() + static_cast<std::ptrdiff_t>(box.last);
        std::sort(begin, end, [bestChannel](const Colour& a, const Colour& b) {
            return Channel(a.rgb, bestChannel) < Channel(b.rgb, bestChannel);
        });
        std::int64_t total = 0;
        for (auto c = begin; c != end; ++c) {
            total += c->count;
        }
        std::int64_t half = 0;
        std::size_t split = box.first;
        // Walks up the sorted box while the running count stays at or below half of the total.
        // Counts 1,1,1,1,1 (total 5, half 2) stop at split = first + 2, which gives boxes of 2 and
        // 3 colours.
        while (split < box.last - 1 && half + colours[split].count <= total / 2) {
            half += colours[split].count;
            ++split;
        }
        // Keeps both halves non-empty. Counts 5,1,1,1 stop at once at first, which would leave the
        // lower half empty; the split is moved to first + 1. The loop above also stops before
        // box.last. Mean therefore never divides by a zero count.
        split = std::max(split, box.first + 1);
        boxes[bestBox] = {box.first, split};
        boxes.push_back({split, box.last});
    }
    std::vector<QRgb> palette;
    for (const Box& box : boxes) {
        palette.push_back(Mean(colours.begin() + static_cast<std::ptrdiff_t>(box.first),
                               colours.begin() + static_cast<std::ptrdiff_t>(box.last)));
    }
    return palette;
}

// On equal distances the lowest index wins. An exact match has distance 0 and is always chosen.
std::size_t Nearest(const std::vector<QRgb>& palette, QRgb rgb) {
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t k = 0; k < palette.size(); ++k) {
        const int d = Distance(palette[k], rgb);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

// Lloyd's refinement of the palette over the colours, weighted by how often each occurs.
void Refine(const std::vector<Colour>& colours, std::vector<QRgb>& palette) {
    // Runs a fixed 20 rounds with no test for convergence. Each round moves every palette colour
    // to the weighted mean of the colours nearest to it.
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::array<std::int64_t, 4>> sums(palette.size());
        for (const Colour& c : colours) {
            auto& sum = sums[Nearest(palette, c.rgb)];
            for (int channel = 0; channel < 3; ++channel) {
                sum[static_cast<std::size_t>(channel)] += Channel(c.rgb, channel) * c.count;
            }
            sum[3] += c.count;
        }
        for (std::size_t k = 0; k < palette.size(); ++k) {
            const auto& sum = sums[k];
            // A palette colour that no colour is nearest to keeps its previous value instead of
            // dividing by zero.
            if (sum[3] > 0) {
                const auto mean = [&](int channel) {
                    return static_cast<int>((sum[static_cast<std::size_t>(channel)] + sum[3] / 2) /
                                            sum[3]);
                };
                palette[k] = qRgb(mean(0), mean(1), mean(2));
            }
        }
    }
}

// The picture as 8-bit indexes into a palette of kRawPaletteSize colours (unused ones black).
QImage WithPalette(const QImage& rgb32) {
    std::map<QRgb, std::int64_t> counts;
    for (int y = 0; y < rgb32.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x) {
            // The alpha byte is forced on, so that counting here and the lookup below use the same
            // key for a pixel.
            ++counts[line[x] | 0xff000000u];
        }
    }
    std::vector<Colour> colours;
    for (const auto& [rgb, count] : counts) {
        colours.push_back({rgb, count});
    }
    std::vector<QRgb> palette;
    // With 256 distinct colours or fewer the palette is those colours exactly, and Nearest maps
    // each one to itself.
    if (colours.size() <= brinemark::assets::kRawPaletteSize) {
        for (const Colour& c : colours) {
            palette.push_back(c.rgb);
        }
    } else {
        palette = MedianCut(colours, brinemark::assets::kRawPaletteSize);
        Refine(colours, palette);
    }
    // Each distinct colour is matched to the palette once, so the per-pixel loop below is a map
    // lookup rather than a scan of the palette.
    std::map<QRgb, uchar> index;
    for (const Colour& c : colours) {
        index[c.rgb] = static_cast<uchar>(Nearest(palette, c.rgb));
    }
    // Pads the palette to the full 256 entries, so the colour table written to the file always has
    // the header's paletteSize colours.
    palette.resize(brinemark::assets::kRawPaletteSize, qRgb(0, 0, 0));
    QImage indexed(rgb32.size(), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < rgb32.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb32.width(); ++x) {
            // Every pixel's key is in the map because it was built from these same pixels.
            out[x] = index[line[x] | 0xff000000u];
        }
    }
    return indexed;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    // argv[5] is read only when there are six arguments.
    const bool palette = argc == 6 && std::strcmp(argv[5], "palette") == 0;
    if (argc != 6 || (!palette && std::strcmp(argv[5], "rgb") != 0)) {
        std::fprintf(stderr, "usage: %s INPUT.jpg OUTPUT WIDTH HEIGHT rgb|palette\n", argv[0]);
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    QByteArray jpeg = input.readAll();
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);

    // The same reader and clip as the game's own decoding, so the pixels are the same.
    QBuffer source(&jpeg);
    QImageReader reader(&source, "jpg");
    // Only the upper-left width x height part is decoded.
    reader.setClipRect(QRect(0, 0, width, height));
    const QImage decoded = reader.read();
    // Any size other than the one asked for is reported and nothing is written.
    if (decoded.size() != QSize(width, height)) {
        std::fprintf(stderr, "%s: %s is smaller than %d x %d\n", argv[0], argv[1], width, height);
        return 1;
    }
    // Format_RGB888 keeps 3 bytes per pixel with red first, which is the row layout of a raw
    // picture without a palette.
    const QImage image = palette ? WithPalette(decoded.convertToFormat(QImage::Format_RGB32))
                                 : decoded.convertToFormat(QImage::Format_RGB888);

    brinemark::assets::RawHeader header{};
    std::memcpy(header.magic, brinemark::assets::kRawMagic, sizeof header.magic);
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.paletteSize = palette ? brinemark::assets::kRawPaletteSize : 0;
    // For example, width 10 gives rows of (30 + 3) / 4 * 4 = 32 bytes in RGB and (10 + 3) / 4 * 4
    // = 12 bytes with a palette.
    header.bytesPerLine = brinemark::assets::RawBytesPerLine(header.width, header.paletteSize);
    // The mark is taken over the whole JPEG as read from the file.
    header.sourceMark =
        brinemark::assets::RawSourceMark(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                         static_cast<std::size_t>(jpeg.size()));

    // A new file renamed over the old one: a game starting from the same folder meanwhile reads
    // the old file or the new one whole, never one cut short or half written.
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    output.write(reinterpret_cast<const char*>(&header), sizeof header);
    if (palette) {
        // Each palette colour is written as its 32-bit 0xAARRGGBB value, right after the header,
        // where RawPixelsOffset expects the rows to follow.
        for (const QRgb colour : image.colorTable()) {
            const std::uint32_t value = colour;
            output.write(reinterpret_cast<const char*>(&value), sizeof value);
        }
    }
    // Only the pixel bytes of each scan line are copied, because QImage pads its own lines. The
    // file's own padding is written separately.
    const int rowBytes = palette ? width : width * 3;
    // Between 0 and 3 bytes of zeros bring each row up to bytesPerLine.
    const QByteArray padding(static_cast<int>(header.bytesPerLine) - rowBytes, '\0');
    for (int y = 0; y < height; ++y) {
        output.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
        output.write(padding);
    }
    // The output is renamed over the target only here. If a write failed, the old file stays and
    // the tool returns 1.
    if (!output.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}

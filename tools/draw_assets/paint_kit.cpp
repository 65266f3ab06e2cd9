/*
 * Helpers for drawing asset images with Qt and writing them to disk: blank images and font setup,
 * shadowed or rotated text, hashed value noise and its octave sum for procedural texture, colour
 * blending, alpha cleanup that swaps a reserved key colour for a substitute, and writers for PNG,
 * JPEG, palette PNG and multi-image icon files. The noise functions build on each other: Hash01
 * gives one lattice value, ValueNoise blends four, and Fbm sums octaves of ValueNoise.
 * SaveIndexedPng builds its palette with MedianCut, refines it and then hands the 8-bit image to
 * SavePng. SaveIcon encodes every bitmap first so that directory offsets are known before anything
 * is written. Write failures surface as std::runtime_error.
 */
#include "paint_kit.h"

#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace brinemark::tools {

// Format_ARGB32 is not premultiplied, so pixels later read as QRgb carry their colour unscaled by
// alpha.
QImage NewImage(int width, int height, QColor fill) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Hints only affect drawing done after this call, so call it before painting.
void Smooth(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont SansFont(qreal pixelSize, int weight, bool condensed) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Rounds to the nearest pixel with a floor of 1: 0.4 gives 1, 12.5 gives 13.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    // The weight is cast straight to QFont::Weight, so callers pass values on Qt's weight scale.
    font.setWeight(static_cast<QFont::Weight>(weight));
    if (condensed) {
        font.setStretch(QFont::SemiCondensed);
        // Condensed text changes the family as well as the stretch.
        font.setFamily(QStringLiteral("DejaVu Sans Condensed"));
    }
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont SerifFont(qreal pixelSize, int weight) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

void ShadowText(QPainter& painter, const QRectF& rect, int flags, const QString& text, QColor ink,
                QColor shadow) {
    // save/restore keep the pen changes local to this call.
    painter.save();
    // A fully transparent shadow skips the extra draw.
    if (shadow.alpha() > 0) {
        painter.setPen(shadow);
        // The shadow is drawn first, one pixel right and down, so the ink pass covers it.
        painter.drawText(rect.translated(1, 1), flags, text);
    }
    painter.setPen(ink);
    painter.drawText(rect, flags, text);
    painter.restore();
}

void VerticalText(QPainter& painter, QPointF centre, const QString& text, QColor ink) {
    painter.save();
    // Translating before rotating makes the rotation turn about the centre point, so the text runs
    // top to bottom centred there.
    painter.translate(centre);
    painter.rotate(90);
    painter.setPen(ink);
    // The box is centred on the origin, so AlignCenter puts the text's middle at the centre point.
    const QRectF box(-60, -20, 120, 40);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

namespace {

// Alternating xor-shifts and odd multiplies spread every input bit across the word; arithmetic
// wraps modulo 2^32.
std::uint32_t Mix32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Quintic curve 6t^5-15t^4+10t^3: 0 maps to 0, 1 to 1 and 0.5 to 0.5, with flat slope at both ends
// so adjacent noise cells meet smoothly.
double Fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

// Keeps the low 24 bits, giving a value in [0,1) in steps of 1/16777216; the same x, y and seed
// always give the same value.
double Hash01(int x, int y, std::uint32_t seed) {
    const std::uint32_t h = Mix32(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^
                                  Mix32(static_cast<std::uint32_t>(y) + 0x85EBCA77U * seed));
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double ValueNoise(double x, double y, std::uint32_t seed) {
    // floor rather than truncation, so x=-0.25 falls in cell -1 with fraction 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = Fade(x - fx);
    const double ty = Fade(y - fy);
    const double a = Hash01(ix, iy, seed);
    const double b = Hash01(ix + 1, iy, seed);
    const double c = Hash01(ix, iy + 1, seed);
    const double d = Hash01(ix + 1, iy + 1, seed);
    // Bilinear blend: the a-b and c-d edges are interpolated by tx, then those two results by ty,
    // so the result stays in [0,1).
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Octave weights are 1, gain, gain^2 and so on, and the sum is divided by their total, keeping the
// result in [0,1); with gain 0.5 and three octaves the total is 1.75. octaves must be at least 1
// because total is the divisor.
double Fbm(double x, double y, int octaves, std::uint32_t seed, double gain) {
    double sum = 0;
    double amplitude = 1;
    double total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave gets its own seed, offset by 131 per step.
        sum += amplitude * ValueNoise(x, y, seed + 131 * octave);
        total += amplitude;
        amplitude *= gain;
        // Frequency grows by 2.03 per octave and the point is shifted, so the octaves' lattice
        // points do not coincide.
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 9.7;
    }
    return sum / total;
}

// Interpolates each channel, alpha included, after clamping t; t=0.5 between black and white gives
// mid grey.
QColor Mix(QColor a, QColor b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Alpha is thresholded at 128: visible pixels become opaque, the rest become ground. A visible
// pixel that exactly matches ground is replaced by standIn, so ground appears only where the art
// was transparent.
QImage FlattenOnGround(const QImage& art, QRgb ground, QRgb standIn) {
    const QImage source = art.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            if (qAlpha(in[x]) >= 128) {
                const QRgb opaque = in[x] | 0xFF000000;
                out[x] = (opaque == (ground | 0xFF000000)) ? standIn : opaque;
            } else {
                out[x] = ground | 0xFF000000;
            }
        }
    }
    return result;
}

QImage CleanTransparent(const QImage& art, QRgb keyed, QRgb standIn) {
    QImage result = art.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (qAlpha(line[x]) == 0) {
                // Clearing the colour of hidden pixels keeps them from matching keyed and from
                // carrying stray RGB into the file.
                line[x] = 0;
            } else if ((line[x] & 0x00FFFFFF) == (keyed & 0x00FFFFFF)) {
                // Only the RGB is swapped; the pixel's own alpha is kept.
                line[x] = (standIn & 0x00FFFFFF) | (line[x] & 0xFF000000);
            }
        }
    }
    return result;
}

void SavePng(const QImage& image, const QString& path) {
    // Failures throw with Qt's error text appended.
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
    }
}

void SaveJpeg(const QImage& image, const QString& path, int quality) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    writer.setProgressiveScanWrite(false);
    // JPEG has no alpha, so the image is first converted to opaque RGB32.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
    }
}

namespace {

using Colour = std::array<int, 3>;

// Weighted squared distance with green weighted most: a red difference of 10 costs 200 and a green
// one 400. The maximum, 9*255^2, fits in int.
int Distance(const Colour& a, const Colour& b) {
    const int dr = a[0] - b[0];
    const int dg = a[1] - b[1];
    const int db = a[2] - b[2];
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// Median cut: split the box with the widest channel range at its median until 256 boxes.
std::vector<Colour> MedianCut(std::vector<Colour> pixels, std::size_t count) {
    // A box is a half-open slice of pixels; splits reorder pixels so each slice holds exactly its
    // own box's colours.
    struct Box {
        std::size_t begin;
        std::size_t end;
    };
    std::vector<Box> boxes{{0, pixels.size()}};
    // Returns the widest channel spread; the strict > keeps the lower channel on ties, so red wins
    // ties.
    auto range = [&](const Box& box, int& channel) {
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255;
            int hi = 0;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                lo = std::min(lo, pixels[i][c]);
                hi = std::max(hi, pixels[i][c]);
            }
            if (hi - lo > best) {
                best = hi - lo;
                channel = c;
            }
        }
        return best;
    };
    while (boxes.size() < count) {
        int bestRange = 0;
        int bestChannel = 0;
        std::size_t bestBox = boxes.size();
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            int channel = 0;
            const int r = range(boxes[b], channel);
            // Boxes with one pixel or zero spread never split; when none can, the loop ends and
            // the palette has fewer than count colours.
            if (boxes[b].end - boxes[b].begin > 1 && r > bestRange) {
                bestRange = r;
                bestChannel = channel;
                bestBox = b;
            }
        }
        if (bestBox == boxes.size()) {
            break;
        }
        Box box = boxes[bestBox];
        // A box [0,10) splits at 5 into [0,5) and [5,10).
        const std::size_t middle = (box.begin + box.end) / 2;
        // nth_element only partitions: everything before middle is no greater on the chosen
        // channel than everything after.
        std::nth_element(
            pixels.begin() + static_cast<std::ptrdiff_t>(box.begin),
            pixels.begin() + static_cast<std::ptrdiff_t>(middle),
            pixels.begin() + static_cast<std::ptrdiff_t>(box.end),
            [&](const Colour& a, const Colour& b) { return a[bestChannel] < b[bestChannel]; });
        boxes[bestBox] = {box.begin, middle};
        boxes.push_back({middle, box.end});
    }
    std::vector<Colour> palette;
    for (const Box& box : boxes) {
        std::array<long, 3> sum{0, 0, 0};
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c) {
                sum[c] += pixels[i][c];
            }
        }
        // Split boxes always hold at least one pixel; the starting box is empty only for an image
        // with no pixels, so callers need a non-empty image.
        const long n = static_cast<long>(box.end - box.begin);
        palette.push_back({static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n),
                           static_cast<int>(sum[2] / n)});
    }
    return palette;
}

}  // namespace

void SaveIndexedPng(const QImage& image, const QString& path) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    std::vector<Colour> pixels;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = source.pixel(x, y);
            pixels.push_back({qRed(p), qGreen(p), qBlue(p)});
        }
    }
    // Median cut gives a starting palette of at most 256 colours.
    std::vector<Colour> palette = MedianCut(pixels, 256);
    std::vector<int> index(pixels.size());
    // Four refinement passes: each pixel is assigned its nearest colour, then each colour moves to
    // the mean of its pixels. Colours that win no pixels keep their value. The indices written out
    // come from the last assignment.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<std::array<long, 4>> sums(palette.size(), {0, 0, 0, 0});
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            int best = 0;
            int bestDistance = Distance(pixels[i], palette[0]);
            for (std::size_t k = 1; k < palette.size(); ++k) {
                const int d = Distance(pixels[i], palette[k]);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = static_cast<int>(k);
                }
            }
            index[i] = best;
            for (int c = 0; c < 3; ++c) {
                sums[best][c] += pixels[i][c];
            }
            ++sums[best][3];
        }
        for (std::size_t k = 0; k < palette.size(); ++k) {
            if (sums[k][3] > 0) {
                for (int c = 0; c < 3; ++c) {
                    // Adding half the count rounds to nearest: a sum of 7 over 2 pixels gives 4.
                    palette[k][c] = static_cast<int>((sums[k][c] + sums[k][3] / 2) / sums[k][3]);
                }
            }
        }
    }
    QImage indexed(source.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const Colour& c : palette) {
        table.append(qRgb(c[0], c[1], c[2]));
    }
    indexed.setColorTable(table);
    for (int y = 0; y < source.height(); ++y) {
        uchar* line = indexed.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            // index is row-major, matching the order the pixels were collected.
            line[x] = static_cast<uchar>(index[static_cast<std::size_t>(y) * source.width() + x]);
        }
    }
    SavePng(indexed, path);
}

namespace {

// Both writers emit little-endian bytes, low byte first.
void Put16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

// One icon image: a 32-bit bottom-up bitmap of twice the height, then its 1-bit mask.
QByteArray IconBitmap(const QImage& image) {
    // The 40-byte info header gives doubled height to cover colour rows plus mask rows, 1 plane,
    // 32 bits, no compression and the data size, then four zero fields.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const int w = source.width();
    const int h = source.height();
    // Mask rows are padded to 4 bytes: a width of 16 gives 4 bytes, 48 gives 8.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(2 * h));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(w * h * 4 + maskStride * h));
    for (int i = 0; i < 4; ++i) {
        Put32(out, 0);
    }
    // Rows go bottom first; a QRgb written little-endian comes out as blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            Put32(out, source.pixel(x, y));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            // Bits are set for fully transparent pixels, high bit first: x=9 sets 0x40 in byte 1.
            if (qAlpha(source.pixel(x, y)) == 0) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

}  // namespace

void SaveIcon(const std::vector<QImage>& images, const QString& path) {
    QByteArray out;
    // Header fields: reserved 0, type 1 for an icon, then the image count.
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<int>(images.size()));
    std::vector<QByteArray> bitmaps;
    for (const QImage& image : images) {
        bitmaps.push_back(IconBitmap(image));
    }
    // Data starts after the 6-byte header and 16 bytes per directory entry; two images start at
    // 38.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Sizes are masked to one byte, so 256 is stored as 0, which the icon format reads as 256.
        out.append(static_cast<char>(images[i].width() & 0xFF));
        out.append(static_cast<char>(images[i].height() & 0xFF));
        // Colour count and reserved byte are zero for 32-bit images.
        out.append('\0');
        out.append('\0');
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<std::uint32_t>(bitmaps[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const QByteArray& bitmap : bitmaps) {
        out.append(bitmap);
    }
    QFile file(path);
    // A failed open or a short write both throw.
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

}  // namespace brinemark::tools

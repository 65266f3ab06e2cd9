#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

namespace brinemark::tools {

// The counters key out pure white (escorts, U-boats) or pure black (rank); whatever must stay
// visible in those pictures uses these instead.
inline constexpr QRgb kNearWhite = 0xFFFEFEFE;
inline constexpr QRgb kNearBlack = 0xFF010101;
inline constexpr QRgb kPureWhite = 0xFFFFFFFF;
inline constexpr QRgb kPureBlack = 0xFF000000;

// A 32-bit image with straight alpha, filled with one colour.
QImage NewImage(int width, int height, QColor fill = Qt::transparent);

// Antialiased shapes, text and smooth image scaling.
void Smooth(QPainter& painter);

// Bold sans (DejaVu Sans, optionally condensed) and serif faces at a pixel size.
QFont SansFont(qreal pixelSize, int weight = QFont::Bold, bool condensed = false);
QFont SerifFont(qreal pixelSize, int weight = QFont::Bold);

// Text in a rectangle with a one-pixel drop shadow below right; no shadow when it is transparent.
void ShadowText(QPainter& painter, const QRectF& rect, int flags, const QString& text, QColor ink,
                QColor shadow);

// Text turned a quarter to the right (reading from top to bottom), centred on `centre`.
void VerticalText(QPainter& painter, QPointF centre, const QString& text, QColor ink);

// Smooth value noise in [0, 1]; the same seed always gives the same field.
double ValueNoise(double x, double y, std::uint32_t seed);
// Fractal sum of `octaves` noise layers in [0, 1].
double Fbm(double x, double y, int octaves, std::uint32_t seed, double gain = 0.5);
// A deterministic pseudo-random number in [0, 1) for an integer pair.
double Hash01(int x, int y, std::uint32_t seed);

QColor Mix(QColor a, QColor b, double t);

// Puts drawn art on an opaque ground with hard edges: pixels at least half covered become
// opaque art, the rest become `ground`; art pixels that happen to equal `ground` become
// `stand-in`, so that only the ground carries that exact colour.
QImage FlattenOnGround(const QImage& art, QRgb ground, QRgb standIn);

// Keeps the art's alpha, clears fully transparent pixels to 0 and swaps a keyed colour in the
// visible pixels for its stand-in.
QImage CleanTransparent(const QImage& art, QRgb keyed, QRgb standIn);

// Writers; each throws std::runtime_error when the file cannot be written.
void SavePng(const QImage& image, const QString& path);
void SaveJpeg(const QImage& image, const QString& path, int quality);
// A palette PNG of at most 256 colours, the palette fitted to the picture.
void SaveIndexedPng(const QImage& image, const QString& path);
// A Windows icon file holding every image given (32-bit with alpha), smallest first.
void SaveIcon(const std::vector<QImage>& images, const QString& path);

}  // namespace brinemark::tools

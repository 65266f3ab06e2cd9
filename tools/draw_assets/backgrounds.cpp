// The two seas, the service log's paper and the weather skies.
#include "paint_kit.h"
#include "pictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brinemark::tools {

namespace {

// The Hermite curve 3t²−2t³ of x's place between the two edges, clamped to 0..1; e.g. edges 0 and
// 1 with x = 0.25 give 0.15625. With edge0 above edge1 it falls instead of rising, which the
// callers below rely on, e.g. SmoothStep(0.24, 0.0, d) is 1 at d = 0 and 0 from d = 0.24 on.
double SmoothStep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A linear mix per channel, rounded, with an opaque result. Since t is clamped, callers may pass
// weights outside 0..1, and a negative weight leaves `a` unchanged. For example, 0x00 and 0xFF at
// t = 0.5 give 127.5, rounded to 128.
QRgb Blend(QRgb a, QRgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
                channel(qBlue(a), qBlue(b)));
}

// Density of one cumulus cloud at (u, v), the cloud centred at (cx, cy) and `size` wide.
double Cumulus(double u, double v, double cx, double cy, double size, double aspect) {
    // Each puff row gives its x offset and y offset in units of `size` (y also scaled by aspect),
    // then its radius in units of `size`.
    static constexpr double kPuffs[][3] = {{-0.30, 0.08, 0.20}, {-0.12, -0.06, 0.26},
                                           {0.10, -0.14, 0.28}, {0.30, -0.02, 0.22},
                                           {0.42, 0.10, 0.15},  {0.0, 0.10, 0.24}};
    double density = 0;
    for (const auto& puff : kPuffs) {
        const double dx = (u - (cx + puff[0] * size)) / (puff[2] * size);
        const double dy = (v - (cy + puff[1] * size * aspect)) / (puff[2] * size * aspect);
        // Each puff gives 1 at its centre, 0 at its rim and negative outside; taking the maximum
        // makes the cloud the union of its puffs. Scaling v by aspect makes the puffs round in
        // pixels.
        density = std::max(density, 1.0 - std::sqrt(dx * dx + dy * dy));
    }
    // A flat base.
    if (v > cy + 0.16 * size * aspect) {
        // Below the base line the density drops by 1 for every 0.05·size·aspect, so the underside
        // is cut off sharply.
        density -= (v - (cy + 0.16 * size * aspect)) / (0.05 * size * aspect);
    }
    return density;
}

}  // namespace

// The window writes the weather's name in white across the upper part of the sky, about a
// sixth to two fifths of the way down: every sky stays dark there and keeps its light (the sun,
// the cloud, the lightning) lower down.
QImage WeatherSky(int kind, int width, int height) {
    // An opaque image with every pixel computed from its kind.
    QImage image(width, height, QImage::Format_RGB32);
    // Dividing v-based distances and noise by the aspect keeps the shapes and noise even in pixels
    // on wide skies.
    const double aspect = static_cast<double>(width) / height;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Samples are taken at pixel centres.
        const double v = (y + 0.5) / height;
        // Skies pale only below the name, towards the horizon.
        const double towardsHorizon = 0.1 * v + 0.85 * SmoothStep(0.4, 1.0, v);
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width;
            // The last argument differs for each kind, so each sky gets its own noise.
            const double n = Fbm(u * 4.0, v * 4.0 / aspect, 5, 300 + kind);
            QRgb colour = 0;
            // Kind 0 is clear with a sun, 1 has one cumulus, 2 is overcast, and any other kind
            // takes the dark sky with rain; lightning is added for kind 3 only.
            switch (kind) {
                case 0: {
                    colour = Blend(qRgb(0x18, 0x4E, 0x9E), qRgb(0x9E, 0xCE, 0xF2), towardsHorizon);
                    // The sun's distance is measured in pixel proportions from (0.78, 0.76), low
                    // on the right. Its glow fades out at 0.24 and mixes in by at most 0.65.
                    const double sun = std::hypot((u - 0.78) * aspect, v - 0.76);
                    colour =
                        Blend(colour, qRgb(0xFF, 0xF8, 0xE0), SmoothStep(0.24, 0.0, sun) * 0.65);
                    break;
                }
                case 1: {
                    colour = Blend(qRgb(0x22, 0x5E, 0xAC), qRgb(0xA6, 0xD2, 0xF2), towardsHorizon);
                    // The noise adds wisps around the cloud, none of them up under the name.
                    const double d = Cumulus(u, v, 0.5, 0.77, 0.62, aspect) + (n - 0.5) * 0.35 -
                                     0.4 * SmoothStep(0.58, 0.38, v);
                    // Cover goes from 0 to 1 over density 0 to 0.12, which gives the cloud a soft
                    // edge.
                    const double cover = SmoothStep(0.0, 0.12, d);
                    // The cloud's lower part is shaded greyer, with noise making the change
                    // uneven.
                    const double shade = SmoothStep(0.55, 0.92, v + (n - 0.5) * 0.3);
                    const QRgb cloud = Blend(qRgb(0xFA, 0xFA, 0xFA), qRgb(0xB4, 0xBC, 0xC8), shade);
                    colour = Blend(colour, cloud, cover);
                    break;
                }
                case 2: {
                    // A heavy deck overhead, its lighter breaks near the horizon.
                    const double streak = Fbm(u * 2.0, v * 7.0 / aspect, 4, 377);
                    colour = Blend(qRgb(0x58, 0x5E, 0x66), qRgb(0xB4, 0xBA, 0xC0),
                                   SmoothStep(0.3, 1.0, v));
                    colour =
                        Blend(colour, qRgb(0xD4, 0xD8, 0xDC),
                              SmoothStep(0.45, 0.8, n) * (0.06 + 0.64 * SmoothStep(0.4, 0.75, v)));
                    colour =
                        Blend(colour, qRgb(0x40, 0x46, 0x4E), SmoothStep(0.5, 0.25, streak) * 0.5);
                    break;
                }
                default: {
                    // The noise shifts the sample's x coordinate, so the storm clouds swirl.
                    const double warp = Fbm(u * 3 + n * 1.5, v * 3 / aspect, 5, 511);
                    colour = Blend(qRgb(0x1E, 0x22, 0x2A), qRgb(0x4C, 0x54, 0x60),
                                   SmoothStep(0.3, 0.75, warp));
                    colour = Blend(colour, qRgb(0x12, 0x14, 0x1A), SmoothStep(0.55, 1.0, v) * 0.6);
                    // Every pixel with the same index, floor((u + 0.35v)·width·0.5), gets the same
                    // hash value. That gives slanted streaks about two pixels wide.
                    const double rain =
                        Hash01(static_cast<int>(std::floor((u + v * 0.35) * width * 0.5)), 0, 77);
                    // Rain shows only below v = 0.45 and only on streaks whose value passes 0.55,
                    // growing stronger towards the horizon.
                    if (v > 0.45 && rain > 0.55) {
                        colour = Blend(colour, qRgb(0x8A, 0x94, 0xA2),
                                       (rain - 0.55) * 0.6 * SmoothStep(0.45, 0.8, v));
                    }
                    break;
                }
            }
            line[x] = colour;
        }
    }
    // Skies 60 pixels wide or less get no lightning.
    if (kind == 3 && width > 60) {
        // A fork of lightning in the distance, under the name.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // k and h are one percent of the width and height, so the bolt scales with the image.
        const double k = width / 100.0;
        const double h = height / 100.0;
        const QPointF bolt[] = {{62 * k, 52 * h}, {58 * k, 63 * h}, {63 * k, 66 * h},
                                {57 * k, 79 * h}, {61 * k, 81 * h}, {55 * k, 95 * h}};
        // The wide, translucent glow is drawn first and the thin bright core over it; drawn the
        // other way round, the glow would cover the core.
        painter.setPen(QPen(QColor(0xB8, 0xC8, 0xF0, 90), 3.0 * k));
        painter.drawPolyline(bolt, 6);
        painter.setPen(QPen(QColor(0xF4, 0xF6, 0xFF), 1.0 * k));
        painter.drawPolyline(bolt, 6);
    }
    return image;
}

// A fixed 1920×1080 sea. Night uses darker colours, and its ripples are drawn at 0.45 of the day's
// strength.
QImage Sea(bool day) {
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const QRgb light = day ? qRgb(0x2E, 0x78, 0xB4) : qRgb(0x07, 0x10, 0x22);
    const QRgb middle = day ? qRgb(0x16, 0x4E, 0x8E) : qRgb(0x04, 0x0A, 0x18);
    const QRgb navy = day ? qRgb(0x0A, 0x22, 0x52) : qRgb(0x02, 0x05, 0x0E);
    const QRgb crest = day ? qRgb(0x7C, 0xB4, 0xDC) : qRgb(0x1A, 0x26, 0x3C);
    const QRgb trough = day ? qRgb(0x08, 0x1C, 0x44) : qRgb(0x01, 0x03, 0x08);
    const double strength = day ? 1.0 : 0.45;
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const double large = Fbm(x / 420.0, y / 420.0, 3, 17);
            const double t =
                std::clamp(0.9 * x / kWidth + 0.25 * y / kHeight + (large - 0.5) * 0.35, 0.0, 1.0);
            // A two-part gradient: light to middle over t 0..0.5, then middle to navy over 0.5..1.
            QRgb colour = t < 0.5 ? Blend(light, middle, t * 2) : Blend(middle, navy, t * 2 - 1);
            // Ripples: thin wandering crests where two noise fields cross their middle, the
            // larger stretched along the wind.
            const double warp = Fbm(x / 90.0, y / 70.0, 2, 29);
            const double n1 = Fbm(x / 38.0 + warp * 2.5, y / 16.0, 3, 31);
            const double n2 = Fbm(x / 15.0, y / 8.0 + warp * 2.0, 2, 43);
            // 1−|2n−1| is 1 where the noise crosses 0.5 and 0 at its extremes; the powers 7 and 9
            // narrow that to thin lines.
            const double ridge1 = std::pow(1 - std::abs(2 * n1 - 1), 7);
            const double ridge2 = std::pow(1 - std::abs(2 * n2 - 1), 9);
            const double crestAmount = std::clamp(ridge1 * 0.75 + ridge2 * 0.45, 0.0, 1.0);
            // Troughs darken where n1 falls below 0.45, fully from 0.25 down.
            const double troughAmount = SmoothStep(0.45, 0.25, n1) * 0.3;
            // Crests fade towards the dark side: their factor runs from 1.1 at t = 0 to 0.6 at t =
            // 1.
            colour = Blend(colour, crest, crestAmount * 0.42 * strength * (1.1 - 0.5 * t));
            colour = Blend(colour, trough, troughAmount * 0.35 * strength);
            line[x] = colour;
        }
    }
    return image;
}

QImage ServiceLogPaper() {
    constexpr int kWidth = 2048;
    constexpr int kHeight = 1254;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    struct Crease {
        double x0, y0, x1, y1;
    };
    // Several creases start or end outside the image, so those folds run off its edges.
    const std::vector<Crease> creases = {{1020, -10, 1034, 1270}, {-10, 622, 2060, 636},
                                         {-10, 300, 2060, 318},   {380, -10, 520, 1270},
                                         {1500, -10, 1460, 700},  {120, 900, 900, 1270},
                                         {1600, 1000, 2060, 760}, {600, 80, 260, 560}};
    struct Spot {
        double x, y, r, strength;
    };
    std::vector<Spot> spots;
    // 70 stains placed by Hash01 from fixed arguments. The radius 3 + size³·60 is cubed so most
    // stains stay small; e.g. size 0.5 gives 10.5 pixels.
    for (int i = 0; i < 70; ++i) {
        const double size = Hash01(i, 2, 9);
        spots.push_back({Hash01(i, 0, 9) * kWidth, Hash01(i, 1, 9) * kHeight,
                         3 + size * size * size * 60, 0.12 + Hash01(i, 3, 9) * 0.35});
    }
    const QRgb paper = qRgb(0xE6, 0xD4, 0xAE);
    const QRgb dark = qRgb(0xC2, 0xA2, 0x6C);
    const QRgb edge = qRgb(0xA4, 0x7C, 0x44);
    const QRgb stain = qRgb(0x9A, 0x5E, 0x22);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const double mottle = Fbm(x / 260.0, y / 260.0, 5, 61);
            const double grain = Fbm(x / 2.5, y / 2.5, 2, 67);
            const double fibre = Fbm(x / 40.0, y / 2.0, 2, 71);
            QRgb colour = Blend(paper, dark, SmoothStep(0.35, 0.75, mottle) * 0.55);
            colour = Blend(colour, qRgb(0xF2, 0xE6, 0xC8), SmoothStep(0.5, 0.2, mottle) * 0.5);
            // Grain and fibre swing the weight both ways, but Blend clamps negative weights to 0,
            // so they only darken.
            colour = Blend(colour, dark, (grain - 0.5) * 0.35 + (fibre - 0.5) * 0.2);
            // Edges browned by age.
            const double border = std::min({x, y, kWidth - x, kHeight - y}) / 90.0;
            colour = Blend(colour, edge, SmoothStep(1.0, 0.0, border + (mottle - 0.5)) * 0.7);
            // Creases: a dark fold line with light on one side and shadow on the other.
            for (const Crease& c : creases) {
                const double dx = c.x1 - c.x0;
                const double dy = c.y1 - c.y0;
                const double length = std::hypot(dx, dy);
                // Signed perpendicular distance from the crease's line, from the cross product
                // divided by the length; its sign tells the side.
                const double d = ((x - c.x0) * dy - (y - c.y0) * dx) / length;
                // Pixels more than 14 pixels from the fold are left alone.
                if (std::abs(d) > 14) {
                    continue;
                }
                // The distance along the fold drives the wear, so a fold fades and returns along
                // its length. The seed comes from the starting x, so creases that share one share
                // their wear.
                const double along = ((x - c.x0) * dx + (y - c.y0) * dy) / length;
                const double wear = Fbm(along / 60.0, 0, 3, 83 + static_cast<int>(c.x0));
                // A dark core about 1.6 pixels wide on either side of the line.
                const double core = SmoothStep(1.6, 0.0, std::abs(d)) * (0.25 + 0.45 * wear);
                colour = Blend(colour, edge, core);
                // Up to 12 pixels of light on the positive side and shadow on the negative side.
                if (d > 0) {
                    colour =
                        Blend(colour, qRgb(0xF6, 0xEC, 0xD2), SmoothStep(12, 1, d) * 0.35 * wear);
                } else {
                    colour = Blend(colour, dark, SmoothStep(-12, -1, d) * 0.4 * wear);
                }
            }
            for (const Spot& s : spots) {
                const double ddx = x - s.x;
                const double ddy = y - s.y;
                // A cheap box test at 1.6 radii skips the noise for pixels far from the stain.
                if (std::abs(ddx) > s.r * 1.6 || std::abs(ddy) > s.r * 1.6) {
                    continue;
                }
                const double wobble = Fbm(x / (s.r * 0.5 + 2), y / (s.r * 0.5 + 2), 3, 97) - 0.5;
                // Distance in radii, wobbled by ±0.3, so the stain's outline is irregular.
                const double d = std::hypot(ddx, ddy) / s.r + wobble * 0.6;
                const double body = SmoothStep(1.0, 0.4, d) * s.strength;
                // A ring peaking near 0.95 radii darkens the stain's edge beyond its body.
                const double rim = SmoothStep(0.7, 0.95, d) * SmoothStep(1.1, 0.95, d) * s.strength;
                colour = Blend(colour, stain, body * 0.6 + rim * 0.5);
            }
            line[x] = colour;
        }
    }
    return image;
}

}  // namespace brinemark::tools

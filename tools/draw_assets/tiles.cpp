/*
 * Provides tile and backdrop painting helpers. TilePath gives an inset rounded-rectangle outline
 * that FillTile shades with a vertical gradient and StrokeTile outlines. PaintSkyAndSea fills a
 * scene with gradient sky and sea split at a horizon y, then adds rows of wave strokes.
 * PaintBowWave lays foam under a side view using the same stern point and scale that the ship
 * drawings use. Each helper brackets its work in save and restore, so the hints, pen and brush it
 * sets do not leak to the caller.
 */
#include "tiles.h"

#include "paint_kit.h"

#include <QLinearGradient>

#include <cmath>

namespace brinemark::tools {

QPainterPath TilePath(const QRectF& cell, double inset, double radius) {
    QPainterPath path;
    // The inset is taken from all four sides, so a cell 40 wide with inset 2 gives a 36-wide tile.
    path.addRoundedRect(cell.adjusted(inset, inset, -inset, -inset), radius, radius);
    return path;
}

void PaintSkyAndSea(QPainter& painter, const QRectF& area, double horizon, QColor skyTop,
                    QColor skyHorizon, QColor seaTop, QColor seaBottom, std::uint32_t seed) {
    painter.save();
    // horizon is an absolute y in the painter's coordinates, not an offset from area.top().
    QLinearGradient sky(0, area.top(), 0, horizon);
    sky.setColorAt(0, skyTop);
    sky.setColorAt(0.55, Mix(skyTop, skyHorizon, 0.65));
    sky.setColorAt(1, skyHorizon);
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), horizon - area.top()), sky);
    QLinearGradient sea(0, horizon, 0, area.bottom());
    sea.setColorAt(0, seaTop);
    sea.setColorAt(1, seaBottom);
    const QRectF water(area.left(), horizon, area.width(), area.bottom() - horizon);
    painter.fillRect(water, sea);
    // Short wave strokes, finer towards the horizon.
    painter.setRenderHint(QPainter::Antialiasing);
    // Gives one stroke row per 2.2 pixels of water. For 44 pixels that is 20 rows with depth 0.025
    // to 0.975. Water under 2.2 pixels tall gets no strokes.
    const int rows = static_cast<int>(water.height() / 2.2);
    for (int row = 0; row < rows; ++row) {
        const double depth = (row + 0.5) / rows;
        const double y = horizon + 1.2 + depth * (water.height() - 1.5);
        const double length = 2.0 + 5.0 * depth;
        // Strokes lengthen from 2 to 7 pixels with depth and are spaced about 1.6 lengths apart. A
        // 200-wide area at depth 0.5 gets 200 / 7.2 → 27 strokes, each offset inside its slot by
        // Hash01.
        const int count = static_cast<int>(area.width() / (length * 1.6));
        for (int i = 0; i < count; ++i) {
            const double x =
                area.left() + (i + Hash01(i, row, seed)) * area.width() / std::max(count, 1);
            const bool light = Hash01(i, row, seed + 7) < 0.45;
            QColor colour =
                light ? Mix(seaTop, QColor(0xE8, 0xF0, 0xF4), 0.45) : seaBottom.darker(125);
            // Opacity rises from 0.35 near the horizon to 0.7 at the bottom.
            colour.setAlphaF(static_cast<float>(0.35 + 0.35 * depth));
            painter.setPen(QPen(colour, 0.5 + 0.6 * depth));
            painter.drawLine(QPointF(x, y), QPointF(x + length, y - 0.3 * depth));
        }
    }
    painter.restore();
}

void PaintBowWave(QPainter& painter, QPointF stern, double length, double scale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor foam = QColor::fromRgb(kNearWhite);
    QColor soft = foam;
    soft.setAlphaF(0.55f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(soft);
    // length is in design units and scale is pixels per unit, matching DrawEscortSide. The small y
    // offsets such as 0.2 and 0.5 are plain pixels and do not scale.
    const double bowX = stern.x() + length * scale;
    painter.drawEllipse(QPointF(bowX - 3.0 * scale, stern.y() + 0.2), 4.2 * scale, 1.3 * scale);
    painter.drawEllipse(QPointF(stern.x() - 1.5 * scale, stern.y() + 0.4), 5.0 * scale,
                        1.0 * scale);
    painter.setPen(QPen(soft, 0.7 * scale));
    painter.drawLine(QPointF(stern.x() + 1.0 * scale, stern.y() + 0.5),
                     QPointF(bowX - 2.0 * scale, stern.y() + 0.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(foam);
    painter.drawEllipse(QPointF(bowX - 2.2 * scale, stern.y() - 0.1), 2.2 * scale, 0.9 * scale);
    painter.restore();
}

void StrokeTile(QPainter& painter, const QPainterPath& tile, QColor colour, double width) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, width));
    painter.drawPath(tile);
    painter.restore();
}

void FillTile(QPainter& painter, const QPainterPath& tile, QColor top, QColor bottom) {
    const QRectF box = tile.boundingRect();
    // The gradient runs top to bottom across the path's bounding box, so any shape passed in is
    // shaded over its full height.
    QLinearGradient gradient(0, box.top(), 0, box.bottom());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(tile);
    painter.restore();
}

}  // namespace brinemark::tools

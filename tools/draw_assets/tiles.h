#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <cstdint>

namespace brinemark::tools {

// A rounded tile inside a cell.
QPainterPath TilePath(const QRectF& cell, double inset, double radius);

// Sky from `skyTop` down to `skyHorizon` at `horizon`, sea below it from `seaTop` to
// `seaBottom`, with short wave strokes. Paints the whole `area`; clip it to the tile first.
void PaintSkyAndSea(QPainter& painter, const QRectF& area, double horizon, QColor skyTop,
                    QColor skyHorizon, QColor seaTop, QColor seaBottom, std::uint32_t seed);

// Foam at a ship's bow and along its waterline, in near-white.
void PaintBowWave(QPainter& painter, QPointF stern, double length, double scale);

// A tile's outline.
void StrokeTile(QPainter& painter, const QPainterPath& tile, QColor colour, double width = 1.0);

// Fills a tile with a vertical gradient.
void FillTile(QPainter& painter, const QPainterPath& tile, QColor top, QColor bottom);

}  // namespace brinemark::tools

#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace brinemark::tools {

// Escort classes in the order of the escort sheet: B, E, F, H, Flower, River, Town, Treasury,
// V&W.
inline constexpr int kEscortClassCount = 9;

// Length of an escort class's side view in design units (about 50 for a Flower, 74 for a
// Treasury cutter).
double EscortLength(int classIndex);

// Side view of an escort class, bow to the right; `stern` is where the stern meets the
// waterline and `scale` is pixels per design unit.
void DrawEscortSide(QPainter& painter, int classIndex, QPointF stern, double scale);

// Merchant types: 0 small freighter, 1 large freighter, 2 tanker.
double MerchantLength(int type);
void DrawMerchantSide(QPainter& painter, int type, QPointF stern, double scale);

// A Type VII U-boat in side view, whole hull, bow to the right; the boat is 50 units long.
void DrawUBoatSide(QPainter& painter, QPointF stern, double scale, QColor colour);

// Seen from above, centred, bow pointing along `angle` degrees (0 = up, clockwise).
void DrawCarrierTop(QPainter& painter, QPointF centre, double length, double angle);
void DrawMerchantTop(QPainter& painter, QPointF centre, double length, int style);
void DrawSmallAircraftTop(QPainter& painter, QPointF centre, double span, double angle,
                          QColor colour);
void DrawBomberTop(QPainter& painter, QPointF centre, double span, double angle);

// A Hurricane fighter in side view, nose to the right, `length` pixels long, its wheels at
// `wheels` and the fuselage pitched up by `pitch` degrees.
void DrawFighterSide(QPainter& painter, QPointF wheels, double length, double pitch);

}  // namespace brinemark::tools

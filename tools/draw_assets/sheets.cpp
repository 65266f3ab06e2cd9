// The sprite sheets and the counters.
#include "paint_kit.h"
#include "pictures.h"
#include "ships.h"
#include "tiles.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace brinemark::tools {

namespace {

// Width and height of every sheet cell; each sheet is this many pixels per tile across, so nine
// escorts give 810, two day/night tiles 180, three merchants or air tiles 270 and four ranks 360.
constexpr int kCell = 90;
constexpr double kTileInset = 2;
constexpr double kTileRadius = 11;

// Shared outline colour for the tile borders; the night tile swaps in a lighter grey so its edge
// stays visible on the dark sky.
const QColor kTileEdge(0x1C, 0x2C, 0x44);
const QColor kTextShadow(0x10, 0x18, 0x28, 220);

// The escort tile of one class, in a 90 x 90 cell at the painter's origin.
void PaintEscortTile(QPainter& painter, int classIndex, bool moved) {
    // Indexed by classIndex, so callers must keep it in [0, kEscortClassCount); the nine names
    // here fill the array in that order.
    static const std::array<QString, kEscortClassCount> kNames = {
        "B-Class", "E-Class", "F-Class", "H-Class", "Flower", "River", "Town", "Treasury", "V&W"};
    const QRectF cell(0, 0, kCell, kCell);
    const QPainterPath tile = TilePath(cell, kTileInset, kTileRadius);
    painter.save();
    Smooth(painter);
    // The clip keeps sky, ship and captions inside the rounded tile; it lives inside the save() so
    // restore() drops it again.
    painter.setClipPath(tile);
    const double horizon = 60;
    // The seed 11 + classIndex gives each class its own sea while the same class always repaints
    // identically.
    PaintSkyAndSea(painter, cell, horizon, QColor(0x16, 0x3A, 0x78), QColor(0xA6, 0xC8, 0xE6),
                   QColor(0x74, 0x8A, 0x9E), QColor(0x3A, 0x4E, 0x64), 11 + classIndex);
    // Index 7 (Treasury) is drawn slightly smaller than the others.
    const double scale = classIndex == 7 ? 1.1 : 1.16;
    const double length = EscortLength(classIndex);
    // Centres the scaled hull in the cell, one pixel left of true centre; e.g. a hull of 60 units
    // at 1.16 spans 69.6 px, so the stern sits at (90 - 69.6) / 2 - 1 = 9.2.
    const QPointF stern((kCell - length * scale) / 2 - 1, 65.5);
    DrawEscortSide(painter, classIndex, stern, scale);
    PaintBowWave(painter, stern, length, scale);
    painter.setFont(SansFont(12.5, QFont::Bold, true));
    ShadowText(painter, QRectF(0, 4, kCell, 16), Qt::AlignHCenter | Qt::AlignTop,
               kNames[classIndex], QColor::fromRgb(kNearWhite), kTextShadow);
    if (moved) {
        painter.setFont(SansFont(13, QFont::Black));
        // Second caption line at y 19, directly under the class name band that ends at y 20.
        ShadowText(painter, QRectF(0, 19, kCell, 16), Qt::AlignHCenter | Qt::AlignTop, "MOVED",
                   QColor(0xE8, 0x14, 0x10), QColor(0x20, 0x08, 0x08, 230));
    }
    // Clipping is switched off before the outline so the whole stroke width shows, not just the
    // half inside the tile path.
    painter.setClipping(false);
    StrokeTile(painter, tile, kTileEdge, 1.2);
    painter.restore();
}

// A rounded sky-and-sea tile with a merchant ship and its captions.
void PaintMerchantTile(QPainter& painter, int type) {
    const QRectF cell(0, 0, kCell, kCell);
    const QPainterPath tile = TilePath(cell, kTileInset, kTileRadius);
    painter.save();
    Smooth(painter);
    painter.setClipPath(tile);
    const double horizon = 58;
    PaintSkyAndSea(painter, cell, horizon, QColor(0x3C, 0x6E, 0xA8), QColor(0xC4, 0xDA, 0xEA),
                   QColor(0x6E, 0x86, 0x96), QColor(0x38, 0x4C, 0x5E), 41 + type);
    const double length = MerchantLength(type);
    // Type 0 is drawn at 1.2 and the larger two at 1.12.
    const double scale = type == 0 ? 1.2 : 1.12;
    const QPointF stern((kCell - length * scale) / 2, 63.0);
    DrawMerchantSide(painter, type, stern, scale);
    PaintBowWave(painter, stern, length, scale);
    const QColor ink = QColor::fromRgb(kNearWhite);
    painter.setFont(SansFont(12.5, QFont::Bold, true));
    static const std::array<QString, 3> kAbove = {"Small", "Large", "Tanker"};
    ShadowText(painter, QRectF(0, 5, kCell, 16), Qt::AlignHCenter | Qt::AlignTop, kAbove[type], ink,
               kTextShadow);
    // Only types 0 and 1 get the lower "Freighter" line; the tanker (type 2) has its single word
    // above.
    if (type < 2) {
        ShadowText(painter, QRectF(0, 69, kCell, 16), Qt::AlignHCenter | Qt::AlignTop, "Freighter",
                   ink, kTextShadow);
    }
    painter.setClipping(false);
    StrokeTile(painter, tile, kTileEdge, 1.2);
    painter.restore();
}

void PaintDayNightTile(QPainter& painter, bool day) {
    const QRectF cell(0, 0, kCell, kCell);
    const QPainterPath tile = TilePath(cell, kTileInset, kTileRadius);
    painter.save();
    Smooth(painter);
    painter.setClipPath(tile);
    const double horizon = 56;
    if (day) {
        PaintSkyAndSea(painter, cell, horizon, QColor(0x6C, 0xB4, 0xEE), QColor(0xD8, 0xEE, 0xFA),
                       QColor(0x8A, 0x9E, 0x92), QColor(0x56, 0x6C, 0x62), 3);
        // A soft sun glow centred up and to the right, fading to zero alpha at 22 px so it blends
        // into the day sky.
        QRadialGradient glow(QPointF(66, 30), 22);
        glow.setColorAt(0, QColor(0xFF, 0xF6, 0xD0, 200));
        glow.setColorAt(1, QColor(0xFF, 0xF6, 0xD0, 0));
        painter.fillRect(cell, glow);
    } else {
        PaintSkyAndSea(painter, cell, horizon, QColor(0x02, 0x03, 0x08), QColor(0x10, 0x16, 0x26),
                       QColor(0x16, 0x1E, 0x2A), QColor(0x06, 0x0A, 0x10), 5);
        painter.setPen(Qt::NoPen);
        // Seventy stars at fixed places from Hash01 with seed 99; y runs from 20 to 20 + (56 - 22)
        // = 54, so no star falls at or under the 56 px horizon.
        for (int i = 0; i < 70; ++i) {
            const double x = 3 + Hash01(i, 1, 99) * 84;
            const double y = 20 + Hash01(i, 2, 99) * (horizon - 22);
            const double bright = Hash01(i, 3, 99);
            QColor star = QColor::fromRgb(kNearWhite);
            // Alpha from 0.35 to 1.0 by brightness; the brightest share (bright above 0.85) also
            // get a larger 0.9 px dot.
            star.setAlphaF(static_cast<float>(0.35 + 0.65 * bright));
            painter.setBrush(star);
            const double r = bright > 0.85 ? 0.9 : 0.5;
            painter.drawEllipse(QPointF(x, y), r, r);
        }
        // Eight extra faint points in the top band y 3..17, drawn with seed 7 so they never repeat
        // the main star positions.
        for (int i = 0; i < 8; ++i) {
            const double x = 4 + Hash01(i, 4, 7) * 82;
            const double y = 3 + Hash01(i, 5, 7) * 14;
            painter.setBrush(QColor(0xF0, 0xF0, 0xF0, 200));
            painter.drawEllipse(QPointF(x, y), 0.5, 0.5);
        }
    }
    QFont font = SansFont(15, QFont::Bold);
    // Small caps for the tile captions; only the day/night tiles use them.
    font.setCapitalization(QFont::SmallCaps);
    painter.setFont(font);
    ShadowText(painter, QRectF(0, 5, kCell, 20), Qt::AlignHCenter | Qt::AlignTop,
               day ? "Day" : "Night", QColor::fromRgb(kNearWhite),
               day ? QColor(0x1A, 0x3C, 0x66, 200) : QColor(0x40, 0x48, 0x60, 200));
    painter.setClipping(false);
    StrokeTile(painter, tile, day ? kTileEdge : QColor(0x40, 0x48, 0x58), 1.2);
    painter.restore();
}

// Label band along the bottom of an air-support tile.
void PaintAirLabel(QPainter& painter, const QString& text) {
    // Translucent dark band over the bottom 18 px (y 72..90), with the text rect one pixel inside
    // it.
    painter.fillRect(QRectF(0, 72, kCell, 18), QColor(0x0E, 0x1C, 0x34, 175));
    painter.setFont(SansFont(12, QFont::Bold, true));
    ShadowText(painter, QRectF(0, 73, kCell, 16), Qt::AlignHCenter | Qt::AlignVCenter, text,
               QColor(0xFA, 0xFA, 0xF6), QColor(0, 0, 0, 160));
}

// A ship's wake seen from above: a churned centre trail and two spreading arms.
void PaintWakeTop(QPainter& painter, QPointF stern, QPointF forward, double length, double width) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The forward vector rotated a quarter turn in screen coordinates, giving the sideways
    // direction for the arms; forward is expected to be of unit length, since the distances below
    // are multiples of it.
    const QPointF side(-forward.y(), forward.x());
    constexpr int kSteps = 24;
    painter.setPen(Qt::NoPen);
    // Painted from the far end (t = 1) back to the stern so that the wide faint puffs lie
    // underneath and the dense ones near the stern go on top.
    for (int i = kSteps; i >= 0; --i) {
        const double t = static_cast<double>(i) / kSteps;
        const QPointF at = stern - forward * (t * length);
        // Alpha falls with the square of the distance: 190 at the stern, about 47 halfway, 0 at
        // the far end.
        painter.setBrush(QColor(0xF2, 0xF6, 0xF8, static_cast<int>(190 * (1 - t) * (1 - t))));
        // The radius widens going aft; with width 3.2 it grows from 1.6 px at the stern to 4.48 px
        // at the end.
        painter.drawEllipse(at, width * (0.5 + 0.9 * t), width * (0.5 + 0.9 * t));
    }
    for (int arm = -1; arm <= 1; arm += 2) {
        QLinearGradient fade(stern, stern - forward * length);
        fade.setColorAt(0, QColor(0xF2, 0xF6, 0xF8, 200));
        fade.setColorAt(1, QColor(0xF2, 0xF6, 0xF8, 0));
        painter.setPen(QPen(QBrush(fade), 1.1));
        // Each arm starts 0.6 width off the centre line and ends 0.36 length off it; with length
        // 40 the ends lie 14.4 px to each side.
        painter.drawLine(stern + side * (arm * width * 0.6),
                         stern - forward * length + side * (arm * length * 0.36));
    }
    painter.restore();
}

void PaintCarrierTile(QPainter& painter) {
    const QRectF cell(0, 0, kCell, kCell);
    const QPainterPath tile = TilePath(cell, kTileInset, kTileRadius);
    painter.save();
    Smooth(painter);
    painter.setClipPath(tile);
    FillTile(painter, tile, QColor(0x2C, 0x62, 0x9A), QColor(0x1A, 0x40, 0x6C));
    // One hundred and ten short light strokes at Hash01 positions (seed 5) suggest wave crests
    // over the whole cell.
    for (int i = 0; i < 110; ++i) {
        const double x = Hash01(i, 0, 5) * 90;
        const double y = Hash01(i, 1, 5) * 90;
        painter.setPen(QPen(QColor(0xC8, 0xDC, 0xF0, 55), 0.8));
        painter.drawLine(QPointF(x, y), QPointF(x + 3, y - 0.6));
    }
    const double angle = 35;
    const double rad = angle * 3.14159265 / 180;
    const QPointF centre(54, 40);
    // Heading measured clockwise from straight up, with screen y growing downward: 35 degrees
    // points up and to the right; side is the same heading turned a quarter to the right.
    const QPointF forward(std::sin(rad), -std::cos(rad));
    const QPointF side(std::cos(rad), std::sin(rad));
    // The wake starts 25 px astern of the carrier's centre and trails 40 px further back.
    PaintWakeTop(painter, centre - forward * 25, forward, 40, 3.2);
    DrawCarrierTop(painter, centre, 50, angle);
    // Three aircraft in a vic over the carrier, their shadows on the sea below.
    const QColor plane(0x20, 0x26, 0x20);
    for (const QPointF offset : {QPointF(-20, 14), QPointF(-30, 4), QPointF(-10, 4)}) {
        // Offsets are in ship coordinates (x along side, y along forward), pushed 4 px further
        // ahead, so the vic turns with the carrier.
        const QPointF at = centre + side * offset.x() + forward * offset.y() + forward * 4;
        // The shadow is drawn first, 5 px right and 6 px down in translucent black, so each
        // aircraft sits on top of its own shadow.
        DrawSmallAircraftTop(painter, at + QPointF(5, 6), 13, angle, QColor(0, 0, 0, 60));
        DrawSmallAircraftTop(painter, at, 13, angle, plane);
    }
    PaintAirLabel(painter, "CVE");
    painter.setClipping(false);
    StrokeTile(painter, tile, kTileEdge, 1.2);
    painter.restore();
}

void PaintBomberTile(QPainter& painter) {
    const QRectF cell(0, 0, kCell, kCell);
    const QPainterPath tile = TilePath(cell, kTileInset, kTileRadius);
    painter.save();
    Smooth(painter);
    painter.setClipPath(tile);
    FillTile(painter, tile, QColor(0xCC, 0xE2, 0xF4), QColor(0xA4, 0xC6, 0xE4));
    // Five soft cloud patches from seed 3: centres in x 10..80 and y 10..65, radii 10..20 px.
    for (int i = 0; i < 5; ++i) {
        QRadialGradient cloud(QPointF(10 + Hash01(i, 0, 3) * 70, 10 + Hash01(i, 1, 3) * 55),
                              10 + Hash01(i, 2, 3) * 10);
        cloud.setColorAt(0, QColor(0xF6, 0xFA, 0xFC, 150));
        cloud.setColorAt(1, QColor(0xF6, 0xFA, 0xFC, 0));
        painter.fillRect(cell, cloud);
    }
    DrawBomberTop(painter, QPointF(49, 40), 76, -20);
    PaintAirLabel(painter, "ASW Air");
    painter.setClipping(false);
    StrokeTile(painter, tile, kTileEdge, 1.2);
    painter.restore();
}

void PaintCamShipTile(QPainter& painter) {
    const QRectF cell(0, 0, kCell, kCell);
    const QPainterPath tile = TilePath(cell, kTileInset, kTileRadius);
    painter.save();
    Smooth(painter);
    painter.setClipPath(tile);
    PaintSkyAndSea(painter, cell, 60, QColor(0xB4, 0xD2, 0xEC), QColor(0xEC, 0xF4, 0xF8),
                   QColor(0x7E, 0x94, 0xA2), QColor(0x4C, 0x60, 0x70), 77);
    // The fore part of a merchant: bridge at the left, forecastle with the catapult over it.
    const QColor hull(0x3A, 0x3E, 0x44);
    const QColor house(0xC6, 0xC0, 0xB0);
    const QColor steel(0x4E, 0x54, 0x5C);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hull);
    QPainterPath bow;
    // The hull and the bridge start at x = -2, past the cell's left edge, so the tile clip cuts
    // them off and the ship seems to carry on out of frame.
    bow.moveTo(-2, 58);
    bow.lineTo(60, 57);
    bow.lineTo(62, 54);
    bow.lineTo(80, 52.5);
    bow.lineTo(87, 50.5);
    bow.lineTo(82, 68);
    bow.lineTo(-2, 68);
    bow.closeSubpath();
    painter.drawPath(bow);
    painter.setBrush(house);
    painter.drawRect(QRectF(-2, 46, 14, 12));
    painter.drawRect(QRectF(-2, 40, 10, 6));
    painter.setBrush(QColor(0x2C, 0x32, 0x3A));
    for (double x : {0.0, 3.5}) {
        painter.drawRect(QRectF(x, 42, 2, 1.6));
    }
    painter.setPen(QPen(QColor(0x2A, 0x2E, 0x32), 1.0));
    // Mast with a crosstree, and a thin stay running down towards the forecastle.
    painter.drawLine(QPointF(18, 57), QPointF(18, 26));
    painter.drawLine(QPointF(15, 30), QPointF(21, 30));
    painter.setPen(QPen(QColor(0x2A, 0x2E, 0x32), 0.5));
    painter.drawLine(QPointF(18, 28), QPointF(40, 50));
    // The launching ramp: a girder rising towards the bow on two trestles.
    painter.setPen(Qt::NoPen);
    painter.setBrush(steel);
    QPainterPath ramp;
    ramp.moveTo(26, 53.5);
    ramp.lineTo(84, 41);
    ramp.lineTo(84.5, 43.5);
    ramp.lineTo(26.5, 56);
    ramp.closeSubpath();
    painter.drawPath(ramp);
    painter.setPen(QPen(QColor(0x2A, 0x2E, 0x32), 1.1));
    // Two upright trestles at x 48 and x 70 under the ramp, cross-braced by the two thin diagonals
    // that follow.
    painter.drawLine(QPointF(48, 51.5), QPointF(48, 56));
    painter.drawLine(QPointF(70, 46.5), QPointF(70, 53.5));
    painter.setPen(QPen(QColor(0x2A, 0x2E, 0x32), 0.5));
    painter.drawLine(QPointF(48, 51.5), QPointF(70, 53.5));
    painter.drawLine(QPointF(70, 46.5), QPointF(48, 56));
    // The fighter sits on the ramp, its position chosen to lie along the girder drawn above.
    DrawFighterSide(painter, QPointF(46, 49), 40, 12.5);
    PaintAirLabel(painter, "CAM Ship");
    painter.setClipping(false);
    StrokeTile(painter, tile, kTileEdge, 1.2);
    painter.restore();
}

// One rank insignia: a shoulder board with its rings and the rank beside it.
void PaintRankTile(QPainter& painter, int rank) {
    const QRectF cell(0, 0, kCell, kCell);
    const QPainterPath tile = TilePath(cell, kTileInset, kTileRadius);
    painter.save();
    Smooth(painter);
    // No clip here: the tile is filled opaque, and only the area outside it stays transparent in
    // the rank sheet.
    painter.setPen(Qt::NoPen);
    // A light off-white fill, so the black key of RankSheet never meets the tile body.
    painter.setBrush(QColor(0xFC, 0xFC, 0xFA));
    painter.drawPath(tile);
    StrokeTile(painter, tile, QColor(0x9A, 0xA0, 0xA8), 1.0);
    // The board: navy cloth, a pointed upper end with a gilt button.
    const QRectF board(13, 8, 34, 74);
    QPainterPath cloth;
    cloth.moveTo(board.left(), board.bottom());
    cloth.lineTo(board.left(), board.top() + 12);
    cloth.lineTo(board.center().x(), board.top());
    cloth.lineTo(board.right(), board.top() + 12);
    cloth.lineTo(board.right(), board.bottom());
    cloth.closeSubpath();
    QLinearGradient navy(board.left(), 0, board.right(), 0);
    navy.setColorAt(0, QColor(0x14, 0x1E, 0x46));
    navy.setColorAt(0.5, QColor(0x22, 0x30, 0x66));
    navy.setColorAt(1, QColor(0x12, 0x1A, 0x3E));
    painter.setBrush(navy);
    painter.setPen(QPen(QColor(0x0A, 0x10, 0x28), 1.0));
    painter.drawPath(cloth);
    const QColor gold(0xE0, 0xB4, 0x3C);
    const QColor goldDark(0x9A, 0x74, 0x1C);
    QRadialGradient button(QPointF(board.center().x() - 1, board.top() + 10), 4);
    button.setColorAt(0, QColor(0xFF, 0xEC, 0xA0));
    button.setColorAt(1, goldDark);
    painter.setBrush(button);
    painter.setPen(QPen(goldDark, 0.6));
    painter.drawEllipse(QPointF(board.center().x(), board.top() + 11), 3.4, 3.4);
    // Rings from the bottom up: {height} in pixels; thin rings are narrower.
    std::vector<double> rings;
    // Rank 0 is thick, thin, thick; rank 1 three thick; rank 2 four thick; any other value gets
    // one broad 8 px ring under two thick ones.
    switch (rank) {
        case 0:
            rings = {3.2, 1.6, 3.2};
            break;
        case 1:
            rings = {3.2, 3.2, 3.2};
            break;
        case 2:
            rings = {3.2, 3.2, 3.2, 3.2};
            break;
        default:
            rings = {8.0, 3.2, 3.2};
            break;
    }
    // Rings stack upward from 6 px above the board's foot with 2.6 px gaps; for rank 1, y starts
    // at 76 and the rings cover 72.8..76, 67.0..70.2 and 61.2..64.4, leaving topRing at 61.2.
    double y = board.bottom() - 6;
    double topRing = y;
    // Fills one ring across the board, one pixel in from each edge, with a light-to-dark vertical
    // gradient.
    auto band = [&](double top, double height) {
        QLinearGradient shine(0, top, 0, top + height);
        shine.setColorAt(0, QColor(0xF6, 0xD8, 0x78));
        shine.setColorAt(0.5, gold);
        shine.setColorAt(1, goldDark);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shine);
        painter.drawRect(QRectF(board.left() + 1, top, board.width() - 2, height));
    };
    for (double height : rings) {
        band(y - height, height);
        topRing = y - height;
        y -= height + 2.6;
    }
    // The executive curl: a loop rising from the top ring.
    const double cx = board.center().x();
    QPainterPath curl;
    // The loop sits 5.2 px above the top ring; the outer 5.2 x 4.4 ellipse minus the inner 3.2 x
    // 2.4 leaves a 2 px wide ring sideways and 2 px tall at top and bottom.
    curl.addEllipse(QPointF(cx, topRing - 5.2), 5.2, 4.4);
    QPainterPath hole;
    hole.addEllipse(QPointF(cx, topRing - 5.2), 3.2, 2.4);
    QLinearGradient shine(0, topRing - 10, 0, topRing);
    shine.setColorAt(0, QColor(0xF6, 0xD8, 0x78));
    shine.setColorAt(1, goldDark);
    painter.setBrush(shine);
    painter.setPen(Qt::NoPen);
    painter.drawPath(curl.subtracted(hole));
    // The rank, reading down, in near-black so that the black key leaves it standing.
    static const std::array<QString, 4> kRanks = {"Lt. Cdr.", "Cmdr.", "Captain", "Admiral"};
    painter.setFont(SansFont(14, QFont::Bold, true));
    VerticalText(painter, QPointF(66, 45), kRanks[rank], QColor::fromRgb(kNearBlack));
    painter.restore();
}

// A U-boat counter of `size` pixels: near-white tile, captions and the silhouette band.
QImage UBoatTile(int size, const QString& top, QColor topInk, const QString& bottom, QColor band) {
    QImage image = NewImage(size, size);
    QPainter painter(&image);
    Smooth(painter);
    // Layout is written for a 60 px counter and scaled by k, so the 90 px template uses k = 1.5
    // and every offset grows by half.
    const double k = size / 60.0;
    const QRectF cell(0, 0, size, size);
    // Inset and corner radius are smaller than on the 90 px sheet tiles, scaled with k like the
    // rest.
    const QPainterPath tile = TilePath(cell, 1 * k, 7 * k);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(kNearWhite));
    painter.drawPath(tile);
    painter.setClipPath(tile);
    // The water band spans design rows 17..42, between the top caption (2..17) and the bottom
    // caption (42.5..57.5).
    const QRectF bandRect(0, 17 * k, size, 25 * k);
    QLinearGradient water(0, bandRect.top(), 0, bandRect.bottom());
    water.setColorAt(0, band.lighter(106));
    water.setColorAt(1, band.darker(108));
    painter.fillRect(bandRect, water);
    painter.setPen(QPen(band.darker(135), 0.8 * k));
    painter.drawLine(QPointF(0, bandRect.top()), QPointF(size, bandRect.top()));
    painter.drawLine(QPointF(0, bandRect.bottom()), QPointF(size, bandRect.bottom()));
    DrawUBoatSide(painter, QPointF(5 * k, 35.5 * k), 1.0 * k, QColor(0x12, 0x14, 0x16));
    painter.setFont(SansFont(11 * k, QFont::Bold, true));
    painter.setPen(topInk);
    painter.drawText(QRectF(0, 2 * k, size, 15 * k), Qt::AlignCenter, top);
    painter.setPen(QColor::fromRgb(kNearBlack));
    painter.drawText(QRectF(0, 42.5 * k, size, 15 * k), Qt::AlignCenter, bottom);
    painter.setClipping(false);
    StrokeTile(painter, tile, QColor(0x60, 0x68, 0x70), 1.0 * k);
    painter.end();
    // The tile is near-white, so only the untouched transparent corners and stray pure-white
    // pixels are affected by the white key.
    return CleanTransparent(image, kPureWhite, kNearWhite);
}

// A sheet of `cells` tiles in one row, tile i painted by paintTile(painter, i) at its own
// origin.
template <typename PaintTile>
QImage PaintTileRow(int cells, PaintTile paintTile) {
    // Starts from NewImage's default fill, so whatever a tile leaves unpainted stays transparent
    // until the caller flattens or cleans it.
    QImage art = NewImage(cells * kCell, kCell);
    QPainter painter(&art);
    for (int i = 0; i < cells; ++i) {
        painter.save();
        painter.translate(i * kCell, 0);
        paintTile(painter, i);
        painter.restore();
    }
    painter.end();
    return art;
}

}  // namespace

QImage DayNightSheet() {
    return FlattenOnGround(
        PaintTileRow(2, [](QPainter& painter, int i) { PaintDayNightTile(painter, i == 0); }),
        kPureWhite, kNearWhite);
}

QImage EscortSheet(bool moved) {
    return FlattenOnGround(
        PaintTileRow(kEscortClassCount,
                     [moved](QPainter& painter, int i) { PaintEscortTile(painter, i, moved); }),
        kPureWhite, kNearWhite);
}

QImage MerchantSheet() {
    // PaintMerchantTile already takes (painter, int), so it is passed directly; cell i gets
    // merchant type i.
    return FlattenOnGround(PaintTileRow(3, PaintMerchantTile), kPureWhite, kNearWhite);
}

QImage AirSheet() {
    return FlattenOnGround(PaintTileRow(3,
                                        [](QPainter& painter, int i) {
                                            if (i == 0) {
                                                PaintCarrierTile(painter);
                                            } else if (i == 1) {
                                                PaintBomberTile(painter);
                                            } else {
                                                PaintCamShipTile(painter);
                                            }
                                        }),
                           kPureWhite, kNearWhite);
}

QImage RankSheet() {
    // Transparent where nothing was painted, with pure black as the keyed colour because the rank
    // art carries dark navy and near-black text.
    return CleanTransparent(PaintTileRow(4, PaintRankTile), kPureBlack, kNearBlack);
}

QImage WeatherSheet() {
    constexpr int kPanel = 102;
    constexpr int kHeight = 106;
    // 411 = 4 x 102 + 3: four panels fill x 0..408 and the last three columns keep the dark fill.
    QImage sheet = NewImage(411, kHeight, QColor(0x1A, 0x22, 0x2C));
    QPainter painter(&sheet);
    for (int kind = 0; kind < 4; ++kind) {
        const QRect panel(kind * kPanel, 0, kPanel, kHeight);
        // Each sky is rendered at 100 x 104 and placed one pixel inside its panel, leaving room
        // for the frame.
        painter.drawImage(panel.adjusted(1, 1, -1, -1), WeatherSky(kind, kPanel - 2, kHeight - 2));
        painter.setPen(QPen(QColor(0x1A, 0x22, 0x2C), 1));
        painter.setBrush(Qt::NoBrush);
        // The frame is drawn in the background colour on the panel's outer pixels, so neighbouring
        // skies are separated by a dark 2 px seam.
        painter.drawRect(panel.adjusted(0, 0, -1, -1));
    }
    painter.end();
    return sheet;
}

QImage UBoatCounter(bool detected) {
    // The detected counter keeps the same layout with a paler band and a different lower caption.
    return UBoatTile(60, "Type VII", QColor::fromRgb(kNearBlack), detected ? "Detected" : "U-Boat",
                     detected ? QColor(0xD2, 0xEA, 0xF8) : QColor(0x8C, 0xC4, 0xEA));
}

QImage UBoatTemplate() {
    // The template counter is drawn at 90 px with a red top caption; its bottom caption stays
    // "U-Boat".
    return UBoatTile(90, "Type IX", QColor(0xD0, 0x10, 0x10), "U-Boat", QColor(0x8C, 0xC4, 0xEA));
}

QImage EscortTemplate() {
    QImage art = NewImage(kCell, kCell);
    QPainter painter(&art);
    // Class index 3, the H-Class tile, painted at full 90 px size first and then scaled down
    // below.
    PaintEscortTile(painter, 3, false);
    painter.end();
    QImage counter = NewImage(60, 60);
    QPainter scaled(&counter);
    Smooth(scaled);
    // Downscales the 90 px tile to 60 px (factor 2/3) with smooth scaling, so the caption and ship
    // shrink with it.
    scaled.drawImage(QRectF(0, 0, 60, 60), art);
    scaled.setFont(SansFont(14, QFont::Black));
    // The "1" goes in the lower-right corner, drawn after scaling so it is sharp at 14 px.
    ShadowText(scaled, QRectF(38, 41, 17, 16), Qt::AlignRight | Qt::AlignBottom, "1",
               QColor::fromRgb(kNearWhite), kTextShadow);
    scaled.end();
    return CleanTransparent(counter, kPureWhite, kNearWhite);
}

QImage ContactMark() {
    QImage image = NewImage(30, 30);
    QPainter painter(&image);
    Smooth(painter);
    const QPainterPath tile = TilePath(QRectF(0, 0, 30, 30), 0.5, 5);
    FillTile(painter, tile, QColor(0x2E, 0x9A, 0x3C), QColor(0x1A, 0x6A, 0x28));
    painter.setClipPath(tile);
    const QRectF screen(4, 10.5, 22, 9);
    painter.setPen(QPen(QColor(0x0C, 0x40, 0x16), 0.8));
    painter.setBrush(QColor(0xA6, 0xF0, 0x96));
    painter.drawRoundedRect(screen, 1.5, 1.5);
    painter.setPen(QPen(QColor(0x2C, 0x90, 0x34), 0.7));
    // Five joined segments trace a flat line with one spike and dip across the screen window, from
    // x 5 to x 25 at mid height 15.
    painter.drawLine(QPointF(5, 15), QPointF(9, 15));
    painter.drawLine(QPointF(9, 15), QPointF(11, 12.5));
    painter.drawLine(QPointF(11, 12.5), QPointF(13, 17.5));
    painter.drawLine(QPointF(13, 17.5), QPointF(15, 15));
    painter.drawLine(QPointF(15, 15), QPointF(25, 15));
    QFont font = SansFont(7.4, QFont::Bold, true);
    // Full hinting snaps the tiny 7.4 px captions to the pixel grid so they stay legible on a 30
    // px mark.
    font.setHintingPreference(QFont::PreferFullHinting);
    painter.setFont(font);
    painter.setPen(QColor(0xF6, 0xFA, 0xF0));
    painter.drawText(QRectF(0, 1, 30, 9), Qt::AlignCenter, "Contact");
    painter.drawText(QRectF(0, 20.5, 30, 9), Qt::AlignCenter, "Report");
    painter.setClipping(false);
    StrokeTile(painter, tile, QColor(0x0C, 0x40, 0x16), 0.8);
    painter.end();
    return CleanTransparent(image, kPureWhite, kNearWhite);
}

QImage ConvoyColumn() {
    // Opaque from the start and never keyed, unlike the counters.
    QImage image = NewImage(29, 180, QColor(0x9C, 0xC6, 0xDA));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The noise is sampled stretched (0.35 across, 0.12 down), so its features run
            // lengthwise down the column.
            const double n = Fbm(x * 0.35, y * 0.12, 3, 21);
            const double ripple = std::sin(y * 0.9 + n * 6) * 0.5 + 0.5;
            const QColor base(0x9C, 0xC6, 0xDA);
            // ripple and n are both in [0, 1], so the mix weight 0.35 * ripple + 0.3 * n stays in
            // [0, 0.65] and never reaches the darker colour fully.
            image.setPixelColor(x, y, Mix(base, QColor(0x7E, 0xAE, 0xC8), ripple * 0.35 + n * 0.3));
        }
    }
    QPainter painter(&image);
    Smooth(painter);
    // Three ships down the column at y 31, 90 and 150, the middle one longer.
    const std::array<double, 3> centres = {31, 90, 150};
    const std::array<double, 3> lengths = {38, 58, 38};
    for (int i = 0; i < 3; ++i) {
        // The stern is at the bottom end of each hull, so the ships head up; e.g. the first stern
        // is at 31 + 19 = 50 and its wake fades out by y 66.
        const double stern = centres[i] + lengths[i] / 2;
        QLinearGradient fade(0, stern, 0, stern + 16);
        fade.setColorAt(0, QColor(0xF2, 0xF8, 0xFA, 220));
        fade.setColorAt(1, QColor(0xF2, 0xF8, 0xFA, 0));
        QPainterPath wake;
        wake.moveTo(12, stern - 2);
        wake.lineTo(17, stern - 2);
        wake.lineTo(21, stern + 16);
        wake.lineTo(8, stern + 16);
        wake.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(fade);
        painter.drawPath(wake);
        // The middle ship uses type 2, the index MerchantSheet captions "Tanker"; the other two
        // use type 0.
        DrawMerchantTop(painter, QPointF(14.5, centres[i]), lengths[i], i == 1 ? 2 : 0);
    }
    painter.end();
    return image;
}

}  // namespace brinemark::tools

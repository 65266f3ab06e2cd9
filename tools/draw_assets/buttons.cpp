// The command buttons' pictures, the log book and the window icon.
#include "paint_kit.h"
#include "pictures.h"
#include "ships.h"
#include "tiles.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace brinemark::tools {

namespace {

// Draws the twelve 60-pixel command button pictures, a 50-pixel log book image and a letter icon
// for the window at any requested size. ButtonPicture makes one image, switches on the Button
// value to one private drawing routine, then hands the result to CleanTransparent. Each routine
// takes its outline from ButtonTile, paints inside it, often under a clip set to that outline, and
// calls StrokeTile last so the border lies over everything. The cell size, the two text inks and
// the text shadow are shared by all routines. LogBook and WindowIcon each own their painter and
// end it before returning the image.
constexpr int kSize = 60;
// The whole button cell in pixels; the tile path and the Move sky are both built on it.
const QRectF kCellRect(0, 0, kSize, kSize);
const QColor kNavyInk(0x10, 0x24, 0x4C);
const QColor kLightInk(0xF8, 0xFA, 0xFC);
// Alpha 200 of 255 leaves the shadow slightly see-through.
const QColor kShadow(0x06, 0x10, 0x24, 200);

// Every button outline comes from this one call, so changing its arguments reshapes all twelve
// tiles at once.
QPainterPath ButtonTile() {
    return TilePath(kCellRect, 1, 8);
}

// Text is centred across the full cell width in a band starting at top and size + 3 high; for
// example size 11 at top 44 gives the band 44 to 58. The font stays set on the painter after the
// call, so later text drawn without its own setFont uses it.
void Caption(QPainter& painter, double top, const QString& text, QColor ink, QColor shadow,
             double size = 11) {
    painter.setFont(SansFont(size, QFont::Bold, true));
    ShadowText(painter, QRectF(0, top, kSize, size + 3), Qt::AlignHCenter | Qt::AlignVCenter, text,
               ink, shadow);
}

void Move(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    painter.setClipPath(tile);
    // Sky and sea go down first, under the tile clip, so nothing spills past the rounded corners.
    PaintSkyAndSea(painter, kCellRect, 40, QColor(0x1E, 0x56, 0xA6), QColor(0xAE, 0xD2, 0xF0),
                   QColor(0x6A, 0x84, 0x9A), QColor(0x2E, 0x44, 0x5C), 501);
    // A figure 70 units long at scale 0.78 spans 54.6 pixels, so a stern x of (60 - 54.6) / 2 =
    // 2.7 centres it in the cell.
    const double scale = 0.78;
    const QPointF stern((kSize - 70 * scale) / 2, 45);
    DrawEscortSide(painter, 0, stern, scale);
    PaintBowWave(painter, stern, 70, scale);
    // Clipping is switched off before the outline so the outline is drawn without the tile clip
    // cutting into its pen.
    painter.setClipping(false);
    StrokeTile(painter, tile, QColor(0x1C, 0x2C, 0x44));
}

// Draws a watch at centre with the given radius, saving and restoring the painter so its pen,
// brush and rotation do not leak to the caller. The stem and button sit above the rim, a rotated
// side button is drawn under a nested save, then the rim, the face inset 2 pixels, the ticks, the
// two hands and the hub, in that order, so each layer covers the one before.
void Stopwatch(QPainter& painter, QPointF centre, double radius) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x6A, 0x70, 0x78));
    painter.drawRoundedRect(QRectF(centre.x() - 2.2, centre.y() - radius - 5, 4.4, 3.2), 1, 1);
    painter.drawRect(QRectF(centre.x() - 1, centre.y() - radius - 2.5, 2, 3));
    painter.save();
    painter.translate(centre);
    // Rotating about the centre by 40 degrees swings the side button clockwise from the top, as Qt
    // turns clockwise in y-down coordinates.
    painter.rotate(40);
    painter.drawRect(QRectF(-1.1, -radius - 3.2, 2.2, 3));
    painter.restore();
    // The gradient's focus is offset 3 pixels up and left and its radius reaches 1.4 times the
    // rim, so the rim is lit from the upper left and never reaches the darkest stop.
    QRadialGradient rim(centre - QPointF(3, 3), radius * 1.4);
    rim.setColorAt(0, QColor(0xD8, 0xDC, 0xE0));
    rim.setColorAt(1, QColor(0x58, 0x5E, 0x66));
    painter.setBrush(rim);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(0xFA, 0xFA, 0xF4));
    painter.drawEllipse(centre, radius - 2, radius - 2);
    painter.setPen(QPen(QColor(0x30, 0x34, 0x3A), 0.7));
    // Twelve ticks 30 degrees apart; (sin a, -cos a) measures the angle clockwise from twelve
    // o'clock. Ticks 0, 3, 6 and 9 start deeper: with radius 10.5 they run from 5.3 to 7.9 pixels
    // out, the others from 6.7 to 7.9.
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        const double inner = i % 3 == 0 ? radius - 5.2 : radius - 3.8;
        painter.drawLine(centre + QPointF(std::sin(a), -std::cos(a)) * inner,
                         centre + QPointF(std::sin(a), -std::cos(a)) * (radius - 2.6));
    }
    painter.setPen(QPen(QColor(0xC0, 0x18, 0x18), 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(5.2, -5.6));
    painter.setPen(QPen(QColor(0x20, 0x24, 0x2A), 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(0, -4.6));
    // The hub is drawn after both hands so it covers where they meet.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x24, 0x2A));
    painter.drawEllipse(centre, 1.3, 1.3);
    painter.restore();
}

// Layout with these numbers: the top caption band is 1 to 15, the watch spans about 15.5 (top of
// its stem) to 41.5, and the lower caption band is 44 to 58.
void Encounter(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    FillTile(painter, tile, QColor(0xD2, 0xEC, 0xFA), QColor(0x9C, 0xCE, 0xEE));
    // The shadow colour passed here has alpha 0.
    Caption(painter, 1, "Combat", kNavyInk, QColor(0xFF, 0xFF, 0xFF, 0));
    Stopwatch(painter, QPointF(30, 31), 10.5);
    Caption(painter, 44, "Cycle", kNavyInk, QColor(0xFF, 0xFF, 0xFF, 0));
    StrokeTile(painter, tile, QColor(0x3A, 0x6A, 0x98));
}

void NewConvoy(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    FillTile(painter, tile, QColor(0xD2, 0xEC, 0xFA), QColor(0x9C, 0xCE, 0xEE));
    Caption(painter, 2, "Refit", kNavyInk, QColor(0, 0, 0, 0));
    // Two rows of six dots: x runs 10, 18, up to 50, symmetric about the cell's middle at 30, and
    // the rows sit at y 25.5 and 34.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 6; ++i) {
            const QPointF at(10 + i * 8, 25.5 + row * 8.5);
            // The highlight is offset up and left, and the gradient radius 3.2 is a little larger
            // than the 2.6 dot so the dot's edge is not the darkest stop.
            QRadialGradient dot(at - QPointF(0.8, 0.8), 3.2);
            dot.setColorAt(0, QColor(0xFF, 0x8A, 0x80));
            dot.setColorAt(1, QColor(0xB0, 0x10, 0x10));
            painter.setPen(QPen(QColor(0x70, 0x08, 0x08), 0.5));
            painter.setBrush(dot);
            painter.drawEllipse(at, 2.6, 2.6);
        }
    }
    Caption(painter, 43, "Convoy", kNavyInk, QColor(0, 0, 0, 0));
    StrokeTile(painter, tile, QColor(0x3A, 0x6A, 0x98));
}

void Attack(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    FillTile(painter, tile, QColor(0x5E, 0xA8, 0xE6), QColor(0xB4, 0xDA, 0xF4));
    // The save and clip cover only the picture; restore at the end drops the clip so the captions
    // and the outline are drawn unclipped.
    painter.save();
    painter.setClipPath(tile);
    // The gun house, its barrel elevated towards the upper right.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4A, 0x52, 0x5C));
    painter.drawRect(QRectF(0, 50, 60, 10));
    QPainterPath barrel;
    painter.save();
    // The barrel is drawn in a frame turned -38 degrees about (24, 40), so it points up and to the
    // right; its far end lands near (24 + 30 cos 38°, 40 - 30 sin 38°) = (47.6, 21.5), where the
    // flash is centred. It is drawn before the gun house so the house covers its inner end.
    painter.translate(24, 40);
    painter.rotate(-38);
    painter.setBrush(QColor(0x34, 0x3A, 0x42));
    painter.drawRect(QRectF(0, -1.8, 30, 3.6));
    painter.drawRect(QRectF(26, -2.4, 4, 4.8));
    painter.restore();
    QPainterPath house;
    house.moveTo(6, 50);
    house.lineTo(8, 37);
    house.lineTo(20, 33);
    house.lineTo(32, 36);
    house.lineTo(34, 50);
    house.closeSubpath();
    QLinearGradient steel(0, 33, 0, 50);
    steel.setColorAt(0, QColor(0x9A, 0xA4, 0xAE));
    steel.setColorAt(1, QColor(0x5A, 0x62, 0x6C));
    painter.setBrush(steel);
    painter.drawPath(house);
    painter.setPen(QPen(QColor(0x2C, 0x32, 0x38), 0.8));
    painter.drawLine(QPointF(10, 42), QPointF(31, 42));
    // Muzzle flash.
    painter.setPen(Qt::NoPen);
    QRadialGradient flash(QPointF(49, 21), 7);
    flash.setColorAt(0, QColor(0xFF, 0xFA, 0xD0));
    flash.setColorAt(0.5, QColor(0xFF, 0xB0, 0x30, 200));
    // The last stop has alpha 0, so the flash fades out with no hard edge.
    flash.setColorAt(1, QColor(0xFF, 0x80, 0x10, 0));
    painter.setBrush(flash);
    painter.drawEllipse(QPointF(49, 21), 7, 7);
    painter.restore();
    Caption(painter, 2, "Incoming", kNavyInk, QColor(0xFF, 0xFF, 0xFF, 110), 9.5);
    // Caption left its 9.5 size on the painter, so the font is set again for the second text.
    painter.setFont(SansFont(11, QFont::Bold, true));
    // The box right of the gun house, x 34 to 58 and y 36 to 50, holds this word.
    ShadowText(painter, QRectF(34, 36, 24, 14), Qt::AlignCenter, "Hits", kLightInk, kShadow);
    StrokeTile(painter, tile, QColor(0x1C, 0x3C, 0x66));
}

void UBoatTurn(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    FillTile(painter, tile, QColor(0x18, 0x30, 0x5A), QColor(0x08, 0x14, 0x2C));
    painter.save();
    painter.setClipPath(tile);
    // A U-boat coming on in three-quarter view: the hull narrows into the distance.
    const QColor hull(0x5C, 0x66, 0x70);
    const QColor dark(0x2A, 0x30, 0x38);
    painter.setPen(Qt::NoPen);
    // A flat ellipse of water under the hull is drawn first, so the hull lies over it.
    painter.setBrush(QColor(0x2E, 0x5A, 0x86));
    painter.drawEllipse(QPointF(28, 36), 26, 5);
    QPainterPath body;
    body.moveTo(4, 31);
    body.cubicTo(14, 28.5, 30, 27, 44, 29);
    body.lineTo(50, 33);
    body.cubicTo(40, 39, 20, 39, 6, 35);
    body.closeSubpath();
    // The vertical gradient spans the hull's full height, 27 to 39, lighter on top.
    QLinearGradient shade(0, 27, 0, 39);
    shade.setColorAt(0, hull.lighter(125));
    shade.setColorAt(1, dark);
    painter.setBrush(shade);
    painter.drawPath(body);
    QPainterPath tower;
    tower.moveTo(17, 30);
    tower.lineTo(18, 22);
    tower.lineTo(26, 21);
    tower.lineTo(29, 22.5);
    tower.lineTo(29.5, 30);
    tower.closeSubpath();
    painter.setBrush(hull);
    painter.drawPath(tower);
    painter.setBrush(dark);
    // Three thin dark bars are drawn last on the hull so they show over the tower and the hull.
    painter.drawRect(QRectF(24, 14, 1.2, 7.5));
    painter.drawRect(QRectF(22, 17, 1.0, 4.5));
    painter.drawRect(QRectF(33, 26.5, 4, 1.4));
    // The hit at the bow.
    QRadialGradient flash(QPointF(47, 31), 12);
    flash.setColorAt(0, QColor(0xFF, 0xFC, 0xE8));
    flash.setColorAt(0.25, QColor(0xFF, 0xE0, 0x50));
    flash.setColorAt(0.6, QColor(0xFF, 0x70, 0x10, 180));
    flash.setColorAt(1, QColor(0xFF, 0x40, 0x00, 0));
    painter.setBrush(flash);
    QPainterPath star;
    // Sixteen points 22.5 degrees apart alternate between radius 12.5 and 5, making an eight-point
    // star; y is squeezed by 0.85. Its tips reach just past the gradient's radius of 12, so they
    // fade out almost completely.
    for (int i = 0; i < 16; ++i) {
        const double a = i * std::numbers::pi / 8;
        const double r = i % 2 == 0 ? 12.5 : 5;
        const QPointF p(47 + r * std::cos(a), 31 + r * std::sin(a) * 0.85);
        if (i == 0) {
            star.moveTo(p);
        } else {
            star.lineTo(p);
        }
    }
    star.closeSubpath();
    painter.drawPath(star);
    painter.restore();
    Caption(painter, 44, "Damage", QColor(0xFF, 0xE4, 0x70), QColor(0, 0, 0, 220));
    StrokeTile(painter, tile, QColor(0x04, 0x0A, 0x18));
}

void HfDf(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    FillTile(painter, tile, QColor(0x3C, 0x7C, 0xC4), QColor(0x1C, 0x4C, 0x8C));
    painter.save();
    painter.setClipPath(tile);
    const QColor metal(0xE6, 0xEA, 0xEE);
    // Mast and stays.
    painter.setPen(QPen(metal, 1.8, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(30, 46), QPointF(30, 18));
    painter.setPen(QPen(QColor(0xC8, 0xD4, 0xE0, 200), 0.6));
    // Four stays run from two heights on the mast down to points on either side, symmetric about x
    // 30.
    painter.drawLine(QPointF(30, 20), QPointF(12, 46));
    painter.drawLine(QPointF(30, 20), QPointF(48, 46));
    painter.drawLine(QPointF(30, 28), QPointF(19, 46));
    painter.drawLine(QPointF(30, 28), QPointF(41, 46));
    // The loop aerial on top.
    painter.setPen(QPen(metal, 1.8));
    painter.setBrush(Qt::NoBrush);
    // The ring spans y 5 to 18, and the ellipse inside it spans the same height, so both meet the
    // top of the mast at 18.
    painter.drawEllipse(QPointF(30, 11.5), 6.5, 6.5);
    painter.setPen(QPen(QColor(0xA8, 0xB4, 0xC0), 1.0));
    painter.drawEllipse(QRectF(26.2, 5, 7.6, 13));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x30, 0x3A, 0x46));
    painter.drawRect(QRectF(14, 46, 32, 2.2));
    // Signal arcs.
    painter.setPen(QPen(QColor(0xFF, 0xE0, 0x6A, 200), 1.0));
    // Qt arc angles are in sixteenths of a degree; starting at -40 degrees and sweeping 80 gives
    // arcs centred on three o'clock, opening to the right of the aerial.
    painter.drawArc(QRectF(38, 4, 14, 14), -40 * 16, 80 * 16);
    painter.drawArc(QRectF(36, 1, 20, 20), -40 * 16, 80 * 16);
    painter.restore();
    Caption(painter, 45, "HF/DF", kLightInk, kShadow);
    StrokeTile(painter, tile, QColor(0x0C, 0x28, 0x54));
}

void Radar271(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    FillTile(painter, tile, QColor(0xE4, 0xE6, 0xE8), QColor(0xBC, 0xC0, 0xC4));
    // The lantern: a lattice cylinder with a conical roof on a pedestal.
    const QColor frame(0x34, 0x3A, 0x42);
    const QRectF body(8, 17, 28, 24);
    // The highlight stop at 0.35 sits left of centre, so the glass looks lit from the left.
    QLinearGradient glass(body.left(), 0, body.right(), 0);
    glass.setColorAt(0, QColor(0x8C, 0xA4, 0xB4));
    glass.setColorAt(0.35, QColor(0xD8, 0xE6, 0xEE));
    glass.setColorAt(1, QColor(0x70, 0x88, 0x98));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glass);
    painter.drawRect(body);
    painter.setPen(QPen(frame, 0.9));
    // Five staves spaced by (1 - cos) over a half turn fall at fractions 0, 0.146, 0.5, 0.854 and
    // 1 of the width, here x 8, 12.1, 22, 31.9 and 36, bunching towards the sides as on a round
    // drum.
    for (int i = 0; i <= 4; ++i) {
        const double x = body.left() + body.width() * (1 - std::cos(i * std::numbers::pi / 4)) / 2;
        painter.drawLine(QPointF(x, body.top()), QPointF(x, body.bottom()));
    }
    // Four horizontal lines at thirds of the height: y 17, 25, 33 and 41.
    for (int i = 0; i <= 3; ++i) {
        const double y = body.top() + i * body.height() / 3;
        painter.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
    }
    painter.setPen(QPen(frame, 0.5));
    // One diagonal per lattice cell, from its upper-left to its lower-right corner: 4 columns by 3
    // rows, twelve thin lines.
    for (int i = 0; i < 4; ++i) {
        const double x0 = body.left() + body.width() * (1 - std::cos(i * std::numbers::pi / 4)) / 2;
        const double x1 =
            body.left() + body.width() * (1 - std::cos((i + 1) * std::numbers::pi / 4)) / 2;
        for (int j = 0; j < 3; ++j) {
            const double y0 = body.top() + j * body.height() / 3;
            const double y1 = y0 + body.height() / 3;
            painter.drawLine(QPointF(x0, y0), QPointF(x1, y1));
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(frame);
    QPainterPath roof;
    // The roof overhangs the body by 2 pixels each side and narrows over 7 pixels to a top 10
    // pixels wide.
    roof.moveTo(body.left() - 2, body.top());
    roof.lineTo(body.right() + 2, body.top());
    roof.lineTo(body.center().x() + 5, body.top() - 7);
    roof.lineTo(body.center().x() - 5, body.top() - 7);
    roof.closeSubpath();
    painter.drawPath(roof);
    painter.drawRect(QRectF(body.center().x() - 0.8, body.top() - 11, 1.6, 4));
    painter.drawRect(QRectF(body.left() - 2, body.bottom(), body.width() + 4, 3));
    // The pedestal ends at 41 + 3 + 10 = 54, inside the 60-pixel cell.
    painter.drawRect(QRectF(body.center().x() - 4, body.bottom() + 3, 8, 10));
    painter.setFont(SansFont(10.5, QFont::Bold, true));
    VerticalText(painter, QPointF(49, 30), "Type 271", kNavyInk);
    StrokeTile(painter, tile, QColor(0x70, 0x78, 0x80));
}

void Asdic(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    // The clouds are computed pixel by pixel into a cell-sized image; dividing by 14 sets how fast
    // the noise changes across pixels.
    QImage clouds(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double n = Fbm(x / 14.0, y / 14.0, 5, 808);
            clouds.setPixelColor(x, y, Mix(QColor(0x7C, 0x82, 0x8A), QColor(0xD4, 0xD8, 0xDC), n));
        }
    }
    painter.save();
    painter.setClipPath(tile);
    // The image is square but drawn under the tile clip, so its corners outside the tile do not
    // show.
    painter.drawImage(0, 0, clouds);
    const QPointF source(5, 55);
    // Six arcs around the lower-left source with radii 9 to 51.5, 8.5 apart. Start 0 and span 90
    // degrees draw the quarter from three o'clock to twelve, the one facing into the cell. Each
    // arc is drawn first with a wider dark translucent pen and then in orange over it, and the
    // orange's alpha falls from 1.0 to 0.5 outwards.
    for (int i = 0; i < 6; ++i) {
        const double r = 9 + i * 8.5;
        QColor orange(0xFF, 0x84, 0x10);
        orange.setAlphaF(static_cast<float>(1.0 - i * 0.1));
        painter.setPen(QPen(QColor(0x60, 0x2A, 0x00, 120), 3.4));
        painter.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), 0, 90 * 16);
        painter.setPen(QPen(orange, 2.2));
        painter.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), 0, 90 * 16);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0x9C, 0x30));
    // The source dot is drawn after the arcs so it covers their centre.
    painter.drawEllipse(source, 3.5, 3.5);
    painter.restore();
    StrokeTile(painter, tile, QColor(0x50, 0x56, 0x5E));
}

void Cve(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    FillTile(painter, tile, QColor(0x2C, 0x66, 0xA4), QColor(0x16, 0x3E, 0x72));
    painter.save();
    painter.setClipPath(tile);
    const double angle = 30;
    // With 30 degrees, forward = (sin, -cos) is (0.5, -0.866), a heading 30 degrees clockwise from
    // up; the stern point is then 19 pixels behind the centre, at about (20.5, 41.5).
    const double rad = angle * std::numbers::pi / 180;
    const QPointF centre(30, 25);
    const QPointF forward(std::sin(rad), -std::cos(rad));
    const QPointF stern = centre - forward * 19;
    // The gradient runs along the same axis as the wake, so its alpha falls from 220 at the stern
    // to 0 at the wake's far end 24 pixels back.
    QLinearGradient fade(stern, stern - forward * 24);
    fade.setColorAt(0, QColor(0xF4, 0xF8, 0xFA, 220));
    fade.setColorAt(1, QColor(0xF4, 0xF8, 0xFA, 0));
    QPainterPath wake;
    // The side vector is forward turned 90 degrees, giving a wake 4 pixels wide at the stern and
    // 16 wide at its end.
    const QPointF side(std::cos(rad), std::sin(rad));
    wake.moveTo(stern + side * 2);
    wake.lineTo(stern - forward * 24 + side * 8);
    wake.lineTo(stern - forward * 24 - side * 8);
    wake.lineTo(stern - side * 2);
    wake.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawPath(wake);
    // The carrier is drawn after the wake, so it covers the wake's narrow end.
    DrawCarrierTop(painter, centre, 38, angle);
    DrawSmallAircraftTop(painter, QPointF(15, 14), 10, angle, QColor(0x1A, 0x20, 0x1A));
    DrawSmallAircraftTop(painter, QPointF(45, 34), 10, angle, QColor(0x1A, 0x20, 0x1A));
    painter.restore();
    Caption(painter, 45, "CVE", kLightInk, kShadow, 11.5);
    StrokeTile(painter, tile, QColor(0x0C, 0x28, 0x54));
}

void Awe(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    FillTile(painter, tile, QColor(0xCC, 0xF4, 0xEE), QColor(0x96, 0xDC, 0xD4));
    const QColor ink(0x0C, 0x3C, 0x44);
    // Three 12.5-size captions whose bands are 15.5 high, placed 17 apart at 5, 22 and 39, leaving
    // 1.5 pixels between bands.
    Caption(painter, 5, "Long", ink, QColor(0, 0, 0, 0), 12.5);
    Caption(painter, 22, "Range", ink, QColor(0, 0, 0, 0), 12.5);
    Caption(painter, 39, "Air", ink, QColor(0, 0, 0, 0), 12.5);
    StrokeTile(painter, tile, QColor(0x3C, 0x8C, 0x86));
}

void DepthCharge(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    FillTile(painter, tile, QColor(0x1A, 0x34, 0x62), QColor(0x0A, 0x18, 0x34));
    Caption(painter, 1, "Depth", kLightInk, kShadow);
    // The drum: a cylinder seen slightly from above.
    const QRectF drum(17, 17, 26, 26);
    const double capHeight = 6;
    QLinearGradient metal(drum.left(), 0, drum.right(), 0);
    metal.setColorAt(0, QColor(0x3C, 0x44, 0x3A));
    metal.setColorAt(0.4, QColor(0x8A, 0x94, 0x80));
    metal.setColorAt(1, QColor(0x2C, 0x32, 0x2A));
    painter.setPen(Qt::NoPen);
    painter.setBrush(metal);
    // The body starts half a cap below the drum's top and stops half a cap above its bottom, y 20
    // to 40, so the top ellipse and the bottom ellipse round it off.
    painter.drawRect(
        QRectF(drum.left(), drum.top() + capHeight / 2, drum.width(), drum.height() - capHeight));
    painter.drawEllipse(QRectF(drum.left(), drum.bottom() - capHeight, drum.width(), capHeight));
    painter.setPen(QPen(QColor(0x24, 0x28, 0x22), 0.9));
    painter.setBrush(Qt::NoBrush);
    // Bands at y 26 and 36 are the lower halves of flat ellipses (start 180 degrees, span 180),
    // curving as a hoop does when the drum is seen from above.
    for (double y : {drum.top() + 9.0, drum.bottom() - 7.0}) {
        painter.drawArc(QRectF(drum.left(), y - capHeight / 2, drum.width(), capHeight), 180 * 16,
                        180 * 16);
    }
    painter.setPen(QPen(QColor(0x24, 0x28, 0x22), 0.8));
    painter.setBrush(QColor(0x9C, 0xA6, 0x92));
    // The top cap is drawn after the body and the bands so it lies over them.
    painter.drawEllipse(QRectF(drum.left(), drum.top(), drum.width(), capHeight));
    painter.setBrush(QColor(0x50, 0x58, 0x4C));
    painter.drawEllipse(QPointF(drum.center().x(), drum.top() + capHeight / 2), 3, 1.2);
    painter.setFont(SansFont(10, QFont::Black));
    // The label box runs from y 26 to 38, across the middle of the drum.
    ShadowText(painter, QRectF(drum.left(), drum.top() + 9, drum.width(), 12), Qt::AlignCenter,
               "x1", QColor(0xF6, 0xF2, 0xE0), QColor(0, 0, 0, 180));
    Caption(painter, 44, "Charge", kLightInk, kShadow);
    StrokeTile(painter, tile, QColor(0x04, 0x0A, 0x18));
}

void Hedgehog(QPainter& painter) {
    const QPainterPath tile = ButtonTile();
    FillTile(painter, tile, QColor(0xE4, 0xE6, 0xE8), QColor(0xBC, 0xC0, 0xC4));
    painter.save();
    // The projectile is drawn nose-first along +x in a frame turned -35 degrees about (21, 31), so
    // it points up and to the right. Its gradient is defined in the same turned frame, so the
    // shading runs across the body, not across the cell.
    painter.translate(21, 31);
    painter.rotate(-35);
    const QColor olive(0x6E, 0x74, 0x30);
    QLinearGradient shade(0, -6, 0, 6);
    shade.setColorAt(0, olive.lighter(150));
    shade.setColorAt(0.45, olive);
    shade.setColorAt(1, olive.darker(170));
    // Warhead with a rounded nose, then the tail tube and its fins.
    QPainterPath head;
    head.moveTo(-4, -5.8);
    head.lineTo(7, -5.8);
    head.cubicTo(13, -5.8, 14.5, -2, 14.5, 0);
    head.cubicTo(14.5, 2, 13, 5.8, 7, 5.8);
    head.lineTo(-4, 5.8);
    head.closeSubpath();
    painter.setPen(QPen(QColor(0x30, 0x34, 0x14), 0.7));
    painter.setBrush(shade);
    painter.drawPath(head);
    painter.setBrush(QColor(0x5A, 0x5E, 0x28));
    painter.drawRect(QRectF(-16, -1.6, 12.5, 3.2));
    // Each fin is an open subpath; drawPath fills it as if closed, giving two small
    // quadrilaterals.
    QPainterPath fins;
    fins.moveTo(-12, -1.6);
    fins.lineTo(-17, -5);
    fins.lineTo(-19, -5);
    fins.lineTo(-17.5, -1.6);
    fins.moveTo(-12, 1.6);
    fins.lineTo(-17, 5);
    fins.lineTo(-19, 5);
    fins.lineTo(-17.5, 1.6);
    painter.drawPath(fins);
    painter.setPen(QPen(QColor(0xC8, 0xB0, 0x30), 1.2));
    painter.drawLine(QPointF(2, -5.6), QPointF(2, 5.6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x30, 0x34, 0x14));
    // The nose dot at 14.2 sits just inside the nose tip at 14.5.
    painter.drawEllipse(QPointF(14.2, 0), 1.2, 1.6);
    painter.restore();
    painter.setFont(SansFont(9.5, QFont::Bold, true));
    VerticalText(painter, QPointF(50.5, 30), "Hedgehog", QColor(0x3A, 0x40, 0x14));
    StrokeTile(painter, tile, QColor(0x70, 0x78, 0x80));
}

}  // namespace

// The switch has no default, so a Button value not listed leaves the image exactly as NewImage
// made it. Painting is ended before CleanTransparent gets the image, so every stroke is finished
// first.
QImage ButtonPicture(Button button) {
    QImage image = NewImage(kSize, kSize);
    QPainter painter(&image);
    Smooth(painter);
    switch (button) {
        case Button::Move:
            Move(painter);
            break;
        case Button::Encounter:
            Encounter(painter);
            break;
        case Button::NewConvoy:
            NewConvoy(painter);
            break;
        case Button::Attack:
            Attack(painter);
            break;
        case Button::UBoatTurn:
            UBoatTurn(painter);
            break;
        case Button::HfDf:
            HfDf(painter);
            break;
        case Button::Radar271:
            Radar271(painter);
            break;
        case Button::Asdic:
            Asdic(painter);
            break;
        case Button::Cve:
            Cve(painter);
            break;
        case Button::Awe:
            Awe(painter);
            break;
        case Button::DepthCharge:
            DepthCharge(painter);
            break;
        case Button::Hedgehog:
            Hedgehog(painter);
            break;
    }
    painter.end();
    return CleanTransparent(image, kPureWhite, kNearWhite);
}

QImage LogBook() {
    // The log book image is drawn in black ink on a white background and returned as it is,
    // without CleanTransparent.
    QImage image = NewImage(50, 50, Qt::white);
    QPainter painter(&image);
    Smooth(painter);
    const QColor ink(0x10, 0x10, 0x10);
    painter.setBrush(Qt::NoBrush);
    // Pages showing under the cover, the cover, the spine band.
    painter.setPen(QPen(ink, 1.2));
    // The pages' outline is drawn first and offset right and down from the cover, with two lines
    // for the page edges along the bottom and the right side.
    painter.drawRoundedRect(QRectF(13, 8, 30, 36), 1.5, 1.5);
    painter.setPen(QPen(ink, 0.8));
    painter.drawLine(QPointF(15, 44.5), QPointF(42, 44.5));
    painter.drawLine(QPointF(43.5, 9.5), QPointF(43.5, 43));
    painter.setPen(QPen(ink, 1.6));
    // The cover is stroked with no brush, so nothing drawn before it is filled over.
    painter.drawRoundedRect(QRectF(8, 6, 33, 37), 2, 2);
    painter.setPen(QPen(ink, 1.1));
    painter.drawLine(QPointF(15, 6.5), QPointF(15, 42.5));
    // Three rings through the spine.
    for (double y : {12.5, 24.5, 36.5}) {
        painter.drawEllipse(QRectF(5.5, y - 2.2, 8, 4.4));
    }
    // A label on the cover and the ribbon hanging below.
    painter.setPen(QPen(ink, 1.0));
    painter.drawRect(QRectF(21, 13, 15, 8));
    painter.drawLine(QPointF(23, 16), QPointF(34, 16));
    painter.drawLine(QPointF(23, 18.5), QPointF(31, 18.5));
    painter.setPen(QPen(ink, 1.1));
    QPainterPath ribbon;
    // The ribbon is an open path from the cover's bottom at 43 down to 48.5, with a notch rising
    // to 46.5; it stays inside the 50-pixel image.
    ribbon.moveTo(33, 43);
    ribbon.lineTo(33, 48.5);
    ribbon.lineTo(35, 46.5);
    ribbon.lineTo(37, 48.5);
    ribbon.lineTo(37, 43);
    painter.drawPath(ribbon);
    painter.end();
    return image;
}

QImage WindowIcon(int size) {
    QImage image = NewImage(size, size);
    QPainter painter(&image);
    Smooth(painter);
    // The letter is built as a path at a font size tied to the icon size, and its bounding box is
    // then measured to fit it exactly.
    QFont font = SerifFont(size * 1.05, QFont::Bold);
    QPainterPath letter;
    letter.addText(0, 0, font, "B");
    const QRectF box = letter.boundingRect();
    // Scaling the box to 88% of the icon keeps the aspect: for size 16 the larger side of the box
    // becomes 14.08 pixels.
    const double fit = size * 0.88;
    const double scale = std::min(fit / box.width(), fit / box.height());
    // The three transforms, applied in this order, move the box's centre onto the icon's centre
    // and scale it about that point.
    painter.translate(size / 2.0, size / 2.0);
    painter.scale(scale, scale);
    painter.translate(-box.center());
    // The gradient is given in the letter's own coordinates, so it spans the letter from top to
    // bottom whatever the scale.
    QLinearGradient blue(0, box.top(), 0, box.bottom());
    blue.setColorAt(0, QColor(0x3A, 0x7A, 0xD8));
    blue.setColorAt(1, QColor(0x0E, 0x32, 0x8A));
    // Dividing by scale gives a device line of 1 pixel for icons of 24 and up and 0.6 pixel for
    // smaller ones.
    painter.setPen(QPen(QColor(0x06, 0x18, 0x4A), size >= 24 ? 1.0 / scale : 0.6 / scale));
    painter.setBrush(blue);
    painter.drawPath(letter);
    painter.end();
    return image;
}

}  // namespace brinemark::tools

/*
 * Draws ship and aircraft silhouettes with QPainter. Side views go through Profile, which maps
 * design units (x forward from the stern, h up from the waterline) to pixels and provides hull,
 * funnel, gun, mast and superstructure pieces. Each class function stacks these pieces in paint
 * order, so later shapes cover earlier ones. The public Draw…Side functions save the painter,
 * build a Profile at the caller's stern point and scale, dispatch on the class or type index and
 * then restore the painter, because Profile's drawing calls leave the pen and brush changed. The
 * top views and the fighter transform the painter themselves and draw in a frame centred on the
 * object. The length functions return the bow x of each outline, so callers can place a side view
 * before drawing it.
 */
#include "ships.h"

#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace brinemark::tools {

namespace {

// Shared escort palette. The U-boat takes its colour from the caller, and the merchant side view
// swaps in its own hull, house and funnel colours but still uses kDetail and kCap.
const QColor kHull(0x44, 0x4D, 0x58);
const QColor kUpper(0x5A, 0x65, 0x71);
const QColor kDetail(0x2C, 0x32, 0x3A);
const QColor kCap(0x17, 0x1A, 0x1E);
const QColor kEdge(0x8E, 0x98, 0xA4);
const QColor kGlass(0xB8, 0xC6, 0xCF);

// Side-view drawing in design units: x from the stern forward, h up from the waterline.
class Profile {
  public:
    // Holds only a painter reference plus the origin and scale, so a Profile must not outlive the
    // painter it was built on.
    Profile(QPainter& painter, QPointF stern, double scale)
        : painter_(painter), stern_(stern), scale_(scale) {}

    // Screen y grows downward, so h is subtracted. With stern (100, 200) and scale 2, At(10, 3)
    // gives (120, 194).
    QPointF At(double x, double h) const {
        return {stern_.x() + x * scale_, stern_.y() - h * scale_};
    }

    // Points are in design units and are converted one by one through At. The polygon is filled
    // with no outline, so adjacent shapes meet without seams.
    void Poly(std::initializer_list<QPointF> points, QColor colour) const {
        QPolygonF polygon;
        for (const QPointF& p : points) {
            polygon << At(p.x(), p.y());
        }
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour);
        painter_.drawPolygon(polygon);
    }

    // x0..x1 runs along the ship and h0..h1 runs up from the waterline.
    void Box(double x0, double x1, double h0, double h1, QColor colour) const {
        Poly({{x0, h0}, {x1, h0}, {x1, h1}, {x0, h1}}, colour);
    }

    // A box with a lighter top edge and a row of bridge windows when `windows` is set.
    void House(double x0, double x1, double h0, double h1, bool windows = false) const {
        // The top edge line is drawn after the box so it stays visible. For House(44.5, 51, …,
        // true) the window loop starts at 45.3 and steps 1.6 while x < 50.2, giving four panes at
        // 45.3, 46.9, 48.5 and 50.1, each 0.8 wide and sitting 0.9 to 1.6 below the roof.
        Box(x0, x1, h0, h1, kUpper);
        Line(x0, h1, x1, h1, 0.5, kEdge);
        if (windows) {
            for (double x = x0 + 0.8; x < x1 - 0.8; x += 1.6) {
                Box(x, x + 0.8, h1 - 1.6, h1 - 0.9, kDetail);
            }
        }
    }

    // Width is in design units and multiplied by the scale like every coordinate. FlatCap stops
    // the stroke exactly at its endpoints instead of running half a width past them.
    void Line(double x0, double h0, double x1, double h1, double width, QColor colour) const {
        painter_.setPen(QPen(colour, width * scale_, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(At(x0, h0), At(x1, h1));
    }

    // A funnel leaning aft by `rake` units over its height, with a dark cap band.
    void Funnel(double x, double base, double width, double top, double rake,
                double cap = 1.2) const {
        // The top corners shift aft by the full rake, so the funnel leans toward the stern while
        // its base stays centred on x.
        const double w = width / 2;
        Poly({{x - w, base}, {x + w, base}, {x + w - rake, top}, {x - w - rake, top}}, kUpper);
        // t is the fraction of the height where the cap band begins, so the band's lower corners
        // lie on the leaning sides. For base 3.5, top 11.8 and cap 1.2, t = 7.1 / 8.3 ≈ 0.86.
        const double t = (top - cap - base) / (top - base);
        Poly({{x - w - rake * t, top - cap},
              {x + w - rake * t, top - cap},
              {x + w - rake, top},
              {x - w - rake, top}},
             kCap);
        // The highlight runs up the aft side and stops at the cap's lower edge, reusing t so the
        // two meet.
        Line(x - w, base, x - w - rake * t, top - cap, 0.35, kEdge);
    }

    // A single gun in a shield; `facing` +1 forward, -1 aft.
    void Gun(double x, double base, int facing, double size = 1.0, double elevation = 4) const {
        // f mirrors every x offset, so facing −1 puts the shield's tall back toward the bow and
        // the barrel toward the stern.
        const double f = facing;
        const double back = -1.6 * size * f;
        const double front = 1.4 * size * f;
        Poly({{x + back, base},
              {x + front, base},
              {x + front - 0.2 * f, base + 1.5 * size},
              {x + back * 0.3, base + 2.3 * size},
              {x + back, base + 2.3 * size}},
             kUpper);
        // The barrel leaves the shield's front face 1.1·size above the base. With size 1 and 4°,
        // its tip lands about 3.79 units along and 0.27 up from that point.
        const double rad = elevation * std::numbers::pi / 180;
        const double length = 3.8 * size;
        Line(x + front - 0.2 * f, base + 1.1 * size, x + front + f * length * std::cos(rad),
             base + 1.1 * size + length * std::sin(rad), 0.55 * size, kDetail);
    }

    // Quadruple torpedo tubes on a low mount.
    void Tubes(double x, double base) const {
        // The wide dark box is painted first and the narrow lighter mount covers its middle.
        Box(x - 2.6, x + 2.6, base, base + 1.1, kDetail);
        Box(x - 0.7, x + 0.7, base, base + 1.6, kUpper);
    }

    // rake leans the top toward the stern. A yardAt of zero or below (default −1) draws no yard.
    void Mast(double x, double base, double top, double yardAt = -1, double yard = 4,
              double rake = 0.4) const {
        Line(x, base, x - rake, top, 0.7, kDetail);
        if (yardAt > 0) {
            // shift is the mast's lean at the yard's height, which centres the yard on the raked
            // mast. For Mast(24, 3.4, 16.5, 14, 3.5) with rake 0.4, shift = 0.4 · 10.6 / 13.1 ≈
            // 0.32.
            const double shift = rake * (yardAt - base) / (top - base);
            Line(x - shift - yard / 2, yardAt, x - shift + yard / 2, yardAt, 0.4, kDetail);
        }
    }

    // A tripod: the mast and one strut leaning aft from it.
    void Tripod(double x, double base, double top, double yardAt, double yard = 5) const {
        // The strut rises from 3.2 units aft of the foot to 55% of the height at x − 0.3, close to
        // where the mast, raked 0.5, sits there (about 0.275 aft).
        Mast(x, base, top, yardAt, yard, 0.5);
        Line(x - 3.2, base, x - 0.3, base + (top - base) * 0.55, 0.5, kDetail);
    }

    // The Type 271 radar lantern: a glazed cylinder with a dark roof.
    void Lantern(double x, double base) const {
        // Paint order is base plate, glazing, centre mullion, then a roof trapezoid wider than the
        // glazing.
        Box(x - 1.4, x + 1.4, base, base + 0.5, kDetail);
        Box(x - 1.2, x + 1.2, base + 0.5, base + 2.4, kGlass);
        Line(x, base + 0.5, x, base + 2.4, 0.3, kDetail);
        Poly({{x - 1.5, base + 2.4},
              {x + 1.5, base + 2.4},
              {x + 0.8, base + 3.1},
              {x - 0.8, base + 3.1}},
             kDetail);
    }

    // A searchlight or director tower.
    void Tower(double x, double base, double top, double width = 1.6) const {
        // The dark cap is 1.6 times the tower's width and 1 unit tall, sitting on the tower's top.
        Box(x - width / 2, x + width / 2, base, top, kUpper);
        Box(x - width * 0.8, x + width * 0.8, top, top + 1.0, kDetail);
    }

    // Hull from the deck line (stern to bow), a raked stem and a shallow bottom.
    void Hull(std::initializer_list<QPointF> deck, double bowRake, QColor colour = kHull) const {
        // deck must hold at least one point, in stern-to-bow order. Its last point is taken as the
        // top of the stem.
        const std::vector<QPointF> points(deck);
        const QPointF bow = points.back();
        QPolygonF polygon;
        // The outline starts below the waterline just forward of the stern, rises to the stern at
        // h 0.4, then follows the deck forward.
        polygon << At(0.9, -1.0) << At(0, 0.4);
        for (const QPointF& p : points) {
            polygon << At(p.x(), p.y());
        }
        // The stem falls from the last deck point to the waterline bowRake units aft of it, then
        // 0.8 further aft to the keel at h −1. Closing the polygon runs the bottom back along h
        // −1.
        polygon << At(bow.x() - bowRake, 0) << At(bow.x() - bowRake - 0.8, -1.0);
        // Both gradient points share x 0, so the shading is vertical, running light at bow-deck
        // height to dark at the keel.
        QLinearGradient shade(At(0, bow.y()), At(0, -1));
        shade.setColorAt(0, colour.lighter(118));
        shade.setColorAt(1, colour.darker(140));
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(shade);
        painter_.drawPolygon(polygon);
        QPolygonF sheer;
        // The sheer highlight follows the deck 0.15 units below it, so it sits inside the filled
        // hull.
        for (const QPointF& p : points) {
            sheer << At(p.x(), p.y() - 0.15);
        }
        painter_.setPen(QPen(kEdge, 0.45 * scale_));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolyline(sheer);
    }

    // Depth-charge throwers and rails at the stern.
    void DepthCharges(double x, double base) const {
        // Three dark blocks 0.9 wide on a 1.3 pitch. From x 1.5 they start at 1.5, 2.8 and 4.1.
        for (int i = 0; i < 3; ++i) {
            Box(x + i * 1.3, x + i * 1.3 + 0.9, base, base + 1.0, kDetail);
        }
    }

  private:
    QPainter& painter_;
    QPointF stern_;
    double scale_;
};

// Shared by the B, E, F and H classes. The deck steps up from 3.7 to 5.7 between x 43 and 43.5,
// and a rake of 2.6 puts the stem's waterline point at 67.4.
void FleetDestroyerHull(const Profile& s) {
    s.Hull({{0, 3.2}, {22, 3.4}, {43, 3.7}, {43.5, 5.7}, {58, 6.1}, {70, 7.0}}, 2.6);
}

// Paint order matters here: the aft gun at 14.5 is drawn after the house it stands on, so the
// house top (5.2) becomes the gun's base.
void BClass(const Profile& s) {
    FleetDestroyerHull(s);
    s.Mast(24, 3.4, 16.5, 14, 3.5);
    s.Tower(27.5, 3.5, 7.5);
    s.Tubes(21.5, 3.4);
    s.Funnel(31.5, 3.5, 4.0, 11.8, 0.8);
    s.Tubes(36, 3.6);
    s.Funnel(40, 3.6, 4.0, 12.3, 0.8);
    s.House(44.5, 51, 5.7, 9.2, true);
    s.House(45.5, 49.8, 9.2, 11.2);
    s.Mast(47.5, 11.2, 24.5, 21, 5);
    s.House(51, 55.5, 5.8, 7.6);
    s.Gun(53.5, 7.6, 1);
    s.Gun(61, 6.2, 1);
    s.House(11.5, 17, 3.3, 5.2);
    s.Gun(14.5, 5.2, -1);
    s.Gun(6, 3.3, -1);
}

// Follows BClass, except the second funnel is wider with a 1.6 cap, a tripod replaces the after
// mast, and a mine-rail line runs along the quarterdeck.
void EClass(const Profile& s) {
    FleetDestroyerHull(s);
    s.Mast(23, 3.4, 13.5, 11.5, 3);
    s.Tubes(20, 3.4);
    s.Funnel(30.5, 3.5, 4.0, 11.0, 0.6);
    s.Tubes(35, 3.6);
    s.Funnel(40, 3.6, 5.8, 13.2, 0.6, 1.6);
    s.House(44.5, 51.5, 5.7, 9.8, true);
    s.House(45.5, 50, 9.8, 12.0);
    s.Tripod(48, 12.0, 25, 20.5, 5.5);
    s.House(51.5, 55.5, 5.8, 7.6);
    s.Gun(53.5, 7.6, 1);
    s.Gun(61, 6.2, 1);
    s.House(11.5, 17, 3.3, 5.2);
    s.Gun(14.5, 5.2, -1);
    s.Gun(6, 3.3, -1);
    // Mine rails along the quarterdeck.
    s.Line(1, 3.9, 10, 3.9, 0.4, kDetail);
}

// Both funnels rake 2.0 with a 1.8 cap. The forward gun faces the bow at 40° elevation. The after
// mast starts at h 10, inside the bridge block, so the house hides its foot.
void FClass(const Profile& s) {
    FleetDestroyerHull(s);
    s.House(18, 24, 3.4, 5.0);
    s.Gun(21, 5.0, 1, 0.85, 40);
    s.Tubes(26, 3.5);
    s.Funnel(32, 3.5, 4.4, 12.5, 2.0, 1.8);
    s.Tower(36.5, 3.6, 9.5, 1.8);
    s.Funnel(41, 3.6, 4.4, 13.0, 2.0, 1.8);
    s.House(44.5, 51.5, 5.7, 10.0, true);
    s.House(45, 49, 10.0, 12.6);
    s.Box(45.8, 48.4, 12.6, 14.2, kDetail);
    s.Mast(50, 10, 23, 19, 4.5, 1.2);
    s.House(51.5, 55.5, 5.8, 7.6);
    s.Gun(53.5, 7.6, 1);
    s.Gun(61, 6.2, 1);
    s.House(10, 16, 3.3, 5.2);
    s.Gun(13, 5.2, -1);
    s.Gun(5.5, 3.3, -1);
}

// The mast is given yardAt −1, so it has no yard. The box and three lines then build a triangle
// from h 15.2 up to a peak at 18 above the mast top. Depth charges take the place of the sternmost
// gun.
void HClass(const Profile& s) {
    FleetDestroyerHull(s);
    s.Mast(25, 3.4, 15, -1);
    s.Box(23.3, 26.7, 15, 15.4, kDetail);
    s.Line(23.6, 15.2, 25, 18, 0.3, kDetail);
    s.Line(26.4, 15.2, 25, 18, 0.3, kDetail);
    s.Line(23.6, 15.2, 26.4, 15.2, 0.3, kDetail);
    s.House(18.5, 23, 3.4, 5.0);
    s.Gun(20.5, 5.0, 1, 0.85, 45);
    s.Funnel(31.5, 3.5, 4.6, 10.6, 0.5);
    s.Tubes(36, 3.6);
    s.Funnel(40.5, 3.6, 4.6, 11.2, 0.5);
    s.House(44.5, 51, 5.7, 9.4, true);
    s.House(45.5, 50, 9.4, 11.0);
    s.Lantern(47.5, 11.0);
    s.Mast(51.2, 9.4, 22, 18.5, 4);
    s.House(51, 55.5, 5.8, 7.6);
    s.Gun(53.5, 7.6, 1);
    s.Gun(61, 6.2, 1);
    s.House(11.5, 17, 3.3, 5.2);
    s.Gun(14.5, 5.2, -1);
    s.DepthCharges(1.5, 3.3);
}

// Has its own hull with the deck step at x 45 and the bow at 68, matching EscortLength's last
// entry. It is also the switch's default case.
void VandW(const Profile& s) {
    s.Hull({{0, 3.2}, {24, 3.5}, {45, 3.8}, {45.5, 6.4}, {58, 6.8}, {68, 7.8}}, 2.0);
    s.Mast(19.5, 3.5, 20.5, 17, 4, 0.6);
    s.Tubes(24, 3.5);
    s.Funnel(31.5, 3.6, 5.6, 12.8, 1.2);
    s.Tubes(36.5, 3.7);
    s.Funnel(41.2, 3.8, 3.0, 14.6, 1.2);
    s.House(45.5, 52, 6.4, 11.2, true);
    s.House(46.5, 50.5, 11.2, 13.2);
    s.Tripod(48.5, 13.2, 27, 23, 6);
    s.House(52, 58, 6.6, 10.0);
    s.Gun(55.5, 10.0, 1);
    s.Gun(62.5, 7.0, 1);
    s.House(9.5, 16, 3.3, 6.6);
    s.Gun(13, 6.6, -1);
    s.Gun(5, 3.3, -1);
}

// The deck has no step, and the stem rake is only 1.0. Four identical funnels come from the loop,
// and a single gun faces forward.
void Town(const Profile& s) {
    s.Hull({{0, 3.0}, {30, 3.2}, {48, 3.9}, {60, 5.4}, {70, 7.2}}, 1.0);
    s.House(5, 10, 3.1, 5.0);
    s.Gun(7.5, 5.0, -1);
    s.Mast(16, 3.2, 13.5, 11.5, 3);
    for (double x : {22.5, 29.5, 36.5, 43.5}) {
        s.Funnel(x, 3.4, 2.7, 14.2, 0.3, 0.9);
    }
    s.Tubes(26, 3.3);
    s.Tubes(40, 3.6);
    s.House(49, 57, 4.1, 8.0);
    s.House(50.5, 56, 8.0, 10.4, true);
    s.Mast(53, 10.4, 22.5, 19.5, 4);
    s.House(57.5, 62.5, 5.3, 6.8);
    s.Gun(60, 6.8, 1);
}

// The deck steps up from 3.3 to 5.5 between x 17 and 17.5, so the funnel and bridge stand on the
// raised deck.
void River(const Profile& s) {
    s.Hull({{0, 3.0}, {17, 3.3}, {17.5, 5.5}, {48, 5.8}, {66, 7.6}}, 2.2);
    s.DepthCharges(1.0, 3.0);
    s.House(6.5, 13, 3.1, 5.4);
    s.Gun(10, 5.4, -1, 1.1);
    s.House(19, 25, 5.5, 7.2);
    s.Gun(22, 7.2, -1, 0.8, 35);
    s.Funnel(31, 5.6, 5.4, 13.2, 1.3);
    s.House(36, 47, 5.6, 10.0, true);
    s.House(38, 45.5, 10.0, 12.4);
    s.Lantern(41.5, 12.4);
    s.Tripod(46.5, 10.0, 25.5, 21.5, 5);
    s.Gun(55.5, 6.2, 1, 1.15);
}

// The longest hull, with its bow at 74. The two trapezoids on the long house are drawn with Poly
// in their own colour rather than as Houses.
void Treasury(const Profile& s) {
    s.Hull({{0, 3.4}, {40, 3.8}, {58, 4.9}, {74, 8.4}}, 3.4);
    s.House(4, 11, 3.5, 5.5);
    s.Gun(7.5, 5.5, -1, 1.1);
    s.Mast(19, 3.6, 19.5, 16.5, 4.5);
    s.House(22, 52, 3.7, 7.6);
    for (double x : {26.0, 43.0}) {
        s.Poly({{x - 2.5, 7.6}, {x + 2.5, 7.6}, {x + 2, 9.2}, {x - 2, 9.2}},
               QColor(0x8C, 0x96, 0xA0));
    }
    s.House(30, 39, 7.6, 9.6);
    s.Funnel(34.5, 9.6, 6.2, 16.5, 1.2, 1.5);
    s.House(44, 53.5, 7.6, 11.0, true);
    s.House(45.5, 52, 11.0, 13.0, true);
    s.Mast(50, 13.0, 27, 22.5, 5);
    s.Box(48.9, 50.6, 24.5, 25.6, kDetail);
    s.House(55, 60.5, 4.6, 6.2);
    s.Gun(58, 6.2, 1, 1.1);
    s.Gun(65, 5.9, 1, 1.1);
}

void Flower(const Profile& s) {
    s.Hull({{0, 3.0}, {20, 3.2}, {23.5, 3.3}, {24, 5.6}, {36, 6.2}, {44, 7.4}, {50, 10.0}}, 3.2);
    s.Line(0.8, 3.0, 0.8, 7.2, 0.5, kDetail);
    s.Line(0.8, 7.2, 2.6, 6.4, 0.4, kDetail);
    s.Box(6.5, 11.5, 3.1, 5.6, kUpper);
    s.Gun(9, 5.6, -1, 0.85, 30);
    s.Funnel(19.5, 3.3, 5.4, 11.8, 1.3, 1.4);
    s.House(25.5, 33.5, 5.6, 9.6, true);
    s.House(27, 32.5, 9.6, 11.4);
    s.Lantern(29.8, 11.4);
    s.Mast(35.5, 6.2, 22, 18.5, 4, 0.5);
    s.Box(41, 46, 7.0, 8.4, kUpper);
    s.Gun(43.5, 8.4, 1, 1.05);
}

}  // namespace

// Entries follow DrawEscortSide's switch order and equal each hull's last deck x (Flower 50, River
// 66, Treasury 74). classIndex indexes the array directly, so it must lie in 0..kEscortClassCount
// − 1.
double EscortLength(int classIndex) {
    static constexpr double kLengths[kEscortClassCount] = {70, 70, 70, 70, 50, 66, 70, 74, 68};
    return kLengths[classIndex];
}

void DrawEscortSide(QPainter& painter, int classIndex, QPointF stern, double scale) {
    // save and restore around the whole drawing keep the caller's pen, brush and hints unchanged.
    painter.save();
    Smooth(painter);
    const Profile s(painter, stern, scale);
    switch (classIndex) {
        case 0:
            BClass(s);
            break;
        case 1:
            EClass(s);
            break;
        case 2:
            FClass(s);
            break;
        case 3:
            HClass(s);
            break;
        case 4:
            Flower(s);
            break;
        case 5:
            River(s);
            break;
        case 6:
            Town(s);
            break;
        case 7:
            Treasury(s);
            break;
        // Index 8 and any index not listed above draw the V and W class.
        default:
            VandW(s);
            break;
    }
    painter.restore();
}

double MerchantLength(int type) {
    // Each entry is the last deck x of the matching hull in DrawMerchantSide (56, 72 and 74). type
    // must lie in 0..2.
    static constexpr double kLengths[3] = {56, 72, 74};
    return kLengths[type];
}

void DrawMerchantSide(QPainter& painter, int type, QPointF stern, double scale) {
    painter.save();
    Smooth(painter);
    const Profile s(painter, stern, scale);
    const QColor hull(0x3A, 0x3E, 0x44);
    const QColor house(0xC9, 0xC3, 0xB4);
    const QColor funnel(0x8A, 0x5C, 0x34);
    // Works like Profile::House but uses the merchant house colour, a 1.7 window pitch and no top
    // edge line.
    auto houseBox = [&](double x0, double x1, double h0, double h1, bool windows) {
        s.Box(x0, x1, h0, h1, house);
        if (windows) {
            for (double x = x0 + 0.8; x < x1 - 0.8; x += 1.7) {
                s.Box(x, x + 0.8, h1 - 1.6, h1 - 0.9, kDetail);
            }
        }
    };
    // The rake is fixed at 0.8. The cap's lower corners sit a fixed 0.55 aft rather than following
    // the funnel's slope as Profile::Funnel's t does.
    auto funnelAt = [&](double x, double base, double width, double top) {
        const double w = width / 2;
        s.Poly({{x - w, base}, {x + w, base}, {x + w - 0.8, top}, {x - w - 0.8, top}}, funnel);
        s.Poly({{x - w - 0.55, top - 1.4},
                {x + w - 0.55, top - 1.4},
                {x + w - 0.8, top},
                {x - w - 0.8, top}},
               kCap);
    };
    // Draws a vertical mast with a crosstree 3 below the top. Two booms leave the mast 2 above the
    // base and reach ±reach to base + 5.5, and thinner lifts run from the crosstree height to the
    // boom ends.
    auto mastWithDerricks = [&](double x, double base, double top, double reach) {
        s.Line(x, base, x, top, 0.6, kDetail);
        s.Line(x - 2, top - 3, x + 2, top - 3, 0.4, kDetail);
        s.Line(x, base + 2, x + reach, base + 5.5, 0.35, kDetail);
        s.Line(x, base + 2, x - reach, base + 5.5, 0.35, kDetail);
        s.Line(x, top - 3, x + reach, base + 5.5, 0.2, kDetail);
        s.Line(x, top - 3, x - reach, base + 5.5, 0.2, kDetail);
    };
    switch (type) {
        case 0:
            // The deck drops to about 3.3 between raised ends and a raised midship block, so the
            // two masts stand on the lower stretches.
            s.Hull({{0, 5.0},
                    {8, 5.0},
                    {8.5, 3.3},
                    {23, 3.3},
                    {23.5, 5.3},
                    {33, 5.3},
                    {33.5, 3.4},
                    {47, 3.4},
                    {47.5, 5.6},
                    {56, 6.4}},
                   1.8, hull);
            mastWithDerricks(40, 3.4, 17.5, 5);
            mastWithDerricks(15.5, 3.3, 17, 5);
            houseBox(24.5, 32, 5.3, 9.4, true);
            houseBox(26, 30.5, 9.4, 11.4, true);
            funnelAt(21.5, 5.3, 4.2, 13.2);
            // Low dark blocks along the two lower deck stretches.
            s.Box(36, 44, 3.4, 4.4, kDetail);
            s.Box(11, 19, 3.3, 4.3, kDetail);
            break;
        case 1:
            s.Hull({{0, 5.6},
                    {10, 5.6},
                    {10.5, 3.6},
                    {31, 3.6},
                    {31.5, 6.0},
                    {44, 6.0},
                    {44.5, 3.7},
                    {61, 3.8},
                    {61.5, 6.4},
                    {72, 7.2}},
                   2.0, hull);
            mastWithDerricks(54, 3.8, 21.5, 6);
            mastWithDerricks(18, 3.6, 21, 6);
            // Two plain vertical posts to h 11, one beside each well.
            s.Line(48, 3.8, 48, 11, 0.7, kDetail);
            s.Line(25, 3.6, 25, 11, 0.7, kDetail);
            houseBox(32.5, 43, 6.0, 10.6, true);
            houseBox(34.5, 41, 10.6, 13.2, true);
            s.Line(37, 13.2, 37, 15.5, 0.4, kDetail);
            funnelAt(29, 6.0, 5.6, 16.0);
            s.Box(46, 59, 3.8, 4.9, kDetail);
            s.Box(12, 29, 3.6, 4.7, kDetail);
            houseBox(2, 8, 5.6, 7.4, false);
            break;
        default:
            // Used for type 2 and any other value. The house and funnel sit over the stern end,
            // and a second house stands near mid-length at 40 to 48.
            s.Hull({{0, 5.4}, {14, 5.4}, {14.5, 2.8}, {40, 2.9}, {65, 3.1}, {65.5, 5.2}, {74, 6.0}},
                   2.2, hull);
            houseBox(1.5, 14, 5.4, 8.6, true);
            houseBox(3, 11, 8.6, 10.4, true);
            funnelAt(6.5, 10.4, 4.8, 15.4);
            houseBox(40, 48, 2.9, 7.2, true);
            houseBox(41.5, 46.5, 7.2, 9.6, true);
            s.Line(44, 9.6, 44, 14, 0.45, kDetail);
            // A rail at h 4.6 covers both open deck stretches. The loops add posts every 3 units:
            // x 16 to 37 gives eight, and x 50 to 62 gives five.
            s.Line(14, 4.6, 40, 4.6, 0.45, kDetail);
            s.Line(48, 4.6, 65, 4.6, 0.45, kDetail);
            for (double x = 16; x < 40; x += 3) {
                s.Line(x, 2.9, x, 4.6, 0.25, kDetail);
            }
            for (double x = 50; x < 65; x += 3) {
                s.Line(x, 3.0, x, 4.6, 0.25, kDetail);
            }
            s.Line(59, 3.1, 59, 16.5, 0.6, kDetail);
            s.Line(57, 14, 61, 14, 0.4, kDetail);
            s.Line(22, 2.9, 22, 14.5, 0.6, kDetail);
            break;
    }
    painter.restore();
}

// Everything is filled or stroked in the caller's colour as one silhouette. The hull points go
// below h 0, so the part under the waterline is drawn too.
void DrawUBoatSide(QPainter& painter, QPointF stern, double scale, QColor colour) {
    painter.save();
    Smooth(painter);
    const Profile s(painter, stern, scale);
    // Pressure hull and casing.
    s.Poly({{0, 0.6},
            {3, 1.7},
            {12, 2.1},
            {38, 2.1},
            {45, 2.0},
            {49.2, 2.5},
            {50, 2.2},
            {48.6, -0.4},
            {45, -1.3},
            {35, -1.9},
            {15, -1.9},
            {6, -1.4},
            {1.0, -0.2}},
           colour);
    // Saddle tanks.
    s.Poly({{14, -0.3}, {18, 0.6}, {33, 0.6}, {37, -0.3}, {33, -1.3}, {18, -1.3}}, colour);
    // Conning tower with the open platform aft of it.
    s.Poly({{17, 2.0}, {17.4, 4.4}, {20.5, 4.4}, {21, 7.0}, {27.5, 7.0}, {29.5, 4.8}, {30, 2.0}},
           colour);
    s.Line(17.2, 5.2, 21, 5.2, 0.35, colour);
    s.Line(17.4, 4.4, 17.4, 5.2, 0.35, colour);
    s.Line(24, 7.0, 24, 10.8, 0.45, colour);
    s.Line(25.5, 7.0, 25.5, 9.6, 0.45, colour);
    // Deck gun forward of the tower.
    s.Poly({{33.2, 2.1}, {35, 2.1}, {34.6, 3.6}, {33.6, 3.6}}, colour);
    s.Line(34.2, 3.3, 38.8, 3.6, 0.45, colour);
    // Jumping wires and net cutter.
    s.Line(49.4, 1.4, 27, 7.4, 0.2, colour);
    s.Line(2, 1.2, 18, 5.4, 0.2, colour);
    painter.restore();
}

namespace {

// Draws in a frame centred on `centre`, y forward along `angle` degrees clockwise from up.
class TopFrame {
  public:
    // The centre is translated before the rotation, so the rotation turns about the centre.
    // Drawing then uses local coordinates where negative y points along angle.
    TopFrame(QPainter& painter, QPointF centre, double angle) : painter_(painter) {
        painter_.save();
        Smooth(painter_);
        painter_.translate(centre);
        painter_.rotate(angle);
    }
    // Restores the save made in the constructor, undoing the translation, rotation and hints when
    // the frame leaves scope.
    ~TopFrame() { painter_.restore(); }
    // Copying is deleted so that one save is never matched by two restores.
    TopFrame(const TopFrame&) = delete;
    TopFrame& operator=(const TopFrame&) = delete;

  private:
    QPainter& painter_;
};

}  // namespace

void DrawCarrierTop(QPainter& painter, QPointF centre, double length, double angle) {
    const TopFrame frame(painter, centre, angle);
    // l is the half-length and b scales every beam measure. For length 200, l = 100 and b = 17.
    const double l = length / 2;
    const double b = length * 0.085;
    // Hull below the deck: pointed bow, rounded stern.
    QPainterPath hull;
    // The bow point sits at 1.06·l forward and the stern curve reaches 1.04·l aft, so the hull is
    // slightly longer than length.
    hull.moveTo(0, -l * 1.06);
    hull.cubicTo(b * 1.3, -l * 0.8, b * 1.2, -l * 0.3, b * 1.15, l * 0.2);
    hull.lineTo(b * 1.1, l * 0.96);
    hull.quadTo(0, l * 1.04, -b * 1.1, l * 0.96);
    hull.lineTo(-b * 1.15, l * 0.2);
    hull.cubicTo(-b * 1.2, -l * 0.3, -b * 1.3, -l * 0.8, 0, -l * 1.06);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4A, 0x52, 0x5A));
    painter.drawPath(hull);
    // Flight deck with its edge, centre line, lifts and the island on the starboard side.
    const QRectF deck(-b * 1.25, -l * 0.92, b * 2.5, l * 1.86);
    painter.setBrush(QColor(0x76, 0x70, 0x64));
    // std::max keeps outlines at least 0.5 and 0.6 pixels wide for small drawings.
    painter.setPen(QPen(QColor(0x3A, 0x3C, 0x3E), std::max(0.5, length * 0.01)));
    painter.drawRect(deck);
    painter.setPen(QPen(QColor(0xEC, 0xE8, 0xDC), std::max(0.6, length * 0.01), Qt::DashLine));
    painter.drawLine(QPointF(0, -l * 0.86), QPointF(0, l * 0.84));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x5E, 0x5A, 0x52));
    painter.drawRect(QRectF(-b * 0.6, -l * 0.62, b * 1.2, b * 1.2));
    painter.drawRect(QRectF(-b * 0.6, l * 0.22, b * 1.2, b * 1.2));
    painter.setBrush(QColor(0x3A, 0x40, 0x46));
    // The island starts at the deck's right edge (+1.25·b) and extends outward past it. With the
    // bow up, that is the starboard side.
    painter.drawRect(QRectF(b * 1.25, -l * 0.32, b * 0.9, l * 0.26));
    painter.setBrush(QColor(0x1E, 0x22, 0x26));
    painter.drawEllipse(QPointF(b * 1.7, -l * 0.14), b * 0.35, b * 0.35);
    // Aircraft parked aft.
    for (int i = 0; i < 3; ++i) {
        // The planes alternate at x −0.55·b, +0.55·b, −0.55·b, with y at 0.45, 0.59 and 0.73 of l.
        // Each call opens its own TopFrame nested inside this one, so its centre is given in the
        // carrier's rotated frame.
        DrawSmallAircraftTop(painter, QPointF(-b * 0.55 + (i % 2) * b * 1.1, l * (0.45 + i * 0.14)),
                             b * 1.0, 0, QColor(0x3E, 0x48, 0x3A));
    }
}

void DrawMerchantTop(QPainter& painter, QPointF centre, double length, int style) {
    // The angle is fixed at 0, so the bow always points up.
    const TopFrame frame(painter, centre, 0);
    const double l = length / 2;
    // The half-beam is 0.16 of the length but capped at 5.5, so every hull longer than about 34.4
    // gets the same beam.
    const double b = std::min(length * 0.16, 5.5);
    QPainterPath hull;
    hull.moveTo(0, -l);
    hull.cubicTo(b * 0.9, -l * 0.8, b, -l * 0.45, b, -l * 0.2);
    hull.lineTo(b, l * 0.75);
    hull.cubicTo(b, l * 0.95, b * 0.5, l, 0, l);
    hull.cubicTo(-b * 0.5, l, -b, l * 0.95, -b, l * 0.75);
    hull.lineTo(-b, -l * 0.2);
    hull.cubicTo(-b, -l * 0.45, -b * 0.9, -l * 0.8, 0, -l);
    painter.setPen(QPen(QColor(0x2A, 0x2E, 0x33), 0.6));
    painter.setBrush(QColor(0x5E, 0x5A, 0x52));
    painter.drawPath(hull);
    painter.setPen(Qt::NoPen);
    // Hatches, bridge and funnel.
    painter.setBrush(QColor(0x3C, 0x3A, 0x36));
    const double hatch = b * 1.1;
    for (double y : {-l * 0.62, -l * 0.35, l * 0.3, l * 0.55}) {
        // Hatches are a fixed 2.4 tall at any length, so they sit at fractions of l but do not
        // grow with the ship.
        painter.drawRect(QRectF(-hatch / 2, y - 1.2, hatch, 2.4));
    }
    painter.setBrush(QColor(0xD2, 0xCC, 0xBC));
    // Style 2 puts the bridge well aft at 0.6·l. Every other style puts it just forward of the
    // middle.
    const double bridgeY = style == 2 ? l * 0.6 : -l * 0.08;
    painter.drawRect(QRectF(-b * 0.85, bridgeY - 2.2, b * 1.7, 4.4));
    painter.setBrush(QColor(0x8A, 0x5C, 0x34));
    // Positive y is aft here, so the funnel sits 3.2 pixels behind the bridge centre, with a
    // smaller dark ellipse inside it.
    painter.drawEllipse(QPointF(0, bridgeY + 3.2), b * 0.38, b * 0.5);
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.drawEllipse(QPointF(0, bridgeY + 3.2), b * 0.2, b * 0.26);
}

void DrawSmallAircraftTop(QPainter& painter, QPointF centre, double span, double angle,
                          QColor colour) {
    const TopFrame frame(painter, centre, angle);
    // s is half the span. The nose lies toward negative y, so the aircraft points along angle.
    const double s = span / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPainterPath wing;
    wing.moveTo(-s, -s * 0.05);
    wing.lineTo(s, -s * 0.05);
    wing.lineTo(s * 0.92, s * 0.22);
    wing.lineTo(-s * 0.92, s * 0.22);
    wing.closeSubpath();
    painter.drawPath(wing);
    painter.drawRoundedRect(QRectF(-s * 0.12, -s * 0.55, s * 0.24, s * 1.45), s * 0.1, s * 0.1);
    painter.drawRect(QRectF(-s * 0.38, s * 0.72, s * 0.76, s * 0.16));
}

void DrawBomberTop(QPainter& painter, QPointF centre, double span, double angle) {
    const TopFrame frame(painter, centre, angle);
    const double s = span / 2;
    const QColor body(0x4B, 0x52, 0x4A);
    const QColor dark(0x2A, 0x2E, 0x2A);
    painter.setPen(Qt::NoPen);
    // High, slender wing.
    QPainterPath wing;
    wing.moveTo(-s, -s * 0.02);
    wing.lineTo(-s * 0.15, -s * 0.1);
    wing.lineTo(s * 0.15, -s * 0.1);
    wing.lineTo(s, -s * 0.02);
    wing.lineTo(s * 0.98, s * 0.06);
    wing.lineTo(s * 0.15, s * 0.12);
    wing.lineTo(-s * 0.15, s * 0.12);
    wing.lineTo(-s * 0.98, s * 0.06);
    wing.closeSubpath();
    painter.setBrush(body);
    painter.drawPath(wing);
    // Four engines with their spinners.
    for (double x : {-0.62, -0.33, 0.33, 0.62}) {
        painter.setBrush(dark);
        // Draws each nacelle, then a faint line across its front. The pen is reset to none
        // afterwards so the following fills have no outline.
        painter.drawRoundedRect(QRectF(s * x - s * 0.04, -s * 0.2, s * 0.08, s * 0.3), s * 0.03,
                                s * 0.03);
        painter.setPen(QPen(QColor(0x20, 0x20, 0x20, 150), s * 0.012));
        painter.drawLine(QPointF(s * x - s * 0.1, -s * 0.22), QPointF(s * x + s * 0.1, -s * 0.22));
        painter.setPen(Qt::NoPen);
    }
    // Fuselage, tailplane and the twin fins.
    painter.setBrush(body);
    // The fuselage is drawn after the engines and wing, so it covers their inner parts.
    painter.drawRoundedRect(QRectF(-s * 0.08, -s * 0.42, s * 0.16, s * 1.1), s * 0.07, s * 0.07);
    painter.drawRect(QRectF(-s * 0.3, s * 0.56, s * 0.6, s * 0.08));
    painter.setBrush(dark);
    painter.drawRoundedRect(QRectF(-s * 0.33, s * 0.5, s * 0.06, s * 0.2), s * 0.02, s * 0.02);
    painter.drawRoundedRect(QRectF(s * 0.27, s * 0.5, s * 0.06, s * 0.2), s * 0.02, s * 0.02);
    painter.setBrush(QColor(0x9C, 0xB4, 0xC4));
    painter.drawEllipse(QPointF(0, -s * 0.33), s * 0.045, s * 0.06);
    // Roundels.
    for (double x : {-0.55, 0.55}) {
        painter.setBrush(QColor(0x1E, 0x2E, 0x6E));
        painter.drawEllipse(QPointF(s * x, s * 0.02), s * 0.045, s * 0.045);
        painter.setBrush(QColor(0xB0, 0x22, 0x22));
        painter.drawEllipse(QPointF(s * x, s * 0.02), s * 0.02, s * 0.02);
    }
}

void DrawFighterSide(QPainter& painter, QPointF wheels, double length, double pitch) {
    painter.save();
    Smooth(painter);
    // The painter is translated to wheels and then rotated by −pitch, which turns the nose (drawn
    // to the right) upward. The scale then makes one drawing unit u pixels.
    painter.translate(wheels);
    painter.rotate(-pitch);
    // The outline spans roughly x −13.6 to 17.1. Because the painter is scaled, the pen widths
    // below are in drawing units as well.
    const double u = length / 30;  // the drawing below is 30 units long
    painter.scale(u, u);
    const QColor camo(0x5E, 0x5A, 0x3C);
    const QColor dark(0x2C, 0x2A, 0x20);
    painter.setPen(Qt::NoPen);
    // Fuselage from tail (left) to spinner (right), y up negative.
    QPainterPath body;
    body.moveTo(-13, -5.6);
    body.lineTo(-11.5, -5.6);
    body.cubicTo(-6, -5.2, 0, -6.4, 3, -6.8);
    body.cubicTo(5, -7.6, 7, -7.6, 9, -6.6);
    body.lineTo(14, -6.0);
    body.cubicTo(16.5, -5.8, 16.5, -3.2, 14, -3.0);
    body.lineTo(5, -2.6);
    body.cubicTo(-2, -2.8, -8, -3.9, -13, -4.9);
    body.closeSubpath();
    painter.setBrush(camo);
    painter.drawPath(body);
    // Fin and rudder, tailplane.
    QPainterPath fin;
    fin.moveTo(-13, -5.4);
    fin.lineTo(-13.6, -9.6);
    fin.cubicTo(-13, -10.6, -11.6, -10.4, -10.8, -9.2);
    fin.lineTo(-9.5, -5.6);
    fin.closeSubpath();
    painter.drawPath(fin);
    painter.setBrush(dark);
    painter.drawRect(QRectF(-13.2, -5.6, 5.5, 0.8));
    // Wing root seen edge-on and the canopy.
    painter.setBrush(camo.darker(115));
    QPainterPath wing;
    wing.moveTo(1, -3.0);
    wing.lineTo(10, -3.2);
    wing.lineTo(9.4, -1.9);
    wing.lineTo(1.4, -2.0);
    wing.closeSubpath();
    painter.drawPath(wing);
    painter.setBrush(QColor(0xA8, 0xC0, 0xCC));
    QPainterPath canopy;
    canopy.moveTo(1.5, -6.9);
    canopy.cubicTo(2.5, -8.9, 5.5, -8.9, 6.6, -7.3);
    canopy.lineTo(1.5, -6.9);
    painter.drawPath(canopy);
    // Spinner and propeller disc, undercarriage.
    painter.setBrush(dark);
    painter.drawEllipse(QPointF(16.0, -4.5), 1.0, 1.1);
    painter.setBrush(QColor(0x30, 0x30, 0x30, 90));
    painter.drawEllipse(QPointF(16.6, -4.5), 0.5, 4.6);
    painter.setPen(QPen(dark, 0.6));
    // The leg runs down to y 0. The wheel is centred at (7.4, 0), so it sits 7.4 units forward of
    // the point given as wheels.
    painter.drawLine(QPointF(7, -2.4), QPointF(7.4, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark);
    painter.drawEllipse(QPointF(7.4, 0), 1.0, 1.0);
    // Roundel on the fuselage.
    painter.setBrush(QColor(0xE2, 0xC0, 0x30));
    painter.drawEllipse(QPointF(-5, -4.6), 1.2, 1.2);
    painter.setBrush(QColor(0x1E, 0x2E, 0x6E));
    painter.drawEllipse(QPointF(-5, -4.6), 0.95, 0.95);
    painter.setBrush(QColor(0xB0, 0x22, 0x22));
    painter.drawEllipse(QPointF(-5, -4.6), 0.45, 0.45);
    painter.restore();
}

}  // namespace brinemark::tools

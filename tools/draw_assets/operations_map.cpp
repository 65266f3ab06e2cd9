// The operations map: the North Atlantic from Newfoundland to the British Isles, drawn from
// the GSHHG shorelines and ETOPO5 relief extracted into tools/map_data, with the convoy route
// and the map's furniture on top.
#include "paint_kit.h"
#include "pictures.h"

#include <QFile>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace brinemark::tools {

namespace {

// Builds the 500 by 391 operations map in layers. Geography reads the land mask and relief grids
// from the map data folder, samples them through the Projection at twice the final size, colours
// and hill-shades every pixel, darkens coast pixels and scales the result down. OperationsMap then
// paints the graticule, place names, air cover arcs, route and map furniture on it with one
// painter. Every text or box drawn through HaloText or Record adds a Footprint in map pixels, and
// CheckRouteSquaresClear, run after all of them, throws if any footprint overlaps the convoy
// marker on any route square. Missing or malformed data files throw std::runtime_error too.
constexpr int kWidth = 500;
constexpr int kHeight = 391;
constexpr int kSuper = 2;  // geography is rendered at twice the size, then scaled down

// A grid of values over a longitude/latitude box, rows from north to south, each value the
// mean over its cell.
struct Grid {
    double west = 0;
    double east = 0;
    double south = 0;
    double north = 0;
    double step = 0;  // degrees
    int columns = 0;
    int rows = 0;
    // Row-major, row 0 northernmost, so cell (x, y) is values[y * columns + x].
    std::vector<float> values;

    // Bilinear value at a point; points outside the grid take the nearest edge.
    double At(double lon, double lat) const {
        // Cell centres lie half a step inside the box, hence the -0.5: with west -60 and step 0.1,
        // longitude -59.95 gives fx = 0, the first centre exactly. Capping x0 and y0 at one below
        // the last index keeps x0 + 1 and y0 + 1 inside the grid, so at fx = columns - 1 the
        // weight tx becomes 1 and the last column is returned; this needs at least two columns and
        // two rows.
        const double fx = std::clamp((lon - west) / step - 0.5, 0.0, columns - 1.0);
        const double fy = std::clamp((north - lat) / step - 0.5, 0.0, rows - 1.0);
        const int x0 = std::min(static_cast<int>(fx), columns - 2);
        const int y0 = std::min(static_cast<int>(fy), rows - 2);
        const double tx = fx - x0;
        const double ty = fy - y0;
        auto v = [&](int x, int y) { return values[static_cast<std::size_t>(y) * columns + x]; };
        const double top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
        const double bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
        return top + (bottom - top) * ty;
    }
};

// The stream reads from the caller's QFile, which must stay open and in scope as long as the
// stream is used.
QTextStream OpenData(QFile& file) {
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error("cannot read " + file.fileName().toStdString() +
                                 " (run tools/map_data/extract_map_data.sh)");
    }
    return QTextStream(&file);
}

// Reads the header line "west east south north step_minutes columns rows" after comments.
Grid ReadHeader(QTextStream& in) {
    Grid grid;
    QString line;
    // Leading lines starting with '#' are skipped; at the end of the stream readLine returns an
    // empty line, which ends the loop and then fails the seven-field check.
    do {
        line = in.readLine();
    } while (line.startsWith('#'));
    const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
    if (fields.size() != 7) {
        throw std::runtime_error("bad map data header");
    }
    grid.west = fields[0].toDouble();
    grid.east = fields[1].toDouble();
    grid.south = fields[2].toDouble();
    grid.north = fields[3].toDouble();
    // The step is given in minutes of arc: 5 minutes becomes 0.0833 degrees.
    grid.step = fields[4].toDouble() / 60.0;
    grid.columns = fields[5].toInt();
    grid.rows = fields[6].toInt();
    grid.values.reserve(static_cast<std::size_t>(grid.columns) * grid.rows);
    return grid;
}

// Land (1) and water (0), stored as alternating run lengths per row.
Grid ReadLandMask(const QString& path) {
    QFile file(path);
    QTextStream in = OpenData(file);
    Grid grid = ReadHeader(in);
    for (int row = 0; row < grid.rows; ++row) {
        const QStringList runs = in.readLine().split(' ', Qt::SkipEmptyParts);
        // Runs always start with water, so a row that starts with land begins with a zero-length
        // run; "3 2 5" gives 3 water, 2 land and 5 water cells. A row whose runs do not add up to
        // exactly the column count, including an empty row, throws.
        float value = 0;
        int filled = 0;
        for (const QString& run : runs) {
            const int count = run.toInt();
            grid.values.insert(grid.values.end(), count, value);
            filled += count;
            value = 1 - value;
        }
        if (filled != grid.columns) {
            throw std::runtime_error("land mask row " + std::to_string(row) + " has " +
                                     std::to_string(filled) + " cells");
        }
    }
    return grid;
}

// Heights in metres, one row of numbers per line.
Grid ReadRelief(const QString& path) {
    QFile file(path);
    QTextStream in = OpenData(file);
    Grid grid = ReadHeader(in);
    for (int row = 0; row < grid.rows; ++row) {
        const QStringList numbers = in.readLine().split(' ', Qt::SkipEmptyParts);
        // A row with any count of numbers other than the column count throws. Negative heights are
        // below sea level, which Geography reads as depth.
        if (numbers.size() != grid.columns) {
            throw std::runtime_error("relief row " + std::to_string(row) + " is short");
        }
        for (const QString& number : numbers) {
            grid.values.push_back(number.toFloat());
        }
    }
    return grid;
}

double Mercator(double lat) {
    // ln tan(pi/4 + phi/2) with phi in degrees, so lat * pi / 360 is phi/2; latitude 0 gives 0.
    return std::log(std::tan(std::numbers::pi / 4 + lat * std::numbers::pi / 360));
}

double InverseMercator(double m) {
    // The inverse of Mercator, in degrees: 2 atan(e^m) - pi/2, converted from radians.
    return (2 * std::atan(std::exp(m)) - std::numbers::pi / 2) * 180 / std::numbers::pi;
}

// A Mercator map stretched to put St. John's on the first route square and Londonderry on
// the last; the horizontal and vertical scales differ by about a tenth.
class Projection {
  public:
    QPointF ToMap(double lon, double lat) const {
        // Linear in longitude and Mercator in latitude, anchored on point A; y grows southwards,
        // hence the minus. Square 1's centre is (76.5, 240.5) and square 10's is (412.5, 160.5),
        // which are exactly points A and B.
        return {kXA + kScaleX * (lon - kLonA), kYA - kScaleY * (Mercator(lat) - Mercator(kLatA))};
    }
    // The inverses give the longitude of a map x and the latitude of a map y, so Geography can
    // look up each pixel.
    double Lon(double x) const { return kLonA + (x - kXA) / kScaleX; }
    double Lat(double y) const { return InverseMercator(Mercator(kLatA) - (y - kYA) / kScaleY); }

  private:
    static constexpr double kLonA = -52.71;  // St. John's
    static constexpr double kLatA = 47.56;
    static constexpr double kXA = 76.5;
    static constexpr double kYA = 240.5;
    static constexpr double kLonB = -7.32;  // Londonderry
    static constexpr double kLatB = 55.0;
    static constexpr double kXB = 412.5;
    static constexpr double kYB = 160.5;
    // These call Mercator at run time, so they are ordinary const members. Horizontally 336 pixels
    // over 45.39 degrees is about 7.40 pixels per degree; vertically about 384 pixels per Mercator
    // unit, about 6.7 pixels per degree near the equator.
    const double kScaleX = (kXB - kXA) / (kLonB - kLonA);
    const double kScaleY = (kYA - kYB) / (Mercator(kLatB) - Mercator(kLatA));
};

struct Stop {
    double value;
    QRgb colour;
};

// Stops must be non-empty and ascending by value. Values at or below the first stop take its
// colour, values past the last take the last colour, and values between two stops are mixed
// linearly: a sea depth of 575 lies halfway from 150 to 1000, so t is 0.5.
QRgb Ramp(const std::vector<Stop>& stops, double value) {
    if (value <= stops.front().value) {
        return stops.front().colour;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (value <= stops[i].value) {
            const double t = (value - stops[i - 1].value) / (stops[i].value - stops[i - 1].value);
            return Mix(QColor(stops[i - 1].colour), QColor(stops[i].colour), t).rgb();
        }
    }
    return stops.back().colour;
}

QRgb Shade(QRgb colour, double factor) {
    // Each channel is multiplied, truncated and held to 0 to 255; factors above 1 lighten, so 200
    // at 1.14 becomes 228.
    auto channel = [factor](int c) { return std::clamp(static_cast<int>(c * factor), 0, 255); };
    return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

// The geography: sea tinted by depth, land by height with hill shading, dark coastlines.
QImage Geography(const QString& mapData, const Projection& projection) {
    const Grid land = ReadLandMask(mapData + "/land_mask.txt");
    const Grid relief = ReadRelief(mapData + "/relief.txt");
    // All sampling and shading is done at 1000 by 782 and reduced at the end.
    const int width = kWidth * kSuper;
    const int height = kHeight * kSuper;
    std::vector<double> cover(static_cast<std::size_t>(width) * height);
    std::vector<double> elevation(cover.size());
    // In this projection longitude depends only on x and latitude only on y, so both are computed
    // once per column and per row. (x + 0.5) / kSuper is the pixel's centre in final map pixels.
    std::vector<double> lons(width);
    std::vector<double> lats(height);
    for (int x = 0; x < width; ++x) {
        lons[x] = projection.Lon((x + 0.5) / kSuper);
    }
    for (int y = 0; y < height; ++y) {
        lats[y] = projection.Lat((y + 0.5) / kSuper);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            // Bilinear sampling of the 0/1 mask gives a land fraction between 0 and 1 near coasts,
            // which softens the shoreline in the mix below.
            cover[i] = land.At(lons[x], lats[y]);
            elevation[i] = relief.At(lons[x], lats[y]);
        }
    }
    const std::vector<Stop> sea = {{0, qRgb(0xD6, 0xEF, 0xE4)},
                                   {150, qRgb(0xC6, 0xE8, 0xDC)},
                                   {1000, qRgb(0xB0, 0xDC, 0xD2)},
                                   {3000, qRgb(0x9C, 0xD0, 0xC8)},
                                   {5000, qRgb(0x90, 0xC6, 0xC2)}};
    const std::vector<Stop> ground = {
        {0, qRgb(0x8E, 0xBC, 0x72)},    {150, qRgb(0xA8, 0xC8, 0x7C)},
        {400, qRgb(0xDC, 0xD6, 0x8C)},  {800, qRgb(0xD8, 0xB0, 0x6C)},
        {1300, qRgb(0xB4, 0x80, 0x4E)}, {2000, qRgb(0x94, 0x6C, 0x4C)},
        {2600, qRgb(0xE8, 0xE4, 0xE0)}};
    const std::vector<Stop> ice = {
        {0, qRgb(0xCC, 0xDA, 0xD8)}, {400, qRgb(0xEC, 0xF2, 0xF4)}, {3000, qRgb(0xFA, 0xFC, 0xFC)}};
    QImage image(width, height, QImage::Format_RGB32);
    // With these constants this is 111 / 14.8 = 7.5 kilometres per supersampled pixel, used to
    // turn height differences into slopes in metres per metre.
    const double pixelKm = 111.0 / (2.0 * 7.4 * kSuper / 2.0);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            // Land pixels get depth 0 and so the shallowest sea colour, which the mix below then
            // weighs against land.
            const double depth = std::max(0.0, -elevation[i]);
            const QRgb water = Ramp(sea, depth);
            // Heights are floored at 5 metres, so sea pixels and low ground take the lowest ground
            // colour.
            const double altitude = std::max(5.0, elevation[i]);
            // Any pixel inside this latitude and longitude box, whatever land it is, uses the ice
            // ramp above 250 metres.
            const bool greenland = lats[y] > 59.6 && lons[x] > -74 && lons[x] < -11;
            QRgb earth = greenland && altitude > 250 ? Ramp(ice, altitude) : Ramp(ground, altitude);
            // Hill shading, lit from the north-west.
            const int xl = std::max(x - 1, 0);
            const int xr = std::min(x + 1, width - 1);
            const int yu = std::max(y - 1, 0);
            const int yd = std::min(y + 1, height - 1);
            const double dzdx = (elevation[static_cast<std::size_t>(y) * width + xr] -
                                 elevation[static_cast<std::size_t>(y) * width + xl]) /
                                ((xr - xl) * pixelKm * 1000);
            const double dzdy = (elevation[static_cast<std::size_t>(yd) * width + x] -
                                 elevation[static_cast<std::size_t>(yu) * width + x]) /
                                ((yd - yu) * pixelKm * 1000);
            const double exaggeration = 40;
            const double nx = -dzdx * exaggeration;
            const double ny = -dzdy * exaggeration;
            // The lambert term of the surface normal (nx, ny, 1) against the light vector (-0.6,
            // -0.6, 0.55), both normalised; flat ground gives 0.55 / 1.011 = 0.544, so a shade
            // factor of 0.78 + 0.3 * 0.544 = 0.94. Slopes rising eastwards or southwards turn
            // towards the light and brighten; those facing away fall to 0.78.
            const double light = (-nx * 0.6 - ny * 0.6 + 0.55) / std::sqrt(nx * nx + ny * ny + 1) /
                                 std::sqrt(0.36 + 0.36 + 0.3025);
            earth = Shade(earth, 0.78 + 0.3 * std::clamp(light, 0.0, 1.2));
            // Cover below 0.3 is pure water, above 0.7 pure land, and linear between: cover 0.5
            // gives an even mix.
            line[x] =
                Mix(QColor(water), QColor(earth), std::clamp((cover[i] - 0.3) / 0.4, 0.0, 1.0))
                    .rgb();
        }
    }
    // Coastlines: land pixels next to water, darkened.
    QImage outlined = image;
    // The outermost rows and columns are never tested, so they never get a coast colour.
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            // A coast pixel is a land pixel (cover at least 0.5) with water in at least one of its
            // four neighbours.
            if (cover[i] < 0.5) {
                continue;
            }
            const bool coast = cover[i - 1] < 0.5 || cover[i + 1] < 0.5 || cover[i - width] < 0.5 ||
                               cover[i + width] < 0.5;
            if (coast) {
                outlined.setPixel(x, y, qRgb(0x4C, 0x6E, 0x66));
            }
        }
    }
    // Reducing by half with smooth scaling blends each 2 by 2 block of pixels into one.
    return outlined.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Where each text of the map lies, in map pixels, so that the route squares can be kept clear.
struct Footprint {
    QString text;
    // The corners of the text's box mapped into map pixels, so a rotated text gives a rotated
    // quadrilateral.
    QPolygonF area;
};
using Footprints = std::vector<Footprint>;

// Notes `rect`, given in the painter's current coordinates, as the place of `text`.
void Record(Footprints& footprints, const QPainter& painter, const QString& text,
            const QRectF& rect) {
    // The painter's world transform at the time of the call is applied, so this must be called
    // while the transform used to draw the text is active.
    footprints.push_back({text, painter.worldTransform().map(QPolygonF(rect))});
}

// Text with a light halo so that it reads over land and sea alike.
void HaloText(QPainter& painter, Footprints& footprints, QPointF baseline, const QString& text,
              const QFont& font, QColor ink, QColor halo, double haloWidth = 2.4) {
    QPainterPath path;
    path.addText(baseline, font, text);
    const double spread = haloWidth / 2;
    // The footprint grows by half the halo width on every side, as far as the halo pen reaches
    // outside the glyph box.
    Record(footprints, painter, text,
           path.boundingRect().adjusted(-spread, -spread, spread, spread));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The halo is stroked first and the glyphs filled over it, so the halo only shows around the
    // letters.
    painter.setPen(QPen(halo, haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(path);
    painter.restore();
}

// Text centred on a point, with a halo.
void CentredText(QPainter& painter, Footprints& footprints, QPointF centre, const QString& text,
                 const QFont& font, QColor ink, QColor halo, double haloWidth = 2.4) {
    const QFontMetricsF metrics(font);
    // The baseline starts half the advance left of the point and half the cap height below it, so
    // capitals sit centred on the point; a cap height of 7 puts the baseline 3.5 below.
    const double width = metrics.horizontalAdvance(text);
    HaloText(painter, footprints,
             QPointF(centre.x() - width / 2, centre.y() + metrics.capHeight() / 2), text, font, ink,
             halo, haloWidth);
}

QFont MapFont(double size, bool italic, int weight = QFont::Normal, double spacing = 0) {
    QFont font = SerifFont(size, weight);
    font.setItalic(italic);
    // Spacing is only set when positive; absolute spacing adds that many pixels after each letter.
    if (spacing > 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    return font;
}

void Graticule(QPainter& painter, Footprints& footprints, const Projection& projection) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x70, 0x80, 70), 0.6));
    // Meridians every 10 degrees from 70 west to 10 east; ToMap's x does not depend on latitude,
    // so the 50 passed here has no effect on x. Likewise the parallels' y does not depend on
    // longitude.
    for (int lon = -70; lon <= 10; lon += 10) {
        const double x = projection.ToMap(lon, 50).x();
        painter.drawLine(QPointF(x, 0), QPointF(x, kHeight));
    }
    for (int lat = 30; lat <= 70; lat += 10) {
        const double y = projection.ToMap(0, lat).y();
        painter.drawLine(QPointF(0, y), QPointF(kWidth, y));
    }
    // Latitudes along the eastern edge, where the land leaves room for them.
    const QFont font = SansFont(7, QFont::Normal);
    const QFontMetricsF metrics(font);
    // Only the 40, 50 and 60 degree parallels are labelled, right-aligned 3 pixels from the right
    // edge and 2 pixels above their line; the lines themselves leave no footprint, only these
    // labels.
    for (int lat = 40; lat <= 60; lat += 10) {
        const QString text = QString::number(lat) + QChar(0xB0) + "N";
        const double y = projection.ToMap(0, lat).y();
        HaloText(painter, footprints, QPointF(kWidth - 3 - metrics.horizontalAdvance(text), y - 2),
                 text, font, QColor(0x30, 0x50, 0x58), QColor(0xE4, 0xF4, 0xEE, 200), 2);
    }
    painter.restore();
}

void PlaceNames(QPainter& painter, Footprints& footprints, const Projection& projection) {
    const QColor landInk(0x5A, 0x3A, 0x1C);
    const QColor seaInk(0x1E, 0x4E, 0x7A);
    const QColor landHalo(0xF0, 0xEC, 0xD8, 190);
    const QColor seaHalo(0xE2, 0xF4, 0xEE, 200);
    struct Name {
        const char* text;
        double lon;
        double lat;
        double size;
        bool sea;
    };
    const std::array<Name, 14> names = {{{"LABRADOR", -58.9, 53.6, 6.5, false},
                                         {"NEWFOUNDLAND", -56.7, 49.9, 6.5, false},
                                         {"ICELAND", -18.6, 64.85, 8, false},
                                         {"IRELAND", -8.3, 52.6, 7.5, false},
                                         {"GREAT", -1.7, 53.6, 7, false},
                                         {"BRITAIN", -1.7, 52.5, 7, false},
                                         {"FRANCE", 1.6, 46.6, 8, false},
                                         {"SPAIN", -3.8, 40.2, 8.5, false},
                                         {"PORTUGAL", -8.0, 39.6, 6.5, false},
                                         {"Faroes", -7.0, 61.35, 6.5, true},
                                         {"Azores", -27.5, 37.7, 7, true},
                                         {"Labrador Sea", -52.5, 57.2, 8, true},
                                         {"Bay of Biscay", -6.5, 45.8, 7, true},
                                         {"GREENLAND", -37.5, 65.7, 7.5, false}}};
    // Land names are bold with 0.8 pixels of spacing, sea names normal with 0.3; every name is
    // centred on its point through CentredText and so leaves a footprint.
    for (const Name& name : names) {
        const QFont font =
            MapFont(name.size, true, name.sea ? QFont::Normal : QFont::Bold, name.sea ? 0.3 : 0.8);
        CentredText(painter, footprints, projection.ToMap(name.lon, name.lat), name.text, font,
                    name.sea ? seaInk : landInk, name.sea ? seaHalo : landHalo, 2.0);
    }
    const QFont ocean = MapFont(11, true, QFont::Normal, 3.5);
    CentredText(painter, footprints, projection.ToMap(-33, 47.4), "NORTH  ATLANTIC", ocean, seaInk,
                seaHalo, 2.0);
    CentredText(painter, footprints, projection.ToMap(-33, 45.6), "OCEAN", ocean, seaInk, seaHalo,
                2.0);
}

// The route squares' upper-left corners, positions 1 to 10.
constexpr std::array<QPoint, 10> kSquares = {{{64, 228},
                                              {96, 204},
                                              {132, 172},
                                              {172, 140},
                                              {212, 108},
                                              {248, 80},
                                              {296, 60},
                                              {344, 76},
                                              {380, 112},
                                              {400, 148}}};
constexpr int kSquareSize = 25;

// The window's convoy marker stands on a route square's upper-left corner and is larger than the
// square: no text of the map may lie under it, wherever the convoy is.
constexpr int kMarkerSize = 33;

void CheckRouteSquaresClear(const Footprints& footprints) {
    // Every clash between a text and a marker is collected before throwing, so one run reports all
    // of them.
    QString faults;
    for (const Footprint& footprint : footprints) {
        QPainterPath area;
        // The polygon is closed into a path so intersects tests its filled area, not just its
        // edge.
        area.addPolygon(footprint.area);
        area.closeSubpath();
        for (int k = 1; k <= 10; ++k) {
            // The marker box is 33 pixels square from the square's corner, reaching 8 pixels past
            // the 25-pixel square on the right and below.
            const QRectF marker(kSquares[k - 1], QSizeF(kMarkerSize, kMarkerSize));
            if (area.intersects(marker)) {
                const QRectF box = footprint.area.boundingRect();
                faults +=
                    QString("\n  \"%1\" (%2, %3 to %4, %5) lies under the marker on square %6")
                        .arg(footprint.text)
                        .arg(box.left(), 0, 'f', 1)
                        .arg(box.top(), 0, 'f', 1)
                        .arg(box.right(), 0, 'f', 1)
                        .arg(box.bottom(), 0, 'f', 1)
                        .arg(k);
            }
        }
    }
    if (!faults.isEmpty()) {
        throw std::runtime_error("operations map: a text under the convoy marker:" +
                                 faults.toStdString());
    }
}

QPointF SquareCentre(int position) {
    // Position is 1-based: position 1 gives (64 + 12.5, 228 + 12.5) = (76.5, 240.5).
    const QPoint corner = kSquares[position - 1];
    return {corner.x() + kSquareSize / 2.0, corner.y() + kSquareSize / 2.0};
}

// A dotted arc: the outer edge of the given circles (centre, radius), each drawn only where
// it lies outside the others.
void CoverArc(QPainter& painter, const std::vector<std::pair<QPointF, double>>& circles,
              double fromAngle, double toAngle, std::size_t which) {
    const auto& [centre, radius] = circles[which];
    QPainterPath path;
    bool drawing = false;
    // Angles are in degrees clockwise from north, (sin, -cos) in y-down pixels, sampled every half
    // degree. A sample inside any other circle breaks the line, and the next sample outside starts
    // a new subpath, so only the outer edge of the union is drawn.
    for (double a = fromAngle; a <= toAngle; a += 0.5) {
        const double rad = a * std::numbers::pi / 180;
        const QPointF p = centre + QPointF(std::sin(rad), -std::cos(rad)) * radius;
        bool inside = false;
        for (std::size_t k = 0; k < circles.size(); ++k) {
            if (k != which && std::hypot(p.x() - circles[k].first.x(),
                                         p.y() - circles[k].first.y()) < circles[k].second) {
                inside = true;
            }
        }
        if (inside) {
            drawing = false;
            continue;
        }
        if (drawing) {
            path.lineTo(p);
        } else {
            path.moveTo(p);
            drawing = true;
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // A wide pale translucent stroke goes under the dots so they read over land and sea.
    painter.setPen(QPen(QColor(0xF6, 0xFA, 0xF8, 170), 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(path);
    QPen dots(QColor(0x1A, 0x2A, 0x6A), 1.7, Qt::CustomDashLine, Qt::RoundCap);
    // Dash lengths are in pen widths: a near-zero dash with round caps makes round dots, one every
    // 2.61 widths, about 4.4 pixels.
    dots.setDashPattern({0.01, 2.6});
    painter.setPen(dots);
    painter.drawPath(path);
    painter.restore();
}

void AirCover(QPainter& painter, const Projection& projection) {
    // The western arc around Newfoundland reaches between squares 3 and 4.
    const QPointF gander = projection.ToMap(-54.6, 48.95);
    const QPointF westGap = (SquareCentre(3) + SquareCentre(4)) / 2;
    // The radius is the distance to the midpoint between squares 3 and 4, so the arc passes
    // through that gap; with one circle the arc from -20 to 190 degrees has no breaks.
    const double westRadius = std::hypot(westGap.x() - gander.x(), westGap.y() - gander.y());
    CoverArc(painter, {{gander, westRadius}}, -20, 190, 0);
    // The eastern arc: the outer edge of cover from Iceland and from Northern Ireland.
    const QPointF reykjavik = projection.ToMap(-21.9, 64.1);
    const QPointF eastGap = (SquareCentre(5) + SquareCentre(6)) / 2;
    const double icelandRadius =
        std::hypot(eastGap.x() - reykjavik.x(), eastGap.y() - reykjavik.y());
    const QPointF ulster = projection.ToMap(-6.2, 54.65);
    // Unlike the Iceland radius, this one is a fixed pixel length rather than derived from the
    // squares.
    const double ulsterRadius = 118;
    const std::vector<std::pair<QPointF, double>> east = {{reykjavik, icelandRadius},
                                                          {ulster, ulsterRadius}};
    // Each call draws one circle's part of the arc and skips the samples inside the other circle.
    CoverArc(painter, east, 180, 340, 0);
    CoverArc(painter, east, 180, 330, 1);
    CoverArc(painter, east, 90, 180, 1);
}

void Route(QPainter& painter, Footprints& footprints) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath line;
    // The line through the square centres is drawn before the squares, so each square covers it;
    // it is a pale wide underlay with dashes of 3 on and 2 off pen widths (6 and 4 pixels at width
    // 2) on top.
    line.moveTo(SquareCentre(1));
    for (int k = 2; k <= 10; ++k) {
        line.lineTo(SquareCentre(k));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xF4, 0xFA, 0xFC, 150), 3.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(line);
    QPen dashes(QColor(0x12, 0x3C, 0xB8), 2.0, Qt::CustomDashLine, Qt::FlatCap);
    dashes.setDashPattern({3.0, 2.0});
    painter.setPen(dashes);
    painter.drawPath(line);
    const QColor orange(0xF4, 0x92, 0x1E);
    const QColor yellow(0xF8, 0xE2, 0x48);
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor grey(0x9C, 0xA2, 0xA8);
    // One fill per position, symmetric from both ends of the route.
    const std::array<QColor, 10> fills = {orange, yellow, white, grey,   grey,
                                          white,  white,  white, yellow, orange};
    // Antialiasing is off for the squares, so the 1-pixel frames on whole-pixel coordinates stay
    // sharp; the frame's rectangle is shrunk by one because a 1-pixel pen draws one pixel past a
    // QRect's width and height.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int k = 1; k <= 10; ++k) {
        const QRect square(kSquares[k - 1], QSize(kSquareSize, kSquareSize));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 60));
        // A shadow of alpha 60, offset 2 pixels right and down, is drawn before the square.
        painter.drawRect(square.translated(2, 2));
        painter.setBrush(fills[k - 1]);
        painter.setPen(QPen(QColor(0x18, 0x20, 0x30), 1));
        painter.drawRect(square.adjusted(0, 0, -1, -1));
        // Only squares 6 to 8 carry the red letter.
        if (k >= 6 && k <= 8) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setFont(SansFont(15, QFont::Black));
            painter.setPen(QColor(0xB0, 0x10, 0x10));
            painter.drawText(square, Qt::AlignCenter, "C");
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    painter.restore();
    const QFont label = SansFont(8.5, QFont::Bold, true);
    const QColor ink(0x14, 0x1C, 0x2C);
    const QColor halo(0xFA, 0xFC, 0xF4, 230);
    // The names stand level with their squares, on the left where the marker does not reach;
    // "West OMP" has Newfoundland's name on its left and goes right of the marker.
    const QFontMetricsF metrics(label);
    auto besideSquare = [&](int position, bool left, double dy, const QString& text) {
        // On the left, the text ends 4 pixels before the square's corner; on the right it starts 3
        // pixels past the marker's right edge, clear of the 33-pixel marker. The dy shift
        // separates the two lines of a split name by 10 pixels around the square's centre.
        const double x = left ? kSquares[position - 1].x() - 4 - metrics.horizontalAdvance(text)
                              : kSquares[position - 1].x() + kMarkerSize + 3;
        const double y = SquareCentre(position).y() + dy + metrics.capHeight() / 2;
        HaloText(painter, footprints, QPointF(x, y), text, label, ink, halo);
    };
    besideSquare(1, true, 0, "St. John's");
    besideSquare(2, false, 0, "West OMP");
    besideSquare(9, true, 0, "East OMP");
    besideSquare(10, true, -5, "London-");
    besideSquare(10, true, 5, "derry");
    // "Air Gap" along the leg between squares 4 and 5, below it and clear of both markers.
    const QPointF from = SquareCentre(4);
    const QPointF to = SquareCentre(5);
    // The leg from (184.5, 152.5) to (224.5, 120.5) gives atan2(-32, 40), about -38.7 degrees.
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / std::numbers::pi;
    painter.save();
    painter.translate((from + to) / 2);
    painter.rotate(angle);
    const QFont gap = SansFont(10, QFont::Black, true);
    // In the turned frame, 30 pixels down in local y is below the leg; Record maps the footprint
    // back to map pixels.
    CentredText(painter, footprints, QPointF(0, 30), "Air Gap", gap, QColor(0xB4, 0x12, 0x12), halo,
                2.6);
    painter.restore();
}

// A box as far as its one-pixel frame reaches.
QRectF Framed(const QRectF& box) {
    // A 1-pixel pen centred on a box's edge reaches half a pixel outside it.
    return box.adjusted(-0.5, -0.5, 0.5, 0.5);
}

void Furniture(QPainter& painter, Footprints& footprints) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Title box.
    const QRectF title(4, 4, 124, 17);
    painter.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
    painter.setBrush(QColor(0x3A, 0x3C, 0x40));
    painter.drawRect(title);
    painter.setFont(SansFont(10.5, QFont::Bold));
    painter.setPen(QColor(0xFF, 0xFF, 0xFF));
    QFont spaced = painter.font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    painter.setFont(spaced);
    painter.drawText(title, Qt::AlignCenter, "OPERATIONS MAP");
    // Each box is recorded as its framed box, so the clearance check covers whole boxes and not
    // only their words.
    Record(footprints, painter, "OPERATIONS MAP", Framed(title));
    // Weather legend: the word over four sky thumbnails, the first framed at (88, 68).
    const QRectF panel(83.5, 48.5, 133, 58);
    painter.setPen(QPen(QColor(0x30, 0x40, 0x50, 200), 1));
    painter.setBrush(QColor(0xF8, 0xFC, 0xFA, 170));
    painter.drawRoundedRect(panel, 3, 3);
    painter.setFont(SansFont(10, QFont::Bold, true));
    painter.setPen(QColor(0x14, 0x24, 0x3C));
    painter.drawText(QRectF(panel.left(), 51, panel.width(), 15), Qt::AlignCenter, "Weather");
    Record(footprints, painter, "Weather legend", Framed(panel));
    static const std::array<const char*, 4> kWeather = {"Good", "Fair", "Poor", "Bad"};
    // Antialiasing is off for each thumbnail and frame so they sit on whole pixels, and on again
    // for its label.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int kind = 0; kind < 4; ++kind) {
        // Four thumbnails 27 by 23, 32 pixels apart, at x 89, 121, 153 and 185; each label is
        // centred under its thumbnail in a box 8 pixels wider than it.
        const QRect thumb(89 + kind * 32, 69, 27, 23);
        painter.drawImage(thumb, WeatherSky(kind, thumb.width(), thumb.height()));
        painter.setPen(QPen(QColor(0x1A, 0x22, 0x2C), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(thumb.adjusted(-1, -1, 0, 0));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(SansFont(8, QFont::Bold, true));
        painter.setPen(QColor(0x14, 0x24, 0x3C));
        painter.drawText(QRectF(thumb.left() - 4, 93, thumb.width() + 8, 12), Qt::AlignCenter,
                         kWeather[kind]);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // The Condor box, top right.
    const QRectF condor(380, 4, 116, 17);
    painter.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
    painter.setBrush(QColor(0xFF, 0xFF, 0xFF));
    painter.drawRect(condor);
    painter.setFont(SansFont(9.5, QFont::Bold, true));
    painter.setPen(QColor(0x10, 0x10, 0x10));
    painter.drawText(condor, Qt::AlignCenter, "C = Fw200 Possible");
    Record(footprints, painter, "C = Fw200 Possible", Framed(condor));
    // Convoy direction, mid-ocean.
    const QPointF centre(262, 206);
    const QRectF box(centre.x() - 30, centre.y() - 7.5, 60, 15);
    painter.setPen(QPen(QColor(0x08, 0x18, 0x40), 1));
    painter.setBrush(QColor(0x20, 0x58, 0xB0));
    painter.drawRect(box);
    painter.setFont(SansFont(9, QFont::Bold, true));
    painter.setPen(QColor(0xFF, 0xFF, 0xFF));
    painter.drawText(box, Qt::AlignCenter, "Convoy Dir.");
    // The arrows lie 8 pixels above and below the box with heads 5 pixels tall, reaching 13 pixels
    // past it; the footprint is grown 14 to cover them.
    Record(footprints, painter, "Convoy Dir.", Framed(box).adjusted(0, -14, 0, 14));  // the arrows
    // Direction 1 points right and -1 left; the shaft runs 24 pixels either side of the centre, is
    // 3.6 pixels thick, and the head is 7 long and 10 tall.
    auto arrow = [&](double y, int direction) {
        const double tail = centre.x() - direction * 24;
        const double head = centre.x() + direction * 24;
        QPainterPath shape;
        shape.moveTo(tail, y - 1.8);
        shape.lineTo(head - direction * 7, y - 1.8);
        shape.lineTo(head - direction * 7, y - 5);
        shape.lineTo(head, y);
        shape.lineTo(head - direction * 7, y + 5);
        shape.lineTo(head - direction * 7, y + 1.8);
        shape.lineTo(tail, y + 1.8);
        shape.closeSubpath();
        painter.setPen(QPen(QColor(0x5A, 0x08, 0x08), 0.8));
        painter.setBrush(QColor(0xE0, 0x1E, 0x1E));
        painter.drawPath(shape);
    };
    arrow(box.top() - 8, 1);
    arrow(box.bottom() + 8, -1);
    // Title banner, bottom right.
    const QRectF banner(236, 346, 260, 41);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.setBrush(QColor(0x08, 0x08, 0x0A));
    painter.drawRect(banner);
    QFont big = SerifFont(22, QFont::Black);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    painter.setFont(big);
    painter.setPen(QColor(0xFF, 0xFF, 0xFF));
    painter.drawText(QRectF(banner.left(), banner.top() + 1, banner.width(), 27), Qt::AlignCenter,
                     "BRINEMARK");
    // The banner's one footprint covers both its lines.
    Record(footprints, painter, "BRINEMARK", Framed(banner));
    QFont small = SansFont(8.5, QFont::Bold);
    small.setCapitalization(QFont::SmallCaps);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    painter.setFont(small);
    painter.setPen(QColor(0xD8, 0xDC, 0xE0));
    painter.drawText(QRectF(banner.left(), banner.top() + 26, banner.width(), 13), Qt::AlignCenter,
                     "Convoy Escort in the North Atlantic, 1942-1943");
    painter.restore();
}

}  // namespace

QImage OperationsMap(const QString& mapData) {
    const Projection projection;
    // The geography is the image painted on and returned, already at final size.
    QImage map = Geography(mapData, projection);
    QPainter painter(&map);
    Smooth(painter);
    Footprints footprints;
    Graticule(painter, footprints, projection);
    PlaceNames(painter, footprints, projection);
    AirCover(painter, projection);
    Route(painter, footprints);
    Furniture(painter, footprints);
    // The check runs after every text and box has been recorded; if it throws, the map is not
    // returned.
    CheckRouteSquaresClear(footprints);
    painter.setPen(QPen(QColor(0x20, 0x28, 0x30), 1));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The border is drawn last, with antialiasing off, on the outermost row and column of pixels.
    painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
    painter.end();
    return map;
}

}  // namespace brinemark::tools

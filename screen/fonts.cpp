#include "screen/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <QStringView>

#include <cmath>
#include <fontconfig/fontconfig.h>

namespace brinemark::screen {

namespace {

// The faces that draw the window's three families: each the designed face where it is installed,
// else the first of its stand-ins that is, looked up once. A font named by one installed face is
// found without a search through fontconfig's fallbacks, which Qt makes at once for a font named
// by several faces or by one that is not installed.
struct DrawingFaces {
    QString courierNew;
    QString verdana;
    QString msSansSerif;
};

const DrawingFaces& Drawing() {
    static const DrawingFaces faces = [] {
        // One list for all: QFontDatabase::hasFamily asks fontconfig for a substitution at every
        // call, and answers yes for a missing family for which fontconfig prefers another.
        const QStringList installed = QFontDatabase::families();
        const auto first = [&installed](const QString& face) {
            return FirstInstalledFace(FacesFor(face), installed);
        };
        return DrawingFaces{first(QStringLiteral("Courier New")), first(QStringLiteral("Verdana")),
                            first(QStringLiteral("MS Sans Serif"))};
    }();
    return faces;
}

// The face that draws `face`: its installed face for one of the window's three families, else
// itself.
const QString& DrawingFace(const QString& face) {
    const DrawingFaces& drawing = Drawing();
    if (face == QLatin1String("Courier New")) {
        return drawing.courierNew;
    }
    if (face == QLatin1String("Verdana")) {
        return drawing.verdana;
    }
    if (face == QLatin1String("MS Sans Serif")) {
        return drawing.msSansSerif;
    }
    return face;
}

// Whether Qt lists `family` as `face`: by its name alone, or, for a family installed from several
// foundries, once per foundry as "Name [Foundry]". Qt matches names whatever their case.
bool ListsFace(QStringView family, const QString& face) {
    if (family.endsWith(u']')) {
        const qsizetype foundry = family.indexOf(u" [");
        if (foundry > 0) {
            family = family.first(foundry);
        }
    }
    return family.compare(face, Qt::CaseInsensitive) == 0;
}

}  // namespace

QStringList FacesFor(const QString& face) {
    // Liberation Mono has Courier New's metrics. DejaVu Sans (Bitstream Vera's cut) is near
    // Verdana's widths, where Liberation Sans (Arial's) is about a fifth narrower; MS Sans
    // Serif, a Helvetica-like face, is nearer Liberation Sans.
    if (face == QLatin1String("Courier New")) {
        return {face, QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    }
    if (face == QLatin1String("Verdana")) {
        return {face, QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    }
    if (face == QLatin1String("MS Sans Serif")) {
        return {face, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    }
    return {face};
}

QString FirstInstalledFace(const QStringList& faces, const QStringList& installed) {
    for (const QString& face : faces) {
        for (const QString& family : installed) {
            if (ListsFace(family, face)) {
                return face;
            }
        }
    }
    return faces.value(0);
}

void InstallFontSubstitutes() {
    // None for a face that is installed: Qt adds a face's substitutes to every font named by it,
    // and then loads each such font with a search through fontconfig's fallbacks.
    const DrawingFaces& drawing = Drawing();
    const auto substitute = [](const QString& face, const QString& drawnWith) {
        if (drawnWith != face) {
            QFont::insertSubstitutions(face, FacesFor(face).mid(1));
        }
    };
    substitute(QStringLiteral("Courier New"), drawing.courierNew);
    substitute(QStringLiteral("Verdana"), drawing.verdana);
    substitute(QStringLiteral("MS Sans Serif"), drawing.msSansSerif);
}

int PointsToPixels(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont PointFont(const QString& face, double points, bool bold) {
    QFont font(DrawingFace(face));
    font.setPixelSize(PointsToPixels(points));
    font.setBold(bold);
    if (face == QLatin1String("Courier New")) {
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

FontConfigPreload::FontConfigPreload() : thread_([] { FcInit(); }) {}

FontConfigPreload::~FontConfigPreload() {
    Wait();
}

void FontConfigPreload::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace brinemark::screen

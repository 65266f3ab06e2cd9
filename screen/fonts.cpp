#include "screen/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cmath>
#include <fontconfig/fontconfig.h>

namespace brinemark::screen {

namespace {

// The window's three designed faces, each followed by its stand-ins, nearest first. Liberation
// Mono has Courier New's metrics. DejaVu Sans (Bitstream Vera's cut) is near Verdana's widths,
// where Liberation Sans (Arial's) is about a fifth narrower; MS Sans Serif, a Helvetica-like
// face, is nearer Liberation Sans.
const std::array<QStringList, 3>& DesignedFaces() {
    static const std::array<QStringList, 3> faces = {{
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
         QStringLiteral("DejaVu Sans Mono")},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
         QStringLiteral("Liberation Sans")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
         QStringLiteral("DejaVu Sans")},
    }};
    return faces;
}

// The face that draws each designed face: itself where it is installed, else the first of its
// stand-ins that is, looked up once. A font named by one installed face is found without a
// search through fontconfig's fallbacks, which Qt makes at once for a font named by several
// faces or by one that is not installed.
const QHash<QString, QString>& Drawing() {
    static const QHash<QString, QString> drawing = [] {
        // One list for all: QFontDatabase::hasFamily asks fontconfig for a substitution at every
        // call, and answers yes for a missing family for which fontconfig prefers another.
        const QStringList installed = QFontDatabase::families();
        QHash<QString, QString> faces;
        for (const QStringList& faceAndStandIns : DesignedFaces()) {
            faces.insert(faceAndStandIns.first(), FirstInstalledFace(faceAndStandIns, installed));
        }
        return faces;
    }();
    return drawing;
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
    for (const QStringList& faceAndStandIns : DesignedFaces()) {
        if (faceAndStandIns.first() == face) {
            return faceAndStandIns;
        }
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
    for (auto face = Drawing().cbegin(); face != Drawing().cend(); ++face) {
        if (face.value() != face.key()) {
            QFont::insertSubstitutions(face.key(), FacesFor(face.key()).mid(1));
        }
    }
}

int PointsToPixels(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont PointFont(const QString& face, double points, bool bold) {
    QFont font(Drawing().value(face, face));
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

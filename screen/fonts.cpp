#include "screen/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>
#include <fontconfig/fontconfig.h>

namespace brinemark::screen {

namespace {

const QStringList& MonoFaces() {
    static const QStringList faces = {QStringLiteral("Liberation Mono"),
                                      QStringLiteral("DejaVu Sans Mono")};
    return faces;
}

const QStringList& SansFaces() {
    static const QStringList faces = {QStringLiteral("Liberation Sans"),
                                      QStringLiteral("DejaVu Sans")};
    return faces;
}

// The face that draws a family of the window: the first of its stand-ins that is installed,
// looked up once. A font named by one face is found without a search through fontconfig's
// fallbacks, which Qt makes at once for a font named by several.
const QString& MonoFace() {
    static const QString face = FirstInstalledFace(MonoFaces(), QFontDatabase::families());
    return face;
}

const QString& SansFace() {
    static const QString face = FirstInstalledFace(SansFaces(), QFontDatabase::families());
    return face;
}

}  // namespace

QString FirstInstalledFace(const QStringList& faces, const QStringList& installed) {
    for (const QString& face : faces) {
        if (installed.contains(face)) {
            return face;
        }
    }
    return faces.value(0);
}

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Courier New"), MonoFaces());
    QFont::insertSubstitutions(QStringLiteral("Verdana"), SansFaces());
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), SansFaces());
}

int PointsToPixels(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont PointFont(const QString& face, double points, bool bold) {
    const bool mono = face == QLatin1String("Courier New");
    const bool sans = face == QLatin1String("Verdana") || face == QLatin1String("MS Sans Serif");
    QFont font(mono ? MonoFace() : sans ? SansFace() : face);
    font.setPixelSize(PointsToPixels(points));
    font.setBold(bold);
    if (mono) {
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

#include "screen/fonts.h"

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

}  // namespace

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
    QFont font(mono ? MonoFaces() : sans ? SansFaces() : QStringList{face});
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

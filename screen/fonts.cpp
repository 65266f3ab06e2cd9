#include "screen/fonts.h"

#include <QStringList>

#include <cmath>

namespace brinemark::screen {

void InstallFontSubstitutes() {
    const QStringList mono = {QStringLiteral("Liberation Mono"),
                              QStringLiteral("DejaVu Sans Mono")};
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Courier New"), mono);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
}

int PointsToPixels(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont PointFont(const QString& face, double points, bool bold) {
    QFont font(face);
    font.setPixelSize(PointsToPixels(points));
    font.setBold(bold);
    if (face == QLatin1String("Courier New")) {
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

}  // namespace brinemark::screen

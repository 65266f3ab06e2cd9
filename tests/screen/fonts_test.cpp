#include "screen/fonts.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <vector>

namespace brinemark::screen {
namespace {

struct FaceCase {
    const char* face;  // as the window names it
    double points;
    bool bold;
    const char* drawnWith;  // the installed face of the same metrics
    int pixels;
    bool fixedPitch;
};

TEST(Fonts, EachFaceOfTheWindowIsNamedByTheInstalledFaceThatDrawsIt) {
    const std::vector<FaceCase> cases = {
        {"Courier New", 9.75, false, "Liberation Mono", 13, true},
        {"Courier New", 120, true, "Liberation Mono", 160, true},
        {"Courier New", 9, true, "Liberation Mono", 12, true},
        {"Verdana", 8.25, true, "Liberation Sans", 11, false},
        {"MS Sans Serif", 8.25, false, "Liberation Sans", 11, false},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.face);
        const QFont font = PointFont(QString::fromLatin1(c.face), c.points, c.bold);
        EXPECT_EQ(font.family(), QString::fromLatin1(c.drawnWith));
        EXPECT_EQ(font.pixelSize(), c.pixels);
        EXPECT_EQ(font.bold(), c.bold);
        // Found under that name as it is: no substitution, no other face.
        const QFontInfo found(font);
        EXPECT_EQ(found.family(), QString::fromLatin1(c.drawnWith));
        EXPECT_EQ(found.pixelSize(), c.pixels);
        EXPECT_EQ(found.fixedPitch(), c.fixedPitch);
    }
}

TEST(Fonts, AFaceStandsInByTheFirstOfItsStandInsThatIsInstalled) {
    const QStringList standIns = {QStringLiteral("Liberation Mono"),
                                  QStringLiteral("DejaVu Sans Mono")};
    struct Case {
        const char* name;
        QStringList installed;
        QString face;
    };
    const std::vector<Case> cases = {
        {"both",
         {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")},
         QStringLiteral("Liberation Mono")},
        {"the second only",
         {QStringLiteral("Noto Mono"), QStringLiteral("DejaVu Sans Mono")},
         QStringLiteral("DejaVu Sans Mono")},
        // Left to Qt's own search: the first is asked for.
        {"neither", {QStringLiteral("Noto Mono")}, QStringLiteral("Liberation Mono")},
        {"nothing installed", {}, QStringLiteral("Liberation Mono")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstInstalledFace(standIns, c.installed), c.face);
    }
}

}  // namespace
}  // namespace brinemark::screen

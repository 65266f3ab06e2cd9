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
    const char* drawnWith;  // the installed face nearest to it
    int pixels;
    bool fixedPitch;
};

TEST(Fonts, EachFaceOfTheWindowIsNamedByTheInstalledFaceThatDrawsIt) {
    const std::vector<FaceCase> cases = {
        {"Courier New", 9.75, false, "Liberation Mono", 13, true},
        {"Courier New", 120, true, "Liberation Mono", 160, true},
        {"Courier New", 9, true, "Liberation Mono", 12, true},
        {"Verdana", 8.25, true, "DejaVu Sans", 11, false},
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

TEST(Fonts, AFaceIsDrawnByItselfOrTheFirstOfItsStandInsThatIsInstalled) {
    struct Case {
        const char* name;
        const char* face;       // as the window names it
        QStringList installed;  // as Qt lists the families
        const char* drawnWith;
    };
    const QString liberationSans = QStringLiteral("Liberation Sans");
    const QString dejaVuSans = QStringLiteral("DejaVu Sans");
    const std::vector<Case> cases = {
        {"the designed face and its stand-ins",
         "Courier New",
         {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
          QStringLiteral("Courier New")},
         "Courier New"},
        {"the stand-ins only",
         "Courier New",
         {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")},
         "Liberation Mono"},
        {"the last only",
         "Courier New",
         {QStringLiteral("Noto Mono"), QStringLiteral("DejaVu Sans Mono")},
         "DejaVu Sans Mono"},
        // Verdana's stand-in is the face of its widths, DejaVu Sans, before Liberation Sans;
        // MS Sans Serif's the other way round.
        {"Verdana, both sans stand-ins", "Verdana", {liberationSans, dejaVuSans}, "DejaVu Sans"},
        {"Verdana, Liberation Sans only", "Verdana", {liberationSans}, "Liberation Sans"},
        {"MS Sans Serif, both sans stand-ins",
         "MS Sans Serif",
         {dejaVuSans, liberationSans},
         "Liberation Sans"},
        {"MS Sans Serif, DejaVu Sans only", "MS Sans Serif", {dejaVuSans}, "DejaVu Sans"},
        // A family installed from two foundries is listed once for each, never by its name alone.
        {"a stand-in from two foundries",
         "Courier New",
         {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono [1ASC]"),
          QStringLiteral("Liberation Mono [Unknown]")},
         "Liberation Mono"},
        {"the designed face from two foundries",
         "Courier New",
         {QStringLiteral("Courier New [Monotype]"), QStringLiteral("Courier New [Urw]"),
          QStringLiteral("Liberation Mono")},
         "Courier New"},
        // Qt matches family names whatever their case.
        {"in other letters", "Courier New", {QStringLiteral("liberation mono")}, "Liberation Mono"},
        {"families whose names only begin with a face",
         "Courier New",
         {QStringLiteral("Courier New Baltic"), QStringLiteral("Liberation Monospace [Unknown]"),
          QStringLiteral("DejaVu Sans Mono")},
         "DejaVu Sans Mono"},
        // Left to Qt's own search: the designed face is asked for.
        {"none of them", "Courier New", {QStringLiteral("Noto Mono")}, "Courier New"},
        {"nothing installed", "Verdana", {}, "Verdana"},
        {"a face of no stand-ins", "Noto Mono", {liberationSans, dejaVuSans}, "Noto Mono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            FirstInstalledFace(FacesFor(QString::fromLatin1(c.face)), c.installed).toStdString(),
            c.drawnWith);
    }
}

}  // namespace
}  // namespace brinemark::screen

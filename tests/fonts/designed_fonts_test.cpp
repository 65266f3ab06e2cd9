// The main window on a machine that has the faces it is designed with draws its texts with them,
// by their own names: the run's font configuration (designed_fonts_main.cpp) installs "Courier
// New", and "MS Sans Serif" from two foundries; Verdana is missing and DejaVu Sans stands in.
#include "tests/screen/loaded_form.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brinemark::testing {
namespace {

using DesignedFonts = LoadedForm;

TEST_F(DesignedFonts, TheWindowDrawsItsTextsWithTheDesignedFacesWhereTheyAreInstalled) {
    // The machine the run's font configuration makes.
    const QStringList families = QFontDatabase::families();
    ASSERT_TRUE(families.contains(QStringLiteral("Courier New")))
        << families.join(u',').toStdString();
    ASSERT_EQ(families.filter(QStringLiteral("MS Sans Serif [")).size(), 2)
        << families.join(u',').toStdString();
    ASSERT_FALSE(families.contains(QStringLiteral("MS Sans Serif")));
    ASSERT_TRUE(families.filter(QStringLiteral("Verdana")).isEmpty());

    struct Text {
        const char* name;
        const QWidget* widget;
        const char* drawnWith;
    };
    const Text texts[] = {
        {"the window", form.get(), "Courier New"},
        {"the group label", form->LBEscort, "Courier New"},
        {"the message log", form->text1, "Courier New"},
        {"a command button", form->CMD_Move, "Courier New"},
        {"the service log's button", form->CMD_Log, "Courier New"},
        {"the convoy's marker", form->LB_Patrol[0], "DejaVu Sans"},
        {"the stage label", form->LB_Stage, "MS Sans Serif"},
    };
    for (const Text& text : texts) {
        SCOPED_TRACE(text.name);
        // Named by the face that draws it, so that finding it needs no search.
        EXPECT_EQ(text.widget->font().family().toStdString(), text.drawnWith);
        // Qt names a face taken from one of several foundries with the foundry: "Name [Foundry]".
        const QString drawnWith = QFontInfo(text.widget->font()).family();
        EXPECT_EQ(drawnWith.section(QStringLiteral(" ["), 0, 0).toStdString(), text.drawnWith);
    }
    // Courier New has the metrics the window is laid out for (DejaVu Sans Mono's are taller).
    EXPECT_EQ(QFontMetrics(form->LBEscort->font()).height(), 181);
}

// Qt adds a face's substitutes to every font named by it and then loads each such font with a
// search through fontconfig's fallbacks: an installed face needs none.
TEST(FontSubstitutes, OnlyAMissingFaceHasThem) {
    screen::InstallFontSubstitutes();
    const auto substitutes = [](const char* face) {
        return QFont::substitutes(QString::fromLatin1(face)).join(u',').toStdString();
    };
    EXPECT_EQ(substitutes("Courier New"), "");
    EXPECT_EQ(substitutes("MS Sans Serif"), "");
    EXPECT_EQ(substitutes("Verdana"), "dejavu sans,liberation sans");  // Qt keeps them lower case
}

}  // namespace
}  // namespace brinemark::testing

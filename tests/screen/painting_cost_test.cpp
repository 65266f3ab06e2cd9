// A text is laid out only as far as its cell or label shows it, whatever its length (what that
// saves is measured by BM_PaintShipName).
#include "screen/drawn_controls.h"
#include "screen/grid_table.h"
#include "tests/screen/loaded_form.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <string>

namespace brinemark::screen {
namespace {

using PaintingCost = testing::LoadedForm;

TEST_F(PaintingCost, ALongShipNameIsKeptWholeAndShownFromItsStart) {
    // What it costs to paint is measured by BM_PaintShipName; here, that the cut is only for
    // the eye: the table and the label hold the whole name.
    std::string name = "HMS Hesperus ";
    name.append(100'000, 'x');
    state().Ships[1].Name = name;
    form->ShowAll();
    QLabel* label = form->LBShipName[1];
    form->Grid->viewport()->grab();
    label->grab();
    EXPECT_EQ(form->Grid->TextMatrix(1, 0), QString::fromStdString(name));
    EXPECT_EQ(label->text(), QString::fromStdString(name));
}

TEST(ShownText, KeepsWhatTheAreaCanShow) {
    const QString shortText = QStringLiteral("HMS Hesperus");
    EXPECT_EQ(ShownText(shortText, QSize(100, 20), 15, false), shortText);
    EXPECT_EQ(ShownText(shortText, QSize(100, 20), 15, true), shortText);

    const QString longWord(100'000, QLatin1Char('x'));
    EXPECT_EQ(ShownText(longWord, QSize(100, 20), 15, false), QString(101, QLatin1Char('x')));

    // Wrapped: every word cut to a line's width, and no more lines than the height holds.
    const QString words =
        QStringLiteral("ab ") + QString(50, QLatin1Char('x')) + QStringLiteral(" cd ef");
    EXPECT_EQ(ShownText(words, QSize(10, 30), 15, true),
              QStringLiteral("ab ") + QString(11, QLatin1Char('x')) + QStringLiteral(" cd ef"));
    const QString manyWords = QStringLiteral("ab ").repeated(50'000);
    EXPECT_LE(ShownText(manyWords, QSize(10, 30), 15, true).size(), 100);
    EXPECT_TRUE(manyWords.startsWith(ShownText(manyWords, QSize(10, 30), 15, true)));

    // Unwrapped, every line is cut on its own; a character is never cut in half.
    EXPECT_EQ(ShownText(QStringLiteral("abcdef\nghijkl"), QSize(2, 30), 15, false),
              QStringLiteral("abc\nghi"));
    const QString ships = QString::fromUtf8("🚢").repeated(10);
    EXPECT_EQ(ShownText(ships, QSize(2, 20), 15, false), QString::fromUtf8("🚢🚢🚢"));
}

}  // namespace
}  // namespace brinemark::screen

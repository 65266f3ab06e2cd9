// Painting a text costs what its cell or label costs, whatever the text's length. Costs are
// compared as a ratio of two runs in one process, never against a clock.
#include "screen/drawn_controls.h"
#include "screen/grid_table.h"
#include "tests/screen/loaded_form.h"

#include <QElapsedTimer>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace brinemark::screen {
namespace {

using PaintingCost = testing::LoadedForm;

// A name of about `length` characters, different in every round so that no picture of an
// earlier round serves: a run of words, then one long word.
std::string Name(int round, int length) {
    std::string name = "HMS " + std::to_string(round);
    while (static_cast<int>(name.size()) < length / 2) {
        name += " Ab";
    }
    name += ' ';
    name.append(static_cast<std::size_t>(std::max(length - static_cast<int>(name.size()), 0)), 'x');
    return name;
}

TEST_F(PaintingCost, ALongShipNameCostsWhatAShortOneCosts) {
    // The lead ship's name shows in the ship table and in the label above its counter.
    QWidget* table = form->Grid->viewport();
    QLabel* label = form->LBShipName[1];
    int round = 0;
    const auto cost = [&](int length) {
        qint64 best = 0;
        for (int batch = 0; batch < 3; ++batch) {
            std::vector<std::string> names;
            for (int i = 0; i < 4; ++i) {
                names.push_back(Name(++round, length));
            }
            qint64 spent = 0;
            for (std::string& name : names) {
                state().Ships[1].Name = std::move(name);
                form->ShowAll();
                QElapsedTimer timer;
                timer.start();
                table->grab();
                label->grab();
                spent += timer.nsecsElapsed();
            }
            best = batch == 0 ? spent : std::min(best, spent);
        }
        return best;
    };
    cost(20);  // first paints: fonts and caches

    const qint64 shortName = cost(20);
    const qint64 longName = cost(100'000);

    EXPECT_LT(longName, 3 * shortName)
        << "short name " << shortName / 1000 << " µs, long name " << longName / 1000 << " µs";
    EXPECT_TRUE(form->Grid->TextMatrix(1, 0).startsWith(QStringLiteral("HMS ")));
    EXPECT_EQ(label->text().size(), form->Grid->TextMatrix(1, 0).size());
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

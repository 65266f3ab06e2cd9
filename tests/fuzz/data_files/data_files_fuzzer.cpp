// libFuzzer target of the data-file readers. The input is the text of a data file; it is split
// into rows and read both as the merchant cards and as the escort file. A DataFileError is a
// refusal and fine. A finding is anything else: a crash, a sanitizer report, another exception
// or a file the readers accept although the game could not use it.
#include "rules/card_file.h"
#include "rules/data_file.h"
#include "rules/escort_file.h"
#include "rules/game.h"
#include "rules/new_game.h"
#include "rules/number_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace brinemark::rules;

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

void Expect(bool condition, const std::string& what) {
    if (!condition) {
        Finding(what);
    }
}

// Promises of the splitter about every row it returns.
void CheckRows(const CsvRows& rows) {
    for (const CsvRow& row : rows) {
        std::size_t length = 0;
        for (int i = 0; i < row.FieldCount(); ++i) {
            const std::string& field = row.Field(i);
            length += field.size() + (i > 0 ? 1 : 0);
            for (char c : field) {
                const auto byte = static_cast<unsigned char>(c);
                Expect(byte >= 0x20 || byte == '\t', "control character in a row");
                Expect(c != ';', "separator inside a field");
            }
        }
        Expect(length <= kMaxLineBytes, "row longer than a line may be");
    }
}

// A number as the game shows it reads back as the same number.
void CheckNumberText(double value) {
    const std::string text = PlainNumber(value);
    Expect(!text.empty() && ReadDecimal(text) == value, "number text does not read back: " + text);
}

void ReadAsCards(std::string_view text) {
    try {
        const CsvRows rows = SplitCsvText(text, "t1-t5.csv");
        CheckRows(rows);
        const NumberedList<MerchantCard> cards = ReadMerchantCards(rows);
        bool tableHit[3] = {false, false, false};
        for (const MerchantCard& card : cards) {
            // The rules use the numbers as read, so those are what must lie in range.
            Expect(card.Tonnage >= 0 && card.Tonnage <= kMaxTonnage, "tonnage out of its field");
            Expect(card.Hits >= 0 && card.Hits <= kMaxHits, "hits out of their field");
            CheckNumberText(card.Tonnage);
            CheckNumberText(card.Hits);
            for (int t = 0; t < 3; ++t) {
                tableHit[t] |= card.Tag == "t" + std::to_string(t + 1) && card.Hits >= 1;
            }
        }
        Expect(tableHit[0] && tableHit[1] && tableHit[2], "a drawn table without a card to hit");
    } catch (const DataFileError&) {
    }
}

// Serves one file to NewGame and records nothing else.
class FileScreen : public ScreenServices {
  public:
    explicit FileScreen(const CsvRows& rows) : rows_(rows) {}
    void DebugTxt(const std::string&, Colour&) override {}
    CsvRows Load_CSV(const std::string&) override { return rows_; }
    void SetEscortGroupLabel(const std::string&) override {}
    void ShowDamageReport(const std::string&) override {}
    void HideDamageReport() override {}
    void SetSeaBackground(int) override {}
    void ShowAll() override {}
    void ShowCurrShip() override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void ClearLog() override {}
    void OpenServiceLog() override {}

  private:
    const CsvRows& rows_;
};

class FixedRoll : public RandomSource {
  public:
    explicit FixedRoll(int result) : result_(result) {}
    int Roll(int n) override { return result_ <= n ? result_ : 1; }

  private:
    int result_;
};

void ReadAsEscorts(std::string_view text) {
    CsvRows rows;
    try {
        rows = SplitCsvText(text, "escort.csv");
    } catch (const DataFileError&) {
        return;
    }
    CheckRows(rows);
    bool checked = true;
    try {
        CheckEscortFile(rows);
    } catch (const DataFileError&) {
        checked = false;
    }
    // Once the whole file has passed, every group the dice may draw starts a game.
    for (int roll = 1; roll <= 10; ++roll) {
        const std::string group = kEscortGroups[roll - 1];
        try {
            const std::vector<EscortShip> ships = ReadEscortGroup(rows, group);
            Expect(!ships.empty() && ships.size() <= kMaxGroupShips, "group size");
            for (const EscortShip& ship : ships) {
                Expect(ship.Group == group, "ship of another group");
                Expect(ship.Kind == kDestroyer || ship.Kind == kCorvette, "kind");
                Expect(ship.ClassCode >= 1 && ship.ClassCode <= 9, "class");
                Expect(ship.Name.find_first_not_of(' ') != std::string::npos, "no name");
            }
        } catch (const DataFileError&) {
            Expect(!checked, "group " + group + " refused after the whole file passed");
            continue;
        }
        if (checked) {
            FileScreen screen(rows);
            FixedRoll dice(roll);
            Game game(dice, screen);
            NewGame(game);
            Expect(game.state.Convoy.EscortGroup == group, "drawn group");
            Expect(game.state.Ships[1].Hull > 0, "the lead ship is missing");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAsCards(text);
    ReadAsEscorts(text);
    return 0;
}

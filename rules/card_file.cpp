#include "rules/card_file.h"

#include "rules/number_text.h"

namespace brinemark::rules {

namespace {

constexpr const char* kDrawnTables[3] = {"t1", "t2", "t3"};

bool IsBlank(const CsvRow& row) {
    for (int i = 0; i < row.FieldCount(); ++i) {
        if (row.Field(i).find_first_not_of(" \t") != std::string::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

NumberedList<MerchantCard> ReadMerchantCards(const CsvRows& rows) {
    NumberedList<MerchantCard> cards;
    bool tableSeen[3] = {false, false, false};
    std::string file = "t1-t5.csv";
    for (const CsvRow& row : rows) {
        file = row.File();
        if (IsBlank(row)) {
            continue;
        }
        if (row.FieldCount() < 4) {
            throw DataFileError(row.File(), row.Line(), "в карточке судна меньше четырёх полей");
        }
        MerchantCard card;
        card.Tag = row.Field(0);
        card.Tonnage = ReadDecimal(row.Field(1));
        card.Name = row.Field(2);
        card.Hits = ReadDecimal(row.Field(3));
        card.OriginalTag = card.Tag;
        for (int t = 0; t < 3; ++t) {
            if (card.Tag == kDrawnTables[t]) {
                tableSeen[t] = true;
            }
        }
        cards.Append(std::move(card));
    }
    for (int t = 0; t < 3; ++t) {
        if (!tableSeen[t]) {
            throw DataFileError(file, 0,
                                std::string("нет ни одной карточки таблицы ") + kDrawnTables[t]);
        }
    }
    return cards;
}

}  // namespace brinemark::rules

#include "rules/card_file.h"

#include "rules/number_text.h"

namespace brinemark::rules {

namespace {

constexpr const char* kDrawnTables[3] = {"t1", "t2", "t3"};

}  // namespace

NumberedList<MerchantCard> ReadMerchantCards(const CsvRows& rows) {
    NumberedList<MerchantCard> cards;
    // A table whose cards all have under one hit gives only targets the torpedoes pass over:
    // as good as no table.
    bool tableHit[3] = {false, false, false};
    std::string file = "t1-t5.csv";
    for (const CsvRow& row : rows) {
        file = row.File();
        if (IsBlankRow(row)) {
            continue;
        }
        if (row.FieldCount() < 4) {
            throw DataFileError(row.File(), row.Line(),
                                "в карточке судна меньше четырёх полей (таблица; тоннаж; "
                                "название; попадания)");
        }
        // The rules add up and compare a card's numbers as read, fractions and all: those are
        // the numbers that must lie in range.
        const double tonnage = ReadDecimalField(row, 1, 0, kMaxTonnage, "тоннаж");
        const double hits = ReadDecimalField(row, 3, 0, kMaxHits, "число попаданий");
        if (row.Field(2).find('\t') != std::string::npos) {
            throw DataFileError(row.File(), row.Line(), "знак табуляции в названии судна");
        }
        MerchantCard card;
        card.Tag = row.Field(0);
        card.Tonnage = tonnage;
        card.Name = row.Field(2);
        card.Hits = hits;
        card.OriginalTag = card.Tag;
        for (int t = 0; t < 3; ++t) {
            if (card.Tag == kDrawnTables[t] && hits >= kLeastTargetHits) {
                tableHit[t] = true;
            }
        }
        cards.Append(std::move(card));
    }
    for (int t = 0; t < 3; ++t) {
        if (!tableHit[t]) {
            throw DataFileError(file, 0,
                                std::string("нет ни одной карточки таблицы ") + kDrawnTables[t] +
                                    " с числом попаданий от 1");
        }
    }
    return cards;
}

}  // namespace brinemark::rules

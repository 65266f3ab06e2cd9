#include "rules/card_file.h"

#include "rules/number_text.h"

namespace brinemark::rules {

namespace {

constexpr const char* kDrawnTables[3] = {"t1", "t2", "t3"};

}  // namespace

NumberedList<MerchantCard> ReadMerchantCards(const CsvRows& rows) {
    NumberedList<MerchantCard> cards;
    // A table whose cards all have 0 hits gives only empty targets: as good as no table.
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
        ReadWholeField(row, 1, 0, kMaxTonnage, "тоннаж");
        const long long hits = ReadWholeField(row, 3, 0, kMaxHits, "число попаданий");
        if (row.Field(2).find('\t') != std::string::npos) {
            throw DataFileError(row.File(), row.Line(), "знак табуляции в названии судна");
        }
        MerchantCard card;
        card.Tag = row.Field(0);
        card.Tonnage = ReadDecimal(row.Field(1));
        card.Name = row.Field(2);
        card.Hits = ReadDecimal(row.Field(3));
        card.OriginalTag = card.Tag;
        for (int t = 0; t < 3; ++t) {
            if (card.Tag == kDrawnTables[t] && hits > 0) {
                tableHit[t] = true;
            }
        }
        cards.Append(std::move(card));
    }
    for (int t = 0; t < 3; ++t) {
        if (!tableHit[t]) {
            throw DataFileError(file, 0,
                                std::string("нет ни одной карточки таблицы ") + kDrawnTables[t] +
                                    " с числом попаданий больше 0");
        }
    }
    return cards;
}

}  // namespace brinemark::rules

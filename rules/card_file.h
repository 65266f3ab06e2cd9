#pragma once

#include "rules/data_file.h"
#include "rules/game_state.h"

namespace brinemark::rules {

// The merchant cards of "t1-t5.csv": one card per non-blank line (tag; tonnage; name; hits),
// the numbers read as decimals. A non-blank line with fewer than four fields, or a file
// without a card of each of the tables "t1", "t2" and "t3", throws DataFileError.
NumberedList<MerchantCard> ReadMerchantCards(const CsvRows& rows);

}  // namespace brinemark::rules

#pragma once

#include "rules/data_file.h"
#include "rules/game_state.h"

namespace brinemark::rules {

// What the game stores a card's numbers in: the tonnage of a straggler is 32-bit, its hits
// 16-bit.
inline constexpr long long kMaxTonnage = 2147483647;
inline constexpr long long kMaxHits = 32767;

// The merchant cards of "t1-t5.csv": one card per non-blank line (tag; tonnage; name; hits),
// the numbers read as decimals, further fields ignored. Throws DataFileError naming the file
// and the line for a non-blank line with fewer than four fields, a tonnage outside
// 0..kMaxTonnage, hits outside 0..kMaxHits or a tab in a name; and naming the file for one
// of the tables "t1", "t2", "t3" without a card that has hits.
NumberedList<MerchantCard> ReadMerchantCards(const CsvRows& rows);

}  // namespace brinemark::rules

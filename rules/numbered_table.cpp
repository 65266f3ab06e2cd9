/*
 * Builds the out-of-range message; for example, index 0 of size 3 gives "table index 0 outside
 * 1..3".
 */
#include "rules/numbered_table.h"

namespace brinemark::rules {

TableIndexError::TableIndexError(int index, int size)
    : std::out_of_range("table index " + std::to_string(index) + " outside 1.." +
                        std::to_string(size)) {}

}  // namespace brinemark::rules

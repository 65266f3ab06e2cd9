/*
 * Keeps the date as a year plus a half-month 1..24 and formats it. Example: HalfMonth 3 gives (3 +
 * 1) / 2 = 2, shown as "02/" followed by the year.
 */
#include "rules/calendar.h"

namespace brinemark::rules {

std::string DateTxt(const GameState& state) {
    const int month = (state.HalfMonth + 1) / 2;
    std::string text = month < 10 ? "0" : "";
    text += std::to_string(month);
    text += "/";
    text += std::to_string(state.Year);
    return text;
}

void NextDate(GameState& state) {
    state.HalfMonth += 1;
    if (state.HalfMonth > 24) {
        state.HalfMonth = 1;
        state.Year += 1;
    }
}

}  // namespace brinemark::rules

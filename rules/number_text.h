#pragma once

#include <string>
#include <string_view>

namespace brinemark::rules {

// A number as messages, tooltips and the status bar show it: one leading blank when it is not
// negative, its minus sign when it is (" 5", "-3"). Whole values carry no decimals; others
// carry their shortest decimals after a point. Always the "C" locale.
std::string WithLeadingBlank(double value);

// The same number without the leading blank ("5", "-3", "1234.5"): every finite value in full,
// with all its whole digits and the shortest decimals that read back as the same value.
std::string PlainNumber(double value);

// Reads a data-file field as a decimal number: blanks are ignored, the number ends at the first
// character that cannot belong to it, and a field holding no number is 0. A number too large
// for a double reads as an infinity, one too small as 0. Locale-independent.
double ReadDecimal(std::string_view text);

// Rounds to the nearest whole number, a half to the even neighbour.
long long RoundHalfEven(double value);

}  // namespace brinemark::rules

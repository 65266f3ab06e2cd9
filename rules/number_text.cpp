#include "rules/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace brinemark::rules {

std::string PlainNumber(double value) {
    if (value == 0) {
        return "0";  // never "-0"
    }
    char buffer[64];
    std::to_chars_result result;
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    }
    return std::string(buffer, result.ptr);
}

std::string WithLeadingBlank(double value) {
    std::string text = PlainNumber(value);
    return value < 0 ? text : " " + text;
}

double ReadDecimal(std::string_view text) {
    std::string digits;
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenExponent = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            continue;
        }
        const bool afterExponentMark = !digits.empty() && (digits.back() == 'e');
        if (c >= '0' && c <= '9') {
            digits += c;
            seenDigit = true;
        } else if ((c == '+' || c == '-') && (digits.empty() || afterExponentMark)) {
            digits += c;
        } else if (c == '.' && !seenPoint && !seenExponent) {
            digits += c;
            seenPoint = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && seenDigit && !seenExponent) {
            digits += 'e';
            seenExponent = true;
        } else {
            break;
        }
    }
    // A dangling exponent mark or sign reads as if it were not there.
    while (!digits.empty() &&
           (digits.back() == 'e' || digits.back() == '+' || digits.back() == '-')) {
        digits.pop_back();
    }
    if (!seenDigit) {
        return 0;
    }
    const char* first = digits.data();
    if (*first == '+') {
        ++first;
    }
    double value = 0;
    auto [ptr, error] = std::from_chars(first, digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        return value;
    }
    return error == std::errc() ? value : 0;
}

long long RoundHalfEven(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr double kLimit = static_cast<double>(std::numeric_limits<long long>::max() / 2);
    if (value > kLimit) {
        value = kLimit;
    } else if (value < -kLimit) {
        value = -kLimit;
    }
    // The default rounding mode rounds halves to even.
    return static_cast<long long>(std::nearbyint(value));
}

}  // namespace brinemark::rules

#include "rules/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace brinemark::rules {

namespace {

// For a number text out of the range of a double ("123.4e567", no sign): true when its
// magnitude is too large, false when it is too small. The decimal exponent of its first
// significant digit decides.
bool OverflowsDouble(std::string_view text) {
    const std::size_t mark = text.find('e');
    const std::string_view mantissa = text.substr(0, mark);
    long long exponent = 0;
    if (mark != std::string_view::npos) {
        std::string_view power = text.substr(mark + 1);
        const bool negative = !power.empty() && power.front() == '-';
        if (!power.empty() && (power.front() == '-' || power.front() == '+')) {
            power.remove_prefix(1);
        }
        for (char c : power) {
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string_view::npos) {
        return false;
    }
    const long long placeOfFirst = firstDigit < point
                                       ? static_cast<long long>(point - firstDigit) - 1
                                       : -static_cast<long long>(firstDigit - point);
    return placeOfFirst + exponent > 0;
}

}  // namespace

std::string PlainNumber(double value) {
    if (value == 0) {
        return "0";  // never "-0"
    }
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
        char buffer[24];
        const auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    // The longest fixed text of a double: the smallest subnormal, "0." and 323 zeros before
    // its digit, or the largest, 309 digits, each with its sign.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string();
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
    const auto [ptr, error] = std::from_chars(first, digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: too large reads as infinity, too small as zero.
        const bool negative = *first == '-';
        return OverflowsDouble(std::string_view(digits).substr(negative ? 1 : 0))
                   ? (negative ? -HUGE_VAL : HUGE_VAL)
                   : 0.0;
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

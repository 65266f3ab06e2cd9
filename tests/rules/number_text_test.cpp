/*
 * Checks how the rules turn numbers into text and back. A double is written in full positional
 * decimal, never in exponent form, either bare or with a blank where a minus sign would stand.
 * Text is read back leniently, halves round to even, and the C locale changes none of it.
 */
#include "rules/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

// A blank stands in front only when the value is not negative; negative values come out identical
// in both forms, as -3 and -0.25 show.
TEST(NumberText, LeadingBlankOnlyWhenNotNegative) {
    struct Case {
        double value;
        const char* withBlank;
        const char* plain;
    };
    const std::vector<Case> cases = {
        {0, " 0", "0"},
        {5, " 5", "5"},
        {-3, "-3", "-3"},
        {12345, " 12345", "12345"},
        {1234.5, " 1234.5", "1234.5"},
        {-0.25, "-0.25", "-0.25"},
        {300000, " 300000", "300000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithLeadingBlank(c.value), c.withBlank) << c.value;
        EXPECT_EQ(PlainNumber(c.value), c.plain) << c.value;
    }
}

TEST(NumberText, PlainNumberWritesEveryFiniteValueInFull) {
    struct Case {
        double value;
        std::string plain;
    };
    // Whole values keep every digit of the binary value, so 1e64 prints its exact 65-digit integer
    // rather than a one and zeros. Fractions carry only the digits needed, so 5e-324 shows a
    // single 5 after 323 zeros, and negative zero prints as plain 0.
    const std::vector<Case> cases = {
        {1e15, "1000000000000000"},
        {-123456789012345678.0, "-123456789012345680"},
        {1e64, "10000000000000000213204190094543968723012578712679649467743338496"},  // exact
        {0.1, "0.1"},
        {1e-7, "0.0000001"},
        {-2.5e-10, "-0.00000000025"},
        {5e-324, "0." + std::string(323, '0') + "5"},
        {-0.0, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainNumber(c.value), c.plain) << c.value;
    }
    // Lengths check the largest values without spelling them out: 1e300 has 301 integer digits, so
    // -1e300 takes 302 characters with its sign. The largest double, about 1.8e308, has 309
    // digits, or 310 with a minus.
    EXPECT_EQ(PlainNumber(-1e300).size(), 302u);
    EXPECT_EQ(PlainNumber(std::numeric_limits<double>::max()).size(), 309u);
    EXPECT_EQ(PlainNumber(-std::numeric_limits<double>::max()).size(), 310u);
}

// Every value, from the smallest subnormal to the largest double, must read back to exactly the
// same double. The blank form must be the plain form with one blank prefixed unless the value is
// negative.
TEST(NumberText, PlainNumberReadsBackAsTheSameValue) {
    const std::vector<double> values = {
        1,
        -1,
        0.5,
        1234.5,
        2147483647,
        1e15 + 0.5,
        3e-5,
        1.0 / 3,
        1e22,
        1e23,
        6.02e23,
        -9.87654321e100,
        1e308,
        2.2250738585072014e-308,
        4.9e-324,
        -1e-300,
        -1e300,
        1e64,
        std::numeric_limits<double>::max(),
    };
    for (double value : values) {
        const std::string plain = PlainNumber(value);
        EXPECT_EQ(ReadDecimal(plain), value) << plain;
        EXPECT_EQ(WithLeadingBlank(value), value < 0 ? plain : " " + plain);
    }
}

// Blanks are skipped, even inside the number ("5 000" gives 5000). Reading stops at the first
// character that cannot continue the number ("12abc" gives 12, "3-4" gives 3, "1.2.3" gives 1.2),
// "1e" gives 1, and text with no number gives 0. Out-of-range results saturate to HUGE_VAL or 0.
// Mantissa and exponent are combined as a whole, so "0.00001e310" still gives 1e305 and an
// exponent of minus a trillion gives 0.
TEST(NumberText, ReadDecimalLikeTheDataFiles) {
    struct Case {
        std::string text;
        double value;
    };
    const std::vector<Case> cases = {
        {"7031", 7031},
        {" 2 ", 2},
        {"5 000", 5000},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-4", -4},
        {"+4", 4},
        {"2.5", 2.5},
        {".5", 0.5},
        {"1e3", 1000},
        {"1e", 1},
        {"3-4", 3},
        {"1.2.3", 1.2},
        {"\t9\r", 9},
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {"1" + std::string(400, '0'), HUGE_VAL},
        {"0.0001e-320", 0},
        {"1e-400", 0},
        {"0e999999", 0},
        {"0.00001e310", 1e305},
        {"123.4e-1000000000000", 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ReadDecimal(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, RoundsHalvesToEven) {
    struct Case {
        double value;
        long long rounded;
    };
    const std::vector<Case> cases = {{0.5, 0},   {1.5, 2}, {2.5, 2}, {-0.5, 0},
                                     {-1.5, -2}, {2.4, 2}, {2.6, 3}, {7, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    }
}

TEST(NumberText, IgnoresTheUsersLocale) {
    // A Russian locale writes a decimal comma; the game's numbers never follow it.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    EXPECT_EQ(PlainNumber(1234.5), "1234.5");
    EXPECT_DOUBLE_EQ(ReadDecimal("1234.5"), 1234.5);
    // EXPECT failures do not return, so this restore still runs when an expectation above fails.
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace brinemark::rules

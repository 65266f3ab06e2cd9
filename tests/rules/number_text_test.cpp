#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "rules/number_text.h"

namespace brinemark::rules {
namespace {

TEST(NumberText, LeadingBlankOnlyWhenNotNegative) {
    struct Case {
        double value;
        const char* withBlank;
        const char* plain;
    };
    const std::vector<Case> cases = {
        {0, " 0", "0"},           {5, " 5", "5"},
        {-3, "-3", "-3"},         {12345, " 12345", "12345"},
        {1234.5, " 1234.5", "1234.5"}, {-0.25, "-0.25", "-0.25"},
        {300000, " 300000", "300000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithLeadingBlank(c.value), c.withBlank) << c.value;
        EXPECT_EQ(PlainNumber(c.value), c.plain) << c.value;
    }
}

TEST(NumberText, ReadDecimalLikeTheDataFiles) {
    struct Case {
        const char* text;
        double value;
    };
    const std::vector<Case> cases = {
        {"7031", 7031},   {" 2 ", 2},      {"5 000", 5000}, {"12abc", 12}, {"abc", 0},
        {"", 0},          {"-4", -4},      {"+4", 4},       {"2.5", 2.5},  {".5", 0.5},
        {"1e3", 1000},    {"1e", 1},       {"3-4", 3},      {"1.2.3", 1.2}, {"\t9\r", 9},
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
    const std::vector<Case> cases = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0},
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
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace brinemark::rules

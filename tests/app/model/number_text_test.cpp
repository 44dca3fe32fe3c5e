// The text of reals in the data file and the reading of numeric words.
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "NumberText.h"

namespace {

// The lambda in the instantiation uses `name` as the test's name. It must be unique in the list
// and made of identifier characters.
struct FormatCase {
    const char* name;
    long double value;
    const char* text;
};

class FormatFileNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFileNumberTest, WritesEightSignificantDigits) {
    EXPECT_EQ(FormatFileNumber(GetParam().value), GetParam().text);
}

// The cases pin each switch between fixed and exponent form. 99999999.4 stays fixed, while
// 99999999.6 rounds to nine digits and becomes 1E8. 0.0001 is fixed and 0.00009999 becomes
// 9.999E-5. An exponent carries no plus sign and no leading zeros ("1E-5", "2.9E10"), and negative
// zero writes as "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFileNumberTest,
    ::testing::Values(FormatCase{"Zero", 0.0L, "0"}, FormatCase{"NegativeZero", -0.0L, "0"},
                      FormatCase{"Integer", 240.0L, "240"}, FormatCase{"Negative", -2.5L, "-2.5"},
                      FormatCase{"RoundedToEightDigits", 1.23456789L, "1.2345679"},
                      FormatCase{"UnitWeightPerCubicInch", 120.0L / 1728.0L, "0.069444444"},
                      FormatCase{"EightDigitsBeforePoint", 12345678.0L, "12345678"},
                      FormatCase{"RoundsBelowNineDigits", 99999999.4L, "99999999"},
                      FormatCase{"RoundsUpToNineDigits", 99999999.6L, "1E8"},
                      FormatCase{"NineDigits", 123456789.0L, "1.2345679E8"},
                      FormatCase{"Stiffness", 2.9E10L, "2.9E10"},
                      FormatCase{"OneTenThousandth", 0.0001L, "0.0001"},
                      FormatCase{"SmallFixed", -0.000123456789L, "-0.00012345679"},
                      FormatCase{"BelowOneTenThousandth", 0.00009999L, "9.999E-5"},
                      FormatCase{"RoundsUpToOneTenThousandth", 0.0000999999999L, "0.0001"},
                      FormatCase{"ClosureTolerance", 1E-5L, "1E-5"},
                      FormatCase{"TinyNegative", -1.5E-300L, "-1.5E-300"},
                      FormatCase{"Huge", 1E100L, "1E100"},
                      // A double holds five digits here: the double is written.
                      FormatCase{"BelowTheSmallestNormalDouble", 1.877578E-319L, "1.8775977E-319"},
                      FormatCase{"NegativeBelowTheSmallestNormalDouble", -1.877578E-319L,
                                 "-1.8775977E-319"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// `value` is compared only where `valid` is true; for rejected words it is an unused 0.
struct ParseCase {
    const char* word;
    bool valid;
    double value;
};

class ParseFileNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseFileNumberTest, ReadsDecimalAndExponentForms) {
    const auto value = ParseFileNumber(GetParam().word);
    // The fatal check on has_value comes first, so `*value` is never read from an empty optional.
    ASSERT_EQ(value.has_value(), GetParam().valid) << GetParam().word;
    if (GetParam().valid) {
        EXPECT_DOUBLE_EQ(*value, GetParam().value) << GetParam().word;
    }
}

// The reader accepts a leading sign, a point with digits on one side only, and exponents marked by
// E, e, D or d. Underflow such as 1E-400 reads as 0, but overflow (1E400) is rejected. So are
// commas, hexadecimal, inf, nan, a bare point or exponent, and trailing text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFileNumberTest,
    ::testing::Values(
        ParseCase{"12", true, 12.0}, ParseCase{"+4", true, 4.0}, ParseCase{"-.5", true, -0.5},
        ParseCase{"3.", true, 3.0}, ParseCase{"1E-5", true, 1E-5}, ParseCase{"1e+2", true, 100.0},
        ParseCase{"2.5D3", true, 2500.0}, ParseCase{"2.5d-1", true, 0.25},
        ParseCase{"1E-400", true, 0.0}, ParseCase{"-0.000E-999", true, 0.0},
        ParseCase{"", false, 0}, ParseCase{"abc", false, 0}, ParseCase{"1,5", false, 0},
        ParseCase{"1.2.3", false, 0}, ParseCase{".", false, 0}, ParseCase{"E5", false, 0},
        ParseCase{"1E", false, 0}, ParseCase{"1E+", false, 0}, ParseCase{"--1", false, 0},
        ParseCase{"inf", false, 0}, ParseCase{"nan", false, 0}, ParseCase{"0x10", false, 0},
        ParseCase{"1E400", false, 0}, ParseCase{"12abc", false, 0}));

// A saved file must save again to the same text, also where a double holds fewer than eight
// digits: the text written reads back as the number that writes that text again.
TEST(FileNumberText, WrittenTextReadsBackAsTheSameText) {
    // The values include subnormals, the smallest positive double and 1.7E308, near the largest.
    // Only text → number → text must repeat; the number read may differ from `value`.
    for (const long double value : {1.877578E-319L, 6.91E-322L, 2.0E-308L, -3.3E-310L,
                                    4.9406564584124654E-324L, 0.069444444444444444L, 1.7E308L}) {
        const std::string text = FormatFileNumber(value);
        const auto read = ParseFileNumber(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(FormatFileNumber(*read), text) << static_cast<double>(value);
    }
}

// A locale whose decimal separator is a comma, as many engineers' machines have.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(FileNumberText, FullStopWhateverTheLocale) {
    // std::locale::global returns the locale it replaces, and the new locale owns the CommaDecimal
    // facet. The old locale is restored before any check. A failing ASSERT, which returns early,
    // therefore cannot leave the comma locale in place for later tests.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string text = FormatFileNumber(1.25L);
    const auto value = ParseFileNumber("1.25");
    std::locale::global(previous);
    EXPECT_EQ(text, "1.25");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 1.25);
}

}  // namespace

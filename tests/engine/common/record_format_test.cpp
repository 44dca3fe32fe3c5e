// Fixed-format fields and layouts: the conversions every report and plot row depends on.
#include "common/record_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <streambuf>

namespace korval {
namespace {

// One row of the Ew.d table: the value written in a field of `width` columns with `digits` digits
// after the point, and the exact text expected, leading spaces included; `name` becomes the suffix
// of the test's name, so it must be unique and a valid identifier.
struct ExponentCase {
    const char* name;
    double value;
    int width;
    int digits;
    const char* expected;
};

class ExponentTest : public ::testing::TestWithParam<ExponentCase> {};

TEST_P(ExponentTest, WritesZeroPointDigitsAndTwoDigitExponent) {
    const ExponentCase& c = GetParam();
    EXPECT_EQ(FormatExponent(c.value, c.width, c.digits), c.expected);
}

// The expected strings follow from the layout 0.digits × 10^exponent: 123.4 is 0.1234E+03, cut to
// 0.123 and padded by one space to ten columns, while 999.6 rounds to 1.000 and the carry raises
// the exponent to +04. A three-digit exponent gives up the E to keep its sign and digits. Negative
// zero prints without a sign. At width 9 the zero before the point is dropped to fit; at width 8
// the number still does not fit and the field is all asterisks.
INSTANTIATE_TEST_SUITE_P(
    Fields, ExponentTest,
    ::testing::Values(
        ExponentCase{"Hundreds", 123.4, 10, 3, " 0.123E+03"},
        ExponentCase{"Zero", 0.0, 10, 3, " 0.000E+00"},
        ExponentCase{"NegativeZero", -0.0, 10, 3, " 0.000E+00"},
        ExponentCase{"SmallNegative", -0.00056, 10, 3, "-0.560E-03"},
        ExponentCase{"ExactTieRoundsAway", 0.1125, 10, 3, " 0.113E+00"},      // 0.1125 = 9/80
        ExponentCase{"BinaryTieRoundsAway", 0.125, 10, 2, "  0.13E+00"},       // exact in binary
        ExponentCase{"NegativeTieRoundsAway", -2.5, 10, 1, "  -0.3E+01"},
        ExponentCase{"CarryIntoExponent", 999.6, 10, 3, " 0.100E+04"},
        ExponentCase{"JustBelowTie", 0.12349999999, 10, 3, " 0.123E+00"},
        ExponentCase{"One", 1.0, 10, 3, " 0.100E+01"},
        ExponentCase{"Large", 6.02e23, 12, 4, "  0.6020E+24"},
        ExponentCase{"ThreeDigitExponent", 1.5e100, 10, 3, " 0.150+101"},
        ExponentCase{"OptionalZeroDropped", -0.5, 9, 3, "-.500E+00"},
        ExponentCase{"TooNarrow", -0.5, 8, 3, "********"},
        ExponentCase{"NaN", std::numeric_limits<double>::quiet_NaN(), 10, 3, "**********"},
        ExponentCase{"Infinity", std::numeric_limits<double>::infinity(), 10, 3, "**********"}),
    [](const auto& p) { return p.param.name; });

// One row of the Fw.d table, where `decimals` is the count of digits after the point.
struct FixedCase {
    const char* name;
    double value;
    int width;
    int decimals;
    const char* expected;
};

class FixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedTest, WritesRightAlignedFixedPoint) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.expected);
}

// 2.675 is stored as a little less than 2.675, so it rounds down despite looking like a tie. A
// value that rounds to zero keeps its minus sign in this form, unlike the exponent form. With no
// decimals the point is still written: 42.5 becomes "43.".
INSTANTIATE_TEST_SUITE_P(
    Fields, FixedTest,
    ::testing::Values(FixedCase{"Plain", 3.25, 7, 3, "  3.250"},
                      FixedCase{"LeadingZero", 0.5, 7, 3, "  0.500"},
                      FixedCase{"Tolerance", 1e-5, 7, 5, "0.00001"},
                      FixedCase{"TieRoundsAway", 0.125, 6, 2, "  0.13"},
                      FixedCase{"NegativeTieRoundsAway", -0.125, 6, 2, " -0.13"},
                      FixedCase{"DecimalTieNotExactInBinary", 2.675, 6, 2, "  2.67"},  // 2.67499…
                      FixedCase{"CarryIntoIntegerPart", 9.9996, 7, 3, " 10.000"},
                      FixedCase{"NoDecimals", 42.5, 4, 0, " 43."},
                      FixedCase{"RoundsToZero", 0.0004, 7, 3, "  0.000"},
                      FixedCase{"SmallNegativeKeepsSign", -0.0004, 7, 3, " -0.000"},
                      FixedCase{"OptionalZeroDropped", 0.5, 4, 3, ".500"},
                      FixedCase{"TooWide", 12345.0, 7, 3, "*******"},
                      FixedCase{"Huge", 1e300, 10, 2, "**********"}),
    [](const auto& p) { return p.param.name; });

// The minus sign counts against the width, so -12 just fills three columns; any integer that does
// not fit gives asterisks across the whole field.
TEST(IntegerAndTextFields, AlignAndOverflow) {
    EXPECT_EQ(FormatInteger(7, 3), "  7");
    EXPECT_EQ(FormatInteger(-12, 3), "-12");
    EXPECT_EQ(FormatInteger(100, 2), "**");
    EXPECT_EQ(FormatInteger(12345, 4), "****");
    EXPECT_EQ(FormatText("KN", 4), "  KN");           // shorter text is right-aligned
    EXPECT_EQ(FormatText("ABCDEFG", 3), "ABC");       // longer text keeps its leftmost columns
}

// nX writes spaces and "/" ends a line. A count repeats the descriptor or parenthesised group
// after it, taking one value per data descriptor in order. A doubled quote inside a literal writes
// a single quote. A without a width writes the text as it is. Every record ends with a newline,
// even the empty layout "()".
TEST(Layouts, InterpretsDescriptorsGroupsAndRepeats) {
    EXPECT_EQ(FormatRecord("(6X, 'N = ', I3, A3)", {12, " IN"}), "      N =  12 IN\n");
    EXPECT_EQ(FormatRecord("(/, /, '     RESULTS -- ITERATION', I3, /, '     ---')", {4}),
              "\n\n     RESULTS -- ITERATION  4\n     ---\n");
    EXPECT_EQ(FormatRecord("(2X, I4, 2X, E10.3, 2E12.3)", {0, 0.0, 1.5, -2.0}),
              "     0   0.000E+00   0.150E+01  -0.200E+01\n");
    EXPECT_EQ(FormatRecord("(4(2X, E10.3))", {1.0, 2.0, 3.0, 4.0}),
              "   0.100E+01   0.200E+01   0.300E+01   0.400E+01\n");
    EXPECT_EQ(FormatRecord("(2(5X, F4.1), 'END')", {1.0, 2.0}), "      1.0      2.0END\n");
    EXPECT_EQ(FormatRecord("('IT''S', \"A\"\"B\")"), "IT'SA\"B\n");
    EXPECT_EQ(FormatRecord("()"), "\n");
    EXPECT_EQ(FormatRecord("(A, 1X, A)", {"ab", "cd"}), "ab cd\n");
}

// The literal " B=" is still written, because output ends only when the second I2 finds no value
// left.
TEST(Layouts, StopsAtTheFirstDataDescriptorWithoutValue) {
    EXPECT_EQ(FormatRecord("(' A=', I2, ' B=', I2)", {5}), " A= 5 B=\n");
}

// strtod of the text must give back the same double, including the smallest subnormal and zero.
TEST(FullPrecision, ReadsBackExactly) {
    for (double v : {0.1, -1.0 / 3.0, 10.05, 6.02214076e23, 4.9e-324, 0.0}) {
        EXPECT_EQ(std::strtod(FormatFullPrecision(v).c_str(), nullptr), v) << v;
    }
}

// With zero digits, -1.5 is written as the single digit -2 with no point. At 25 digits the exact
// binary expansion of 1/3 shows instead of zero padding. At 500 digits the output is "1." plus 499
// digits plus "E-01", 505 characters in all.
TEST(Scientific, DigitCountsBeyondTheIntegerPathFollowToChars) {
    std::string out;
    AppendScientific(out, -1.5, 0);
    EXPECT_EQ(out, "-2E+00");
    out.clear();
    AppendScientific(out, 1.0 / 3.0, 25);
    EXPECT_EQ(out, "3.333333333333333148296163E-01");
    out.clear();
    AppendScientific(out, 0.1, 500);  // far beyond any layout: all its digits, nothing overrun
    EXPECT_EQ(out.size(), std::string("1.").size() + 499 + std::string("E-01").size());
    EXPECT_EQ(out.substr(0, 20), "1.000000000000000055");
    EXPECT_EQ(out.substr(out.size() - 4), "E-01");
}

// A buffer that takes only the first few characters, as a full disk would.
class TakesFewBuffer : public std::stringbuf {
  protected:
    // Taking at most three characters makes any longer write return a short count, which the
    // stream treats as a failed write.
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        const std::streamsize taken = std::min<std::streamsize>(count, 3);
        return std::stringbuf::xsputn(text, taken);
    }
};

TEST(WriteText, WritesLikeOstreamWrite) {
    std::ostringstream out;
    WriteRecord(out, "(1X, I3)", {7});
    EXPECT_EQ(out.str(), "   7\n");

    // A stream that has already failed must receive nothing.
    std::ostringstream failed;
    failed.setstate(std::ios::failbit);
    WriteText(failed, "nothing");
    EXPECT_EQ(failed.str(), "");

    // The short write leaves only the three characters taken and sets badbit, as ostream::write
    // does.
    TakesFewBuffer few;
    std::ostream short_of_room(&few);
    WriteText(short_of_room, "a line of a report\n");
    EXPECT_TRUE(short_of_room.bad());
    EXPECT_EQ(few.str(), "a l");
}

}  // namespace
}  // namespace korval

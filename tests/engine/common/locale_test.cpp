// Numbers in the engine's files keep the full stop when the process runs in a locale whose
// decimal separator is a comma, as the desktop program does for many users.
#include <gtest/gtest.h>

#include "comma_locale.h"
#include "common/free_format_reader.h"
#include "common/record_format.h"

namespace korval {
namespace {

TEST(CommaDecimalLocale, FieldsAndItemsUseTheFullStop) {
    const testing::CommaDecimalLocale comma;
    if (!comma.active()) {
        GTEST_SKIP() << "no locale with a decimal comma can be set on this machine";
    }
    EXPECT_EQ(FormatExponent(123.4, 10, 3), " 0.123E+03");
    EXPECT_EQ(FormatExponent(-0.00056, 10, 3), "-0.560E-03");
    EXPECT_EQ(FormatFixed(3.25, 7, 3), "  3.250");
    EXPECT_EQ(FormatFixed(0.125, 6, 2), "  0.13");
    EXPECT_EQ(FormatFullPrecision(0.1), "1.0000000000000001E-01");  // 0.1000000000000000055…

    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c :
         {Case{"1.5", 1.5}, Case{"-2.5D-4", -2.5e-4}, Case{".75", 0.75}, Case{"1.E3", 1000.0}}) {
        double v = 0.0;
        EXPECT_TRUE(ParseFreeFormatReal(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    double v = 0.0;
    EXPECT_FALSE(ParseFreeFormatReal("1,5", v));  // a comma separates items, never decimals
}

}  // namespace
}  // namespace korval

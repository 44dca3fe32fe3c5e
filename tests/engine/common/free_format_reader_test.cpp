// Free-format records: separators, continuation lines, exponent letters and the messages for
// input that ends early or holds text where a number belongs.
#include "common/free_format_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/analysis_stop.h"

namespace korval {
namespace {

// A tab, a comma with blanks around it and a run of blanks each end one item. Integers and reals
// are taken in order from the same record, and "-6E2" reads as -600.
TEST(FreeFormatReader, ReadsItemsSeparatedByBlanksTabsAndCommas) {
    std::istringstream in("1\t2, 3   4.5 , -6E2\n");
    FreeFormatReader r(in);
    r.BeginRecord("R2");
    EXPECT_EQ(r.ReadInteger(), 1);
    EXPECT_EQ(r.ReadInteger(), 2);
    EXPECT_EQ(r.ReadInteger(), 3);
    EXPECT_DOUBLE_EQ(r.ReadReal(), 4.5);
    EXPECT_DOUBLE_EQ(r.ReadReal(), -600.0);
}

TEST(FreeFormatReader, RecordContinuesOverLinesAndIgnoresTheRestOfItsLastLine) {
    std::istringstream in("10 0.5\r\n\r\n100 1e-5 2.5 trailing words\r\n7\r\n");
    FreeFormatReader r(in);
    r.BeginRecord("R3");
    EXPECT_EQ(r.ReadInteger(), 10);
    EXPECT_DOUBLE_EQ(r.ReadReal(), 0.5);
    EXPECT_DOUBLE_EQ(r.ReadReal(), 100.0);
    EXPECT_DOUBLE_EQ(r.ReadReal(), 1e-5);
    EXPECT_DOUBLE_EQ(r.ReadReal(), 2.5);
    r.BeginRecord("R16");
    EXPECT_EQ(r.ReadInteger(), 7);
    EXPECT_EQ(r.line_number(), 4);
    EXPECT_TRUE(r.AtEnd());
}

// A stream that cannot tell its size (a pipe) is read piece by piece; a file is read from where
// it stands in one piece. Either way every item from the current position on is read.
class PipeLikeBuffer : public std::stringbuf {
public:
    using std::stringbuf::stringbuf;

protected:
    // Returning -1 from both seek overrides makes the stream look unseekable, which sends the
    // reader down its piece-by-piece path.
    pos_type seekoff(off_type, std::ios::seekdir, std::ios::openmode) override { return -1; }
    pos_type seekpos(pos_type, std::ios::openmode) override { return -1; }
};

TEST(FreeFormatReader, ReadsTheWholeRestOfSeekableAndUnseekableStreams) {
    // getline consumes this first line before the reader is built, so the reader must begin at the
    // stream's current position, not at its start.
    std::string text = "skipped line\n";
    for (int i = 1; i <= 3000; ++i) {  // well over one piece of the unseekable path
        text += std::to_string(i) + " 0.5\n";
    }
    auto check = [](std::istream& in) {
        std::string first;
        std::getline(in, first);
        FreeFormatReader r(in);
        for (int i = 1; i <= 3000; ++i) {
            r.BeginRecord("R");
            ASSERT_EQ(r.ReadInteger(), i);
            ASSERT_EQ(r.ReadReal(), 0.5);
        }
        EXPECT_TRUE(r.AtEnd());
    };
    std::istringstream seekable(text);
    check(seekable);
    PipeLikeBuffer pipe(text);
    std::istream unseekable(&pipe);
    check(unseekable);
}

// Items are split at every separator wherever it falls in the line (the scan looks at eight
// characters at a time), and a character outside ASCII stays inside its item.
TEST(FreeFormatReader, SplitsItemsOfEveryLengthAtEverySeparator) {
    // Single separators are mixed with runs of mixed separators, so an item may end on a run as
    // well as on one character.
    const std::string separators[] = {" ", "\t", ",", "\r", "\f", "\v", " , ", "\t\t "};
    const std::string digits = "12345678901234567890123";
    std::string text;
    std::vector<std::string> items;
    for (std::size_t length = 1; length <= digits.size(); ++length) {
        for (const std::string& separator : separators) {
            std::string item = digits.substr(0, length);
            if (length > 2) {
                // For length 5, "12345" becomes "12.345"; for length 6, "123456" becomes "123.456"
                // and then "123.456E+01".
                item.insert(length / 2, ".");  // a real of this many characters
            }
            if (length % 3 == 0) {
                item += "E+01";  // a '+' inside an item
            }
            items.push_back(item);
            text += item + separator;
        }
    }
    std::istringstream in(text + "\n");
    FreeFormatReader r(in);
    r.BeginRecord("R");
    for (const std::string& item : items) {
        // Each item is compared exactly with strtod of the same text, so the reader must round as
        // the C library does.
        ASSERT_EQ(r.ReadReal(), std::strtod(item.c_str(), nullptr)) << item;
    }
    EXPECT_TRUE(r.AtEnd());

    // The two bytes of é are not separators, so "12345é6789.5" stays one item. It is refused, and
    // the stop text quotes it whole.
    std::istringstream accented(
        "1.25 12345\xC3\xA9"
        "6789.5 7\n");
    FreeFormatReader bad(accented);
    bad.BeginRecord("R9");
    EXPECT_EQ(bad.ReadReal(), 1.25);
    try {
        bad.ReadReal();
        ADD_FAILURE() << "a number with a letter in it was read";
    } catch (const AnalysisStop& stop) {
        EXPECT_NE(stop.report_text().find("FOUND '12345\xC3\xA9"
                                          "6789.5'"),
                  std::string::npos)
            << stop.report_text();
    }
}

TEST(FreeFormatReader, TextLineIsTheNextWholeLine) {
    std::istringstream in("0 1 2\n  My wall, with commas \r\n5\n");
    FreeFormatReader r(in);
    r.BeginRecord("R16");
    EXPECT_EQ(r.ReadInteger(), 0);
    EXPECT_EQ(r.ReadTextLine("R1"), "  My wall, with commas ");
    r.BeginRecord("R2");
    EXPECT_EQ(r.ReadInteger(), 5);
}

// D and d serve as exponent letters like E. A value too small even for a subnormal underflows to 0
// and is accepted, while 4e-320 stays subnormal. Overflow to infinity, "nan" and "inf" are
// refused.
TEST(FreeFormatReader, RealForms) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"1.5D3", 1500.0}, Case{"2.5d-1", 0.25}, Case{".5", 0.5},
                          Case{"1.", 1.0}, Case{"+3", 3.0}, Case{"-1.25E+02", -125.0},
                          Case{"7e0", 7.0}, Case{"4e-320", 4e-320}, Case{"1e-400", 0.0},
                          Case{"-0.001E-399", 0.0}}) {
        double v = 0.0;
        EXPECT_TRUE(ParseFreeFormatReal(c.text, v)) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
    for (const char* bad : {"", "abc", "1.2.3", "1e", "e5", "--1", "1.5x", "nan", "inf", "1e999", "-1e999",
                            "0.001e312"}) {
        double v = 0.0;
        EXPECT_FALSE(ParseFreeFormatReal(bad, v)) << bad;
    }
    int i = 0;
    // Integers refuse a decimal point, and they refuse 99999999999, which lies beyond 2147483647.
    EXPECT_FALSE(ParseFreeFormatInteger("1.0", i));
    EXPECT_FALSE(ParseFreeFormatInteger("99999999999", i));
    EXPECT_TRUE(ParseFreeFormatInteger("-12", i));
    EXPECT_EQ(i, -12);
}

// Reads one integer in record R2, then `integers_to_read` integers in R5, and returns the stop's
// report text, or "no stop" when every read succeeds.
std::string StopText(const std::string& data, int integers_to_read) {
    std::istringstream in(data);
    FreeFormatReader r(in);
    try {
        r.BeginRecord("R2");
        r.ReadInteger();
        r.BeginRecord("R5");
        for (int k = 0; k < integers_to_read; ++k) {
            r.ReadInteger();
        }
    } catch (const AnalysisStop& stop) {
        return stop.report_text();
    }
    return "no stop";
}

TEST(FreeFormatReader, NamesRecordAndLineOfBadInput) {
    EXPECT_EQ(StopText("1\n2 3\n", 4),
              "\n\n     ERROR STOP -- UNEXPECTED END OF DATA FILE IN RECORD R5 (LINE 2)\n");
    EXPECT_EQ(StopText("1\n", 1),
              "\n\n     ERROR STOP -- UNEXPECTED END OF DATA FILE IN RECORD R5 (LINE 2)\n");
    EXPECT_EQ(StopText("1\n\n2 x7\n", 2),
              "\n\n     ERROR STOP -- AN INTEGER WAS EXPECTED IN RECORD R5 (LINE 3 OF THE DATA "
              "FILE), FOUND 'x7'\n");
}

}  // namespace
}  // namespace korval

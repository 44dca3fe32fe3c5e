// TWordReader: words, lines, and the exact messages with line and item numbers.
#include <gtest/gtest.h>

#include <string>

#include "EInOutError.h"
#include "TWordReader.h"
#include "support/test_files.h"

namespace {

// Runs the callable and returns the text of the EInOutError it throws, or "(no error)" if it
// returns normally, so that a missing throw fails the string comparison; exceptions of any other
// type are not caught.
std::string MessageOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const EInOutError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(WordReader, SplitsAtBlanksAndTabsAndAcceptsBothLineEnds) {
    // The text mixes CRLF and LF line ends, tabs, and runs of blanks.
    TWordReader reader = TWordReader::FromText("Title line\r\n 1\t 2  \t3\n\t4.5 -6E1\r\n");
    EXPECT_EQ(reader.ReadLine(), "Title line");
    EXPECT_EQ(reader.ReadInteger(), 1);
    // NextWord returns the raw word, which still advances past it.
    EXPECT_EQ(reader.NextWord(), "2");
    EXPECT_EQ(reader.ReadInteger(), 3);
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_DOUBLE_EQ(reader.ReadFloat(), 4.5);
    EXPECT_DOUBLE_EQ(reader.ReadFloat(), -60.0);
    // The final line end leaves nothing to read, so the reader counts as at its end.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(MessageOf([&] { reader.NextWord(); }), "This file either invalid or incomplete.");
}

TEST(WordReader, ReadLineGivesTheCurrentLineThenTheNext) {
    // After the continuation code 9 the rest of its line and the long-term title are read as lines.
    TWordReader reader = TWordReader::FromText("9 trailing words\r\nLong-term title\r\n2");
    EXPECT_EQ(reader.ReadInteger(), 9);
    // ReadLine returns the whole line that holds the words already read, the 9 included, and not
    // only its remainder.
    EXPECT_EQ(reader.ReadLine(), "9 trailing words");
    EXPECT_EQ(reader.ReadLine(), "Long-term title");
    EXPECT_EQ(reader.ReadInteger(), 2);
    // The last line has no line end and is still returned whole.
    EXPECT_EQ(reader.ReadLine(), "2");
    EXPECT_EQ(MessageOf([&] { reader.ReadLine(); }), "This file either invalid or incomplete.");
}

TEST(WordReader, PassesOverBlankLinesInsideRecords) {
    // Empty and whitespace-only lines are passed over, including trailing ones, so AtEnd is true
    // after the 2.
    TWordReader reader = TWordReader::FromText("1\r\n\r\n   \t\r\n2\r\n\r\n");
    EXPECT_EQ(reader.ReadInteger(), 1);
    EXPECT_EQ(reader.ReadInteger(), 2);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(MessageOf([&] { reader.ReadInteger(); }), "This file either invalid or incomplete.");
}

struct BadWordCase {
    const char* name;
    // words_before counts the words consumed by NextWord before the failing read; integer selects
    // ReadInteger over ReadFloat.
    const char* text;  // the offending word is the last one read
    int words_before;
    bool integer;
    const char* message;
};

class WordReaderErrors : public ::testing::TestWithParam<BadWordCase> {};

TEST_P(WordReaderErrors, NameLineAndItemOfTheOffendingWord) {
    const BadWordCase& c = GetParam();
    TWordReader reader = TWordReader::FromText(c.text);
    for (int k = 0; k < c.words_before; ++k) {
        reader.NextWord();
    }
    EXPECT_EQ(MessageOf([&] {
                  if (c.integer) {
                      reader.ReadInteger();
                  } else {
                      reader.ReadFloat();
                  }
              }),
              c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordReaderErrors,
    ::testing::Values(
        BadWordCase{"TextForInteger", "a\r\n1 2\r\nx 5", 3, true,
                    "Error on Line 3 Item 1\rAn integer was expected but not found."},
        BadWordCase{"FractionForInteger", "1 2 2.5", 2, true,
                    "Error on Line 1 Item 3\rAn integer was expected but not found."},
        BadWordCase{"NegativeFraction", "-2.5", 0, true,
                    "Error on Line 1 Item 1\rAn integer was expected but not found."},
        BadWordCase{"BeyondThirtyTwoBits", "\r\n\r\n 7\t2147483648", 1, true,
                    "Error on Line 3 Item 2\rAn integer was expected but not found."},
        BadWordCase{"LineNumberCountsBlankLines", "1\r\n\r\n\r\n2 3 four", 3, false,
                    "Error on Line 4 Item 3\rA floating point number was expected but not found."},
        BadWordCase{"CommaDecimal", "0 1,5", 1, false,
                    "Error on Line 1 Item 2\rA floating point number was expected but not found."}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(WordReader, IntegersMayBeWrittenAsWholeReals) {
    TWordReader reader = TWordReader::FromText("1E3 -2147483648 2147483647 7.0");
    EXPECT_EQ(reader.ReadInteger(), 1000);
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(reader.ReadInteger(), -2147483647 - 1);
    EXPECT_EQ(reader.ReadInteger(), 2147483647);
    EXPECT_EQ(reader.ReadInteger(), 7);
}

TEST(WordReader, MissingFileIsAnInputOutputError) {
    korval::testing::TempDir dir;
    // The exception comes from the constructor itself, before any word is read.
    EXPECT_THROW(TWordReader(dir / "absent.kv4d"), EInOutError);
}

}  // namespace

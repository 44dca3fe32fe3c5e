// Value files and clipboard text: splitting into lines, the numbers of a line, and which lines
// become table rows.
#include <gtest/gtest.h>

#include "ValueLines.h"

namespace {

using Numbers = std::vector<long double>;

}  // namespace

// Each of CR LF, LF and CR ends a line. A break at the end of the text adds no empty last line.
// "\n\r" counts as two breaks, so an empty line falls between them.
TEST(ValueLines, LineBreaksOfEveryPlatform) {
    const struct {
        const char* name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"CrLf", QStringLiteral("a\r\nb\r\nc\r\n"), {"a", "b", "c"}},
        {"Lf", QStringLiteral("a\nb\nc\n"), {"a", "b", "c"}},
        {"Cr", QStringLiteral("a\rb\rc\r"), {"a", "b", "c"}},
        {"LastLineWithoutBreak", QStringLiteral("a\r\nb"), {"a", "b"}},
        {"EmptyLinesKept", QStringLiteral("a\n\n\r\nb\n"), {"a", "", "", "b"}},
        {"LfCrIsTwoBreaks", QStringLiteral("a\n\rb"), {"a", "", "b"}},
        {"Empty", QString(), {}},
    };
    // SCOPED_TRACE puts the case's name into any failure message, so one loop can cover all the
    // cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValueLines::SplitLines(c.text), c.lines);
    }
}

// The separator argument is the decimal mark: under ';' the piece "0;5" reads as 0.5, and a full
// stop makes a piece no number. Blanks, tabs, commas and carriage returns split the pieces.
// Reading ends at the first piece that is not a number, so "1 2in 3" gives only 1.
TEST(ValueLines, NumbersOfALine) {
    const struct {
        const char* name;
        QString line;
        QChar separator;
        Numbers numbers;
    } cases[] = {
        {"BlanksAndTabs", QStringLiteral("  \t-0.25   1200.5"), u'.', {-0.25L, 1200.5L}},
        {"SpreadsheetTabs", QStringLiteral("1.5\t-300\t"), u'.', {1.5L, -300.0L}},
        {"EmptySpreadsheetCellsAreSkipped", QStringLiteral("1\t\t2"), u'.', {1.0L, 2.0L}},
        {"CommaSeparated", QStringLiteral("1,2, 3"), u'.', {1.0L, 2.0L, 3.0L}},
        {"ExponentForm", QStringLiteral("1.5E10 -2e-3 +4"), u'.', {1.5e10L, -2e-3L, 4.0L}},
        {"TextHeaderHasNone", QStringLiteral("y (in)  p (lbs/in)"), u'.', {}},
        {"TextEndsTheNumbers", QStringLiteral("1 2 point 3"), u'.', {1.0L, 2.0L}},
        {"NumberGluedToTextIsNone", QStringLiteral("1 2in 3"), u'.', {1.0L}},
        // A comma that follows a blank leaves an empty piece, which is not a number.
        {"BlankBeforeComma", QStringLiteral("1 ,2"), u'.', {1.0L}},
        {"CarriageReturnEndsANumber", QStringLiteral("1\r2"), u'.', {1.0L, 2.0L}},
        {"LocaleDecimalComma", QStringLiteral("0;5 2"), u';', {0.5L, 2.0L}},
        {"FullStopUnderDecimalComma", QStringLiteral("0.5 2"), u';', {}},
        {"TooLargeForAnyRealIsNone", QStringLiteral("1 1E99999"), u'.', {1.0L}},
        {"Empty", QString(), u'.', {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValueLines::SplitNumbers(c.line, c.separator), c.numbers);
    }
}

// The numbers 1 to 20 on one line yield only the first fifteen, kept in their order from 1 to 15.
TEST(ValueLines, AtMostFifteenNumbersALine) {
    QString line;
    for (int i = 1; i <= 20; ++i) {
        line += QString::number(i) + u' ';
    }
    const Numbers numbers = ValueLines::SplitNumbers(line, u'.');
    ASSERT_EQ(numbers.size(), 15u);
    EXPECT_EQ(numbers.front(), 1.0L);
    EXPECT_EQ(numbers.back(), 15.0L);
}

// A line becomes a row only when its count of numbers equals the column count. Here the header and
// the empty line give none, and "-0.5 250 7" has one too many for two columns.
TEST(ValueLines, LinesWithAsManyNumbersAsColumnsBecomeRows) {
    const QStringList lines = {
        "Deflection  Resistance", "-1.0  500", "-0.5 250 7", "", "0 0", "0.5, -250", "1.0\t-500",
    };
    using Rows = std::vector<Numbers>;
    // A row limit of 0 takes every fitting line, which gives four rows here; a limit of 2 keeps
    // the first two.
    EXPECT_EQ(ValueLines::ValueRows(lines, 2, 0, u'.'),
              (Rows{{-1.0L, 500.0L}, {0.0L, 0.0L}, {0.5L, -250.0L}, {1.0L, -500.0L}}));
    // Only the line of three numbers fits three columns.
    EXPECT_EQ(ValueLines::ValueRows(lines, 3, 0, u'.'), (Rows{{-0.5L, 250.0L, 7.0L}}));
    // At most MaxRows rows.
    EXPECT_EQ(ValueLines::ValueRows(lines, 2, 2, u'.'), (Rows{{-1.0L, 500.0L}, {0.0L, 0.0L}}));
    // A table without columns takes no row, not every line without numbers.
    EXPECT_TRUE(ValueLines::ValueRows(lines, 0, 0, u'.').empty());
}

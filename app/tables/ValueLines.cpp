// Splitting value files and clipboard text into lines and numbers.
#include "ValueLines.h"

#include "NumberFormat.h"

namespace ValueLines {

// "a\r\nb\n" gives ["a", "b"], and "a\n\nb" gives ["a", "", "b"]. Empty text gives an empty list.
QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            continue;
        }
        lines.append(text.mid(start, i - start));
        // Skipping the line feed makes a carriage return plus line feed end one line instead of
        // two.
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        lines.append(text.mid(start));
    }
    return lines;
}

std::vector<long double> SplitNumbers(const QString& line, QChar decimal_separator) {
    std::vector<long double> numbers;
    const qsizetype size = line.size();
    qsizetype i = 0;
    // A carriage return also ends a number, because a line split elsewhere may still carry one at
    // its end.
    auto ends_number = [](QChar c) { return c == u' ' || c == u'\t' || c == u',' || c == u'\r'; };
    while (static_cast<int>(numbers.size()) < kMaxNumbersPerLine) {
        while (i < size && (line.at(i) == u' ' || line.at(i) == u'\t')) {
            ++i;
        }
        const qsizetype start = i;
        while (i < size && !ends_number(line.at(i))) {
            ++i;
        }
        long double value = 0;
        if (ParseDecimal(line.mid(start, i - start), decimal_separator, value) != ParseResult::Ok) {
            break;
        }
        numbers.push_back(value);
        // Only the one ending character is consumed. The next piece starts after it, once blanks
        // and tabs are skipped.
        if (i < size) {
            ++i;  // the character that ended the number
        }
    }
    return numbers;
}

std::vector<std::vector<long double>> ValueRows(const QStringList& lines, int columns, int max_rows,
                                                QChar decimal_separator) {
    std::vector<std::vector<long double>> rows;
    if (columns < 1) {
        return rows;  // a line without numbers is no row
    }
    for (const QString& line : lines) {
        if (max_rows > 0 && static_cast<int>(rows.size()) >= max_rows) {
            break;
        }
        std::vector<long double> numbers = SplitNumbers(line, decimal_separator);
        // The count must match exactly: a line with three numbers is skipped for two columns, not
        // cut short. Because SplitNumbers stops at kMaxNumbersPerLine, `columns` above 15 matches
        // no line.
        if (static_cast<int>(numbers.size()) == columns) {
            rows.push_back(std::move(numbers));
        }
    }
    return rows;
}

}  // namespace ValueLines

// ValueLines: which lines of a value file or of clipboard text become rows of a charted table. A
// p-y curve or a moment–EI curve usually comes from another program or a spreadsheet: a header
// line or two, then one point per line with its values separated by blanks, tabs or commas.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace ValueLines {

// A line yields at most this many numbers.
inline constexpr int kMaxNumbersPerLine = 15;

// The lines of a text, split at carriage return plus line feed, carriage return or line feed. The
// last line counts whether or not a line break ends it; a line break at the very end adds no empty
// line.
QStringList SplitLines(const QString& text);

// The numbers at the start of a line, at most kMaxNumbersPerLine. Blanks and tabs before a number
// are skipped; a number ends at the first blank, tab, comma or carriage return (which it consumes);
// the first piece that is not a number written with `decimal_separator` ends the line's numbers.
std::vector<long double> SplitNumbers(const QString& line, QChar decimal_separator);

// The lines whose count of numbers equals `columns`, in order, as rows of values: at most
// `max_rows` of them (0: no limit). Every other line is skipped.
std::vector<std::vector<long double>> ValueRows(const QStringList& lines, int columns, int max_rows,
                                                QChar decimal_separator);

}  // namespace ValueLines

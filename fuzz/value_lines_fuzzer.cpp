// The charted tables' value reader: the lines of a value file or of clipboard text, and which of
// them become rows. Promises checked: no crash; every row has exactly the table's column count of
// finite values; never more rows than asked for; and no line yields more than the numbers a line
// may hold.
#include <cmath>

#include <QString>

#include "ValueLines.h"
#include "harness_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using korval::fuzz::Broken;
    if (size < 2) {
        return 0;
    }
    // The first byte gives the table's columns (1 to 4, as the charted tables have) and the
    // decimal separator, the second the row limit (0: none).
    const int columns = 1 + (data[0] & 3);
    const QChar separator = (data[0] & 4) ? QChar(u',') : QChar(u'.');
    const int max_rows = data[1] % 40;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
    const QStringList lines = ValueLines::SplitLines(text);
    for (const QString& line : lines) {
        if (ValueLines::SplitNumbers(line, separator).size() >
            std::size_t(ValueLines::kMaxNumbersPerLine)) {
            Broken("a line yielded more numbers than a line may hold", line.toStdString());
        }
    }
    const auto rows = ValueLines::ValueRows(lines, columns, max_rows, separator);
    if (max_rows > 0 && rows.size() > std::size_t(max_rows)) {
        Broken("more rows than the table may take", text.toStdString());
    }
    for (const auto& row : rows) {
        if (row.size() != std::size_t(columns)) {
            Broken("a row with the wrong count of values", text.toStdString());
        }
        for (long double v : row) {
            if (!std::isfinite(v)) {
                Broken("a row value that is not finite", text.toStdString());
            }
        }
    }
    return 0;
}

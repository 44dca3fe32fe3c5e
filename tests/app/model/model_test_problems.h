// Problems built in code for the model's tests, and a snapshot of everything a problem holds
// (every scalar of the model and every cell of every table, nested tables included) for
// comparing a problem before writing with the problem read back.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class TGridTable;
class TProblemTables;
class TProgramData;

namespace model_test {

// Sets the cells of one row, column by column; nested-table columns are skipped (their value in
// the list is ignored). Integer and choice columns take the value as an integer.
void SetRow(TGridTable& table, int row, std::initializer_list<long double> values);
// Sets the rows of a table (row count = number of rows given).
void SetRows(TGridTable& table, std::initializer_list<std::initializer_list<long double>> rows);
// A row's nested table (column `col`).
TGridTable& Nested(TGridTable& table, int col, int row);

// English units, generated trapezoidal earth pressure, every switch on (restraints, loads,
// springs, modification factors, surcharges, user curves, moment–EI curves), all seven soil
// types, and a long-term problem.
void BuildEnglishAllOptions(TProgramData& model, TProblemTables& tables);
// SI units, earth pressure specified by the user, generated curves, a strip surcharge in
// millimetres, and a long-term problem with its own pressure table and soil.
void BuildSiUserPressure(TProgramData& model, TProblemTables& tables);
// A small English problem: one stiffness row, modification factors, a clay and a sand layer;
// springs switched off but with a row filled in.
void BuildSmallEnglish(TProgramData& model, TProblemTables& tables);

// The data file of BuildSmallEnglish, worked out by hand: feet to inches (× 12), pounds per
// cubic foot to per cubic inch (÷ 1728), per square foot to per square inch (÷ 144), eight
// significant digits, the switched-off springs written as a count of 0.
inline constexpr const char* kSmallEnglishText =
    "Small wall\r\n"
    "1 0\t1\t2\t2\t2 0 1 0\r\n"
    "10 12\t100\t1E-5\t60\r\n"
    "0\t10\t1\t2.9E10\r\n"
    "0\r\n"
    "0\r\n"
    "120\t1\t1\r\n"
    "246\t0.5\t2\r\n"
    "60\t12\t12\t600\t600\t1\t1\t0\r\n"
    "0\t0\t0\t0\t0\t0\r\n"
    "0\r\n"
    "2\r\n"
    "1 120 \r\n"
    "0.069444444 6.9444444 0.0  0.01 100 0.0  \r\n"
    "0.072337963 10.416667 0.0  0.005 500 0.0  \r\n"
    "4 360 \r\n"
    "0.066550926 0.0  32 0.0  60 0.0  \r\n"
    "0.066550926 0.0  34 0.0  90 0.0  \r\n"
    "0\r\n";

struct Entry {
    std::string key;
    long double value;
};
using Snapshot = std::vector<Entry>;

Snapshot TakeSnapshot(const TProgramData& model, TProblemTables& tables);

// Fails the current test where the two snapshots differ by more than `relative` (or where their
// keys differ).
void ExpectSameProblem(const Snapshot& expected, const Snapshot& actual, double relative);

}  // namespace model_test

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

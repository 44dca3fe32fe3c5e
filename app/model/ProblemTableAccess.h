// Operations over every table of the problem that the model needs when a problem is created or
// read: the list of the tables, and padding them to the rows an editor starts from.
#pragma once

#include <vector>

class TGridTable;
class TProblemTables;

// Every table the main window owns (problem tables, templates and the tables that are not part of
// the problem), each once.
std::vector<TGridTable*> ProblemTableList(TProblemTables& tables);

// Gives every table with fewer rows than its MinRows that many rows (a new problem).
void PadTablesToMinRows(TProblemTables& tables);

// After reading a file: every table left without rows gets its MinRows rows. A table that holds
// rows read from the file keeps exactly those, even fewer than its MinRows: a padding row would be
// written with the next save (a second p-y modification row at depth 0, a second pressure row
// out of depth order, a user curve at node 0) and change the analysis of a file merely opened
// and saved. The table editor still raises the rows to MinRows when the engineer opens it.
void PadEmptyTablesToMinRows(TProblemTables& tables);

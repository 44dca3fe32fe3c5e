// Operations over every table of the problem that the model needs when a problem is created or
// read: the list of the tables, and padding them to the rows an editor starts from.
#pragma once

#include <vector>

class TGridTable;
class TProblemTables;

// Every table the main window owns (problem tables, templates and the tables that are not part of
// the problem), each once.
std::vector<TGridTable*> ProblemTableList(TProblemTables& tables);

// Gives every table with fewer rows than its MinRows that many rows.
void PadTablesToMinRows(TProblemTables& tables);

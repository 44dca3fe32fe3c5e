// Operations over every table of the problem.
#include "ProblemTableAccess.h"

#include "TProblemTables.h"

std::vector<TGridTable*> ProblemTableList(TProblemTables& tables) {
    return tables.AllTables();
}

void PadTablesToMinRows(TProblemTables& tables) {
    tables.PadToMinRows();
}

// Tests RowCount only: a table holding one row read from the file keeps that one row, even with a
// larger MinRows.
void PadEmptyTablesToMinRows(TProblemTables& tables) {
    for (TGridTable* table : tables.AllTables()) {
        if (table->RowCount() == 0) {
            table->SetRowCount(table->MinRows());
        }
    }
}

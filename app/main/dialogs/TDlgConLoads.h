// TDlgConLoads: the Concentrated Loads dialog — whether loads act on the wall's nodes, and the way
// to the concentrated-load table.
#pragma once

#include "TTableSwitchDialog.h"

class TDlgConLoads : public TTableSwitchDialog {
    Q_OBJECT

  public:
    explicit TDlgConLoads(TDialogHost& host, QWidget* parent = nullptr);
};

// TDlgSpring: the Lateral & Rotational Springs dialog — whether springs hold the wall at nodes
// (tie-backs, struts, rotational restraints), and the way to the spring table.
#pragma once

#include "TTableSwitchDialog.h"

class TDlgSpring : public TTableSwitchDialog {
    Q_OBJECT

  public:
    explicit TDlgSpring(TDialogHost& host, QWidget* parent = nullptr);
};

// TDlgRebar: the Additional Surcharge dialog — a picture of the surcharge kinds and the way to the
// surcharge table. It has no fields of its own.
#pragma once

#include "TInputDialog.h"

class QPushButton;

class TDlgRebar : public TInputDialog {
    Q_OBJECT

  public:
    explicit TDlgRebar(TDialogHost& host, QWidget* parent = nullptr);

    QPushButton* EditButton() const { return m_edit_button; }

  private:
    QPushButton* m_edit_button;
};

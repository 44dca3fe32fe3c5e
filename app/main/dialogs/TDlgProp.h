// TDlgProp: the Wall Properties dialog — the division of the wall into increments, the iteration
// controls, the free height, and the way to the wall-stiffness table.
#pragma once

#include "TInputDialog.h"

class QPushButton;

class TDlgProp : public TInputDialog {
    Q_OBJECT

  public:
    explicit TDlgProp(TDialogHost& host, QWidget* parent = nullptr);

    TDataEdit* deNI() const { return m_deNI; }
    TDataEdit* deXGS() const { return m_deXGS; }
    TDataEdit* deXLN() const { return m_deXLN; }
    TDataEdit* deSlope() const { return m_deSlope; }
    TDataEdit* DeFH() const { return m_DeFH; }
    QPushButton* SectionButton() const { return m_section_button; }

  private:
    TDataEdit* m_deNI;
    TDataEdit* m_deXGS;
    TDataEdit* m_deXLN;
    TDataEdit* m_deSlope;
    TDataEdit* m_DeFH;
    QPushButton* m_section_button;
};

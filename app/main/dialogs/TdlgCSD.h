// TdlgCSD: the Wall Configuration dialog — the wall's free height, the widths for earth pressure
// and for soil resistance, the water tables, the earth-pressure factor, the backfill slope and the
// uniform surcharge, with two pictures that show what each quantity measures.
#pragma once

#include "TInputDialog.h"

class QGridLayout;
class QGroupBox;

class TdlgCSD : public TInputDialog {
    Q_OBJECT

  public:
    explicit TdlgCSD(TDialogHost& host, QWidget* parent = nullptr);

    TDataEdit* deHL() const { return m_deHL; }
    TDataEdit* deWidth() const { return m_deWidth; }
    TDataEdit* dePYW() const { return m_dePYW; }
    TDataEdit* deHW() const { return m_deHW; }
    TDataEdit* DeHW2() const { return m_DeHW2; }
    TDataEdit* deGw() const { return m_deGw; }
    TDataEdit* beta() const { return m_beta; }
    TDataEdit* deSP() const { return m_deSP; }

  protected:
    void LoadValues() override;

  private:
    // The fields inside and below the group box line up, whatever the units make the labels.
    void AlignFields();

    QGroupBox* m_group;
    QGridLayout* m_group_grid;
    QGridLayout* m_lower_grid;
    TDataEdit* m_deHL;
    TDataEdit* m_deWidth;
    TDataEdit* m_dePYW;
    TDataEdit* m_deHW;
    TDataEdit* m_DeHW2;
    TDataEdit* m_deGw;
    TDataEdit* m_beta;
    TDataEdit* m_deSP;
};

// TTableSwitchDialog: a dialog that switches an optional table of the problem on and off and
// leads to it — a check box bound to the model's switch, a button that opens the table (enabled
// exactly while the box is ticked) and a picture of what the table describes. Clearing the box
// closes the table's editor window.
#pragma once

#include <QString>

#include "TInputDialog.h"
#include "TPictureView.h"

class QCheckBox;
class QPushButton;
class TGridTable;
class TProblemTables;

class TTableSwitchDialog : public TInputDialog {
    Q_OBJECT

  public:
    QCheckBox* CheckBox() const { return m_check_box; }
    QPushButton* EditButton() const { return m_edit_button; }

  protected:
    struct Setup {
        QString caption;
        QString check_caption;
        QString button_caption;
        bool TProgramData::*option;
        TGridTable& (TProblemTables::*table)();
        PicturePainter picture;
        QSize picture_size;
    };
    TTableSwitchDialog(TDialogHost& host, QWidget* parent, const Setup& setup);

    void LoadValues() override;
    void StoreValues() override;

  private:
    TGridTable& Table() const;

    bool TProgramData::*m_option;
    TGridTable& (TProblemTables::*m_table)();
    QCheckBox* m_check_box;
    QPushButton* m_edit_button;
    bool m_loaded = false;
};

// TdlgTitle: the Project Title dialog, one line of up to 80 characters that heads the data file and
// the report.
#pragma once

#include "TInputDialog.h"

class QLineEdit;

class TdlgTitle : public TInputDialog {
    Q_OBJECT

  public:
    explicit TdlgTitle(TDialogHost& host, QWidget* parent = nullptr);

    QLineEdit* TitleMemo() const { return m_title_memo; }

  protected:
    void LoadValues() override;
    void StoreValues() override;

  private:
    QLineEdit* m_title_memo;
    QString m_loaded;
};

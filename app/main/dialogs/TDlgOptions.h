// TDlgOptions: the Control Options dialog — the text editor in which the program opens the data
// file, the report and the run notes.
#pragma once

#include "TInputDialog.h"

class QLineEdit;
class QPushButton;

class TDlgOptions : public TInputDialog {
    Q_OBJECT

  public:
    explicit TDlgOptions(TDialogHost& host, QWidget* parent = nullptr);

    QLineEdit* EdtWord() const { return m_edt_word; }
    QPushButton* BrowseButton() const { return m_browse_button; }

    // The file filter of Browse: the platform's programs, then all files. Programs on Windows
    // are the .exe and .com files; elsewhere a program carries no extension, so the entry
    // matches every file.
    static QString ProgramFilter();

  protected:
    void LoadValues() override;
    void StoreValues() override;

  private:
    void Browse();

    QLineEdit* m_edt_word;
    QPushButton* m_browse_button;
    QString m_loaded;
};

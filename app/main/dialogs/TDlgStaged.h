// TDlgStaged: the Staged Construction Options dialog, where the engineer switches staged
// construction on or off and sets the number of stages (2 to 5). OK hands the new number to the
// main window, which rebuilds the stage files; Cancel changes nothing.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDataEdit;

class TDlgStaged : public QDialog {
    Q_OBJECT

  public:
    // `stage_count` tells the problem's number of stages (1 without staging) whenever the dialog
    // is shown; `apply` receives the new number when the engineer confirms it.
    TDlgStaged(std::function<int()> stage_count, std::function<void(int)> apply,
               QWidget* parent = nullptr);

    // Shows the problem's stage count again, as when the dialog is shown. The main window calls
    // it when the problem is replaced while the dialog stays open.
    void LoadStageCount();

    QPlainTextEdit* Memo2() const { return m_memo; }
    QCheckBox* StageAnalysis() const { return m_stage_analysis; }
    QLabel* Label5() const { return m_label; }
    TDataEdit* deStage() const { return m_de_stage; }
    QToolButton* SpinUp() const { return m_up; }
    QToolButton* SpinDown() const { return m_down; }
    QPushButton* Button1() const { return m_ok; }
    QPushButton* Button2() const { return m_cancel; }

    // The explanation shown in the dialog, line by line.
    static QString Explanation();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void StageAnalysisClick();
    void Spin(int step);
    void OKClick();

    std::function<int()> m_stage_count;
    std::function<void(int)> m_apply;
    QPlainTextEdit* m_memo;
    QCheckBox* m_stage_analysis;
    QLabel* m_label;
    TDataEdit* m_de_stage;
    QToolButton* m_up;
    QToolButton* m_down;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// TfrmGraphCaption: the "Graph Caption" dialog of a graph window — the title written centred at
// the top or bottom of the picture. Whatever way the dialog is closed, the window takes the title
// and its place from it.
#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

class TfrmGraphCaption : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmGraphCaption(QWidget* parent = nullptr);

    void Load(const QString& title, bool at_top);
    QString Title() const;
    bool AtTop() const;

    QLineEdit* CaptionEdit() const { return m_caption; }
    QRadioButton* TopButton() const { return m_top; }
    QRadioButton* BottomButton() const { return m_bottom; }

  private:
    QLineEdit* m_caption;
    QRadioButton* m_top;
    QRadioButton* m_bottom;
};

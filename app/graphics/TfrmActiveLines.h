// TfrmActiveLines: the "Active Curves" dialog of a graph window, in which the engineer chooses
// which curves the graph lists — those that get a legend row, a menu item, a colour and a line.
// Each row reads " yes : " or " no  : ", three blanks and the curve's name.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QListWidget;
class QPushButton;

class TfrmActiveLines : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmActiveLines(QWidget* parent = nullptr);

    static QString RowText(bool listed, const QString& name);

    void Load(const QStringList& names, const std::vector<bool>& listed);
    const std::vector<bool>& Listed() const { return m_listed; }

    // The buttons' actions, and a double-click on a row.
    void ActivateAll() { SetAll(true); }
    void DeactivateAll() { SetAll(false); }
    void ToggleSelected();
    void ToggleRow(int row);

    QListWidget* Rows() const { return m_rows; }
    QPushButton* ActivateAllButton() const { return m_activate_all; }
    QPushButton* DeactivateAllButton() const { return m_deactivate_all; }
    QPushButton* ToggleSelectedButton() const { return m_toggle_selected; }

  private:
    void SetAll(bool listed);
    void ShowRow(int row);

    QListWidget* m_rows;
    QPushButton* m_activate_all;
    QPushButton* m_deactivate_all;
    QPushButton* m_toggle_selected;
    QStringList m_names;
    std::vector<bool> m_listed;
};

// TfrmLineNames: the "Legend" dialog of a graph window, in which the engineer renames curves.
// Selecting a curve puts its name into the edit, written in the curve's colour; Enter or leaving
// the edit stores the text back into the list. A curve cannot be left without a name.
#pragma once

#include <QColor>
#include <QDialog>
#include <QStringList>
#include <vector>

class QLineEdit;
class QListWidget;

class TfrmLineNames : public QDialog {
    Q_OBJECT

  public:
    static constexpr const char* kNameMissing = "The line must have a name!";

    explicit TfrmLineNames(QWidget* parent = nullptr);

    // One row per curve: its name and the colour its edit is written in.
    void Load(const QStringList& names, const std::vector<QColor>& colours);
    QStringList Names() const;

    // Stores the edit's text into the selected row. An empty text is refused with a message and
    // the row's name is put back into the edit; false then.
    bool StoreEdit();

    // OK: the text being typed is stored first; a refused text keeps the dialog open.
    void accept() override;

    QListWidget* Lines() const { return m_lines; }
    QLineEdit* NameEdit() const { return m_edit; }

  private:
    void Select(int row);

    QListWidget* m_lines;
    QLineEdit* m_edit;
    std::vector<QColor> m_colours;
    // The row whose name the edit holds; -1 before a row is selected.
    int m_row = -1;
    bool m_storing = false;
};

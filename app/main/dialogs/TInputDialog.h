// TInputDialog: what every input dialog of the main window shares. A dialog has no OK button: it
// reads its fields from the open problem when it becomes the active child window and writes them
// back when it stops being active or closes, so what the user typed stays. A numeric entry that is
// refused keeps the dialog in front with the focus on that entry, and nothing of the dialog is
// stored until the entry is accepted.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "TChildWindow.h"

class QAbstractButton;
class QLayout;
class QLineEdit;
class TDataEdit;
class TDialogHost;
class TProgramData;

class TInputDialog : public QWidget, public TChildWindow {
    Q_OBJECT

  public:
    explicit TInputDialog(TDialogHost& host, QWidget* parent = nullptr);
    ~TInputDialog() override;

    // Reads every field from the problem: the numeric fields take the problem's units system (so
    // their labels show its units) and the model's values, converted to the units they show.
    // Loading never marks the problem modified. The main window calls it again after a change of
    // units.
    void LoadFields();
    // Writes into the problem every field the user has changed since it was loaded. Fields left
    // alone are not written back, so a dialog that stayed open while New or Open replaced the
    // problem cannot carry the previous problem's values into the new one.
    void StoreFields();

    // The dialog became the active child window: load the fields, unless it is coming back to
    // the front after a refused entry, whose text the user still has to correct.
    void FormActivate() override;
    // Store the fields, unless the focused numeric entry is refused (false; its message has been
    // shown once, and the focus is back on it).
    bool FormDeactivate() override;

    // Flags for the child window holding a dialog: a title with a system menu, a minimize box and
    // a close box, no maximize box, and a border that cannot be dragged (the dialogs have a fixed
    // size; the child window follows the dialog when a change of units resizes it).
    static Qt::WindowFlags SubWindowFlags();

  protected:
    TDialogHost& Host() const { return *m_host; }
    // The open problem, asked for afresh at every use because New and Open replace it.
    TProgramData& Model() const;

    // The model's value of a numeric field in base units, and how to store one.
    using Reader = std::function<long double(const TProgramData&)>;
    using Writer = std::function<void(TProgramData&, long double)>;
    // A numeric field with its label (EditLabel). The value is converted between base units and
    // the units the field shows by its placeholder; typing in it marks the problem modified.
    TDataEdit* AddNumber(const QString& name, const QString& caption, const QString& placeholder,
                         Reader read, Writer write);
    TDataEdit* AddNumber(const QString& name, const QString& caption, const QString& placeholder,
                         double TProgramData::*value);

    // The user changing the control marks the problem modified (loading never does).
    void WatchForChanges(QLineEdit* edit);
    void WatchForChanges(QAbstractButton* button);

    // Loading and storing of what is not a numeric field (texts, check boxes). StoreValues runs
    // only when every numeric entry has been accepted.
    virtual void LoadValues() {}
    virtual void StoreValues() {}

    // Installs the dialog's layout and fixes the dialog's size to it.
    void SetDialogLayout(QLayout* layout);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct NumberField {
        TDataEdit* edit;
        Reader read;
        Writer write;
        QString loaded;  // the model's value as the field shows it, when it was loaded
        // The exit check has run on the current text (when the user left the field or pressed
        // Enter), so its verdict is known and its message, if any, has been shown.
        bool checked = false;
    };

    NumberField* FieldOf(const QObject* object);
    // Runs the exit check of the focused numeric field unless it has already run on this text.
    bool AcceptFocusedEntry();

    TDialogHost* m_host;
    std::vector<NumberField> m_numbers;
    // A deactivation or close was refused: the next activation keeps the typed entries.
    bool m_refused = false;
};

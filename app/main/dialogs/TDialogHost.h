// What the input dialogs need from the main window: the open problem (which New and Open replace,
// so it is asked for afresh at every use), the problem's tables, the modified flag and the
// text-editor path. The main window implements it; the dialog tests use a small stand-in.
#pragma once

#include <QString>

class TProblemTables;
class TProgramData;

class TDialogHost {
  public:
    virtual ~TDialogHost() = default;
    virtual TProgramData& Model() = 0;
    virtual TProblemTables& Tables() = 0;
    // Dialogs set it when the user changes an entry.
    virtual void SetModified(bool value) = 0;
    // The text editor the Computation menu starts; it reaches the settings store when the main
    // window closes.
    virtual QString TextEditorPath() const = 0;
    virtual void SetTextEditorPath(const QString& path) = 0;
};

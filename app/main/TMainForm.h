// TMainForm: the desktop program's main window. A multiple-document frame that owns, for its whole
// life, the problem's tables and the one open problem; its menus and tool bar create, open, save
// and analyse the problem, open the input dialogs and table editors as child windows, and open the
// results. It remembers the text editor and the ten most recent data files in the settings store.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

#include "MenuStates.h"
#include "TDialogHost.h"
#include "TRecentFiles.h"
#include "TResultGraphs.h"

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QUrl;
class TDynamicLibrary;
class TProblemTables;
class TProgramData;

class TMainForm : public QMainWindow, public TDialogHost {
    Q_OBJECT

  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Showing the main window the first time: the settings store is read, and the data file named
    // on the command line is opened (".kv4d" appended to a name without a "."), or a new problem
    // is made when there is none or it does not exist.
    void FirstShow(const QString& argument);

    // ---- Operations other parts of the program use
    // Reads a data file into a new problem. `from_dialog`: the layout is the one chosen by the
    // Open dialog's filter (`filter_index`); otherwise ".kvd" files are read as the 3.0 layout.
    void OpenFileName(const QString& file_name, bool from_dialog, int filter_index = 1);
    // Before the problem is replaced or the program closes: true when the command may go on.
    bool SaveChangesQuery();
    bool IsModified() const;
    void SetModified(bool value) override;
    // Stores what is being typed in the active child window. False when the entry was refused.
    bool CommitActiveChild();
    void CloseAllChildren();
    void UpdateToolButtons();
    void UpdateTermMenus();
    // The five stage buttons: shown for a staged problem, the current stage's pressed.
    void UpdateStageButtons();
    // Makes stage `stage` the one being edited: the current stage goes to its stage file and the
    // new one is read from its own (a stage without a file starts as a copy of the one before).
    void SelectStage(int stage);
    // Stage files: the data file's name with ".st" and the stage number, beside the data file.
    QString StageFile(int stage) const;
    bool WriteStageFile();
    void ReadStageFile();
    // Cuts a staged data file into its stage files. False (with the message shown) on failure.
    bool SplitStageFiles(const QString& data_file);
    // Writes `target` as the stage files of `source` one after another; when the two differ the
    // stage files are then renamed to `target`'s. Raises EWriteError on failure.
    void JoinStageFiles(const QString& target, const QString& source);
    // Reads every stage file of an older-layout staged problem and writes it in the current one.
    void ConvertStages();
    // The stage count confirmed in the Staged Construction Options dialog: the stage files are
    // made, copied from the last existing stage, or removed to match it.
    void ApplyStageCount(int stages);
    QString TextEditorPath() const override { return m_text_editor; }
    void SetTextEditorPath(const QString& path) override { m_text_editor = path; }
    bool PlotDataFlag() const { return m_plot_flag; }
    TProgramData& Model() override { return *m_model; }
    TProblemTables& Tables() override { return *m_tables; }
    const TRecentFiles& RecentFiles() const { return m_recent; }
    QMdiArea* MdiArea() const { return m_mdi; }
    TResultGraphs& Graphs() { return m_graphs; }
    // The folder the engine library is loaded from: the program's own.
    const QString& ProgramFolder() const { return m_program_folder; }
    void SetProgramFolder(const QString& folder) { m_program_folder = folder; }
    // Files dropped from the desktop: after the save-changes query the first local file is opened.
    void DropFiles(const QList<QUrl>& urls);
    // Reads the settings store into the editor path and the recent list.
    void ReadRegistry();
    // Writes the editor path and the recent list to the settings store; errors are ignored.
    void UpdateRegistry();
    // Moves a data file to the top of the recent list and writes the settings store.
    void UpdatePrevFile(const QString& file_name);
    // Reads the plot-data file beside the data file and keeps the result as the plot-data flag.
    // `report_errors`: an incomplete file is reported to the engineer (after a run).
    bool ReadPlotData(bool report_errors);
    // The files beside the data file, as the menu and tool-button rules need them.
    TFileState FileState() const;

    // ---- Commands (public so that tests can run them as a click would)
    void FileNewClick();
    void FileOpenClick();
    void FileSaveClick();
    void FileSaveAsClick();
    void FileExitClick();
    void CompRunClick();
    void CompInputClick();
    void CompKernelClick();
    void CompOutputClick();
    void UnitsClick(int system);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void CreateMenus();
    void CreateFileMenu();
    void CreateDataMenu();
    void CreateOptionsMenu();
    void CreateStageMenu();
    void CreateComputationMenu();
    void CreateGraphicsMenu();
    void CreateWindowMenu();
    void CreateHelpMenu();
    void CreateToolBar();
    void AssignTableHelp();
    void InstallChildWindowFactories();

    // A menu action named after its handler, so that tests and the state rules find it.
    QAction* AddAction(QMenu* menu, const QString& caption, const char* name,
                       void (TMainForm::*handler)());
    template <typename Handler>
    QAction* AddAction(QMenu* menu, const QString& caption, const char* name, Handler handler);
    // A command of a menu or button: the active child window stores its entry first.
    template <typename Handler>
    void RunCommand(Handler handler);

    void FileMenuShow();
    void DataMenuShow();
    void OptionsMenuShow();
    void UnitsMenuShow();
    void EarthPressureMenuShow();
    void StageMenuShow();
    void ComputationMenuShow();
    void GraphicsMenuShow();
    void WindowMenuShow();

    void SetCaption();
    void SetStatusText();
    void AfterProblemReplaced();
    // Save proper: true when the problem now lives in a file of the user's, written completely.
    bool Save();
    // Save As proper; false when the user cancelled the dialog or the file could not be written.
    bool SaveAs();
    // Writes the data file; shows the failure and returns false when it cannot be written.
    bool WriteProblem();
    void OpenTextFile(const QString& file_name);
    void ShowTable(class TGridTable& table);
    QMdiSubWindow* AddChildWindow(QWidget* child);
    void ChildActivated(QMdiSubWindow* window);
    // Moves a child window that the frame placed partly outside its client area back inside it,
    // as far as its size allows.
    void KeepInside(QMdiSubWindow* window);
    void ReloadOpenDialogs(bool all);
    void ArrangeIcons();

    // Input dialogs and the about box (their classes live in the dialogs' folder).
    void DataTitleClick();
    void DataPropClick();
    void DataCSDClick();
    void DataRebarClick();
    void DataBoundCondClick();
    void DataSoilSpringClick();
    void OptionofTexeEditor1Click();
    void OptionsStagedClick();
    void StageOptionsButtonClick();
    void CompLayersClick();
    void HelpAboutClick();
    void ShowHelp(int document);
    void CheckforUpdates1Click();

    std::unique_ptr<TProblemTables> m_tables;
    std::unique_ptr<TProgramData> m_model;
    QMdiArea* m_mdi = nullptr;
    QLabel* m_status = nullptr;

    bool m_modified = false;
    bool m_plot_flag = false;
    TResultGraphs m_graphs;
    QString m_text_editor;
    QString m_program_folder;
    TRecentFiles m_recent;
    std::unique_ptr<TDynamicLibrary> m_engine;  // exists only while a run is under way

    QPointer<QMdiSubWindow> m_active_child;
    bool m_reactivating = false;

    // Input dialogs: each exists only while it is open.
    QPointer<QWidget> m_dlg_title;
    QPointer<QWidget> m_dlg_prop;
    QPointer<QWidget> m_dlg_csd;
    QPointer<QWidget> m_dlg_rebar;
    QPointer<QWidget> m_dlg_con_loads;
    QPointer<QWidget> m_dlg_spring;
    QPointer<QWidget> m_dlg_options;
    QPointer<QWidget> m_dlg_staged;  // the modeless one of tool button 7
    QPointer<QWidget> m_side_view;

    // Menus and items whose state changes.
    QMenu* m_file_menu = nullptr;
    QMenu* m_stage_menu = nullptr;
    QMenu* m_window_menu = nullptr;
    std::array<QAction*, TRecentFiles::kSize> m_recent_actions{};
    QAction* m_recent_separator = nullptr;
    QAction* m_soil_plain = nullptr;
    QAction* m_soil_terms = nullptr;
    QAction* m_dist_plain = nullptr;
    QAction* m_dist_terms = nullptr;
    QAction* m_staged_option = nullptr;
    QActionGroup* m_units_group = nullptr;
    QActionGroup* m_pressure_group = nullptr;

    // Tool buttons by their numbers 1 … 19 (0 unused).
    std::array<QAction*, 20> m_buttons{};
    QActionGroup* m_stage_buttons = nullptr;
};

// The main window's file commands: start-up, New, Open, Save, Save As, the save-changes query,
// the recent-files list and the settings store, dropped files and closing.
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>

#include "AnalysisFiles.h"
#include "DisplayName.h"
#include "EWriteError.h"
#include "FileKind.h"
#include "KorvalSettings.h"
#include "TChildWindow.h"
#include "TMainForm.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "UserPrompts.h"

namespace {

// Description and pattern alternate, separated by bars; OpenFileName takes a chosen filter index
// of 1 to 3 directly as the file kind, so the order of the first three entries matters.
const QString kFileFilter = QStringLiteral(
    "KORVAL 2013 (*.kv4d)|*.kv4d|KORVAL 3.0 (*.kvd)|*.kvd|KORVAL 2.0 (*.kvd)|*.kvd|All Files "
    "(*.*)|*.*");

// True for ".kvd" in any letter case, e.g. "wall.KVD". Such files are read as kind 2 rather than
// 1, and Save sends them through Save As so they are written anew as ".kv4d".
bool HasOlderExtension(const QString& file_name) {
    return QFileInfo(file_name).suffix().toLower() == QLatin1String("kvd");
}

// Lets the model's std::string file name be compared with paths built by QFileInfo.
QString Native(const std::string& path) {
    return QString::fromStdString(path);
}

}  // namespace

// ---- Modified state and child windows

bool TMainForm::IsModified() const {
    // Changes in the table editors count as well as those marked here, so the save query sees
    // either.
    return m_modified || m_tables->IsChanged();
}

// Clearing also resets the tables' change marks; setting leaves them alone.
void TMainForm::SetModified(bool value) {
    m_modified = value;
    if (!value) {
        m_tables->ResetChanged();
    }
}

// Returns false only when the active child refuses its entry; no active window, or one that is not
// a TChildWindow, counts as success.
bool TMainForm::CommitActiveChild() {
    QMdiSubWindow* window = m_mdi->currentSubWindow();
    auto* child = window ? dynamic_cast<TChildWindow*>(window->widget()) : nullptr;
    return !child || child->FormDeactivate();
}

void TMainForm::CloseAllChildren() {
    m_mdi->closeAllSubWindows();
}

// Title bar with minimize and close buttons but no maximize; the window is deleted when closed.
QMdiSubWindow* TMainForm::AddChildWindow(QWidget* child) {
    QMdiSubWindow* window =
        m_mdi->addSubWindow(child, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// Runs on each change of active sub-window: the child being left must accept its entry before the
// new window is recorded and told to load through FormActivate.
void TMainForm::ChildActivated(QMdiSubWindow* window) {
    // The frame itself losing activation (another program, a message box) passes nullptr; the
    // child keeps what is typed and is not reloaded when it comes back.
    if (m_reactivating || !window || window == m_active_child) {
        return;
    }
    if (m_active_child) {
        auto* previous = dynamic_cast<TChildWindow*>(m_active_child->widget());
        if (previous && !previous->FormDeactivate()) {
            // A refused entry keeps its window in front with the focus on it.
            m_reactivating = true;
            // Activating the old window again calls this handler once more; the flag makes that
            // call return at once.
            m_mdi->setActiveSubWindow(m_active_child);
            m_reactivating = false;
            return;
        }
    }
    m_active_child = window;
    if (auto* child = dynamic_cast<TChildWindow*>(window->widget())) {
        child->FormActivate();
    }
}

void TMainForm::ShowTable(TGridTable& table) {
    table.Show();
}

// ---- Settings store and recent files

void TMainForm::ReadRegistry() {
    // Without stored settings the editor and the recent list keep what they hold.
    const std::optional<TStoredSettings> stored = ReadSettings();
    if (!stored) {
        return;
    }
    // An empty stored editor name does not replace the current one.
    if (!stored->word_processor.isEmpty()) {
        m_text_editor = stored->word_processor;
    }
    m_recent.SetEntries(stored->recent_files);
}

void TMainForm::UpdateRegistry() {
    // The editor and the whole recent list are always written together.
    WriteSettings({m_text_editor, m_recent.Entries()});
}

void TMainForm::UpdatePrevFile(const QString& file_name) {
    // Opening the file already at the top of the list changes nothing and writes no settings.
    if (m_recent.Count() > 0 && m_recent.Entry(0) == file_name) {
        return;
    }
    m_recent.Update(file_name);
    UpdateRegistry();
}

// ---- Start-up

void TMainForm::FirstShow(const QString& argument) {
    ReadRegistry();
    QString file_name = argument;
    // A name given without extension means a data file of the current layout.
    if (!file_name.isEmpty() && !QFileInfo(file_name).fileName().contains(u'.')) {
        // Only the last path part is checked: "proj.v2/wall" becomes "proj.v2/wall.kv4d", while
        // "wall.kvd" is left as it is.
        file_name += QStringLiteral(".kv4d");
    }
    bool opened = false;
    if (!file_name.isEmpty() && QFileInfo(file_name).isFile()) {
        const QString path = QFileInfo(file_name).absoluteFilePath();
        QDir::setCurrent(QFileInfo(path).absolutePath());
        const std::optional<std::string> message =
            m_model->CreateFromFile(path.toStdString(), HasOlderExtension(path) ? 2 : 1);
        if (message) {
            UserPrompts::Information(this, QString::fromStdString(*message));
        }
        // Messages from CreateFromFile do not decide success; the file counts as opened only if
        // the model's FileName is now this path.
        opened = Native(m_model->FileName) == path;
        // Plot data is read without error reports, and only when the plot file exists.
        if (opened && QFileInfo(OutputFile(path, QStringLiteral(".kv4p"))).isFile()) {
            ReadPlotData(false);
        }
    }
    if (!opened) {
        m_model->Create();
    }
    // A staged problem is cut into stage files; if that fails the engineer goes on with a new
    // problem, and stages read from a ".kvd" file are rewritten in the current layout.
    if (opened && m_model->StageCount > 1) {
        if (!SplitStageFiles(Native(m_model->FileName))) {
            m_model->Create();
        } else if (HasOlderExtension(Native(m_model->FileName))) {
            ConvertStages();
        }
    }
    // Both the opened and the new problem refresh the caption, menus, buttons and every open
    // dialog.
    AfterProblemReplaced();
}

void TMainForm::AfterProblemReplaced() {
    SetCaption();
    UpdateTermMenus();
    SetStatusText();
    UpdateToolButtons();
    UpdateStageButtons();
    ReloadOpenDialogs(true);
}

// ---- Save-changes query, New, Open

bool TMainForm::SaveChangesQuery() {
    // An unchanged problem lets the command go on without asking; No goes on and discards the
    // changes.
    if (!IsModified()) {
        return true;
    }
    switch (UserPrompts::Question(this, QStringLiteral("Do you want to save any changes?"), true)) {
        case UserPrompts::Answer::Cancel:
            return false;
        case UserPrompts::Answer::No:
            return true;
        case UserPrompts::Answer::Yes:
            break;
    }
    // Only a problem that now lives, completely written, in a file of the user's may be
    // replaced or closed: a cancelled Save As or a failed write abandons the command.
    return Save();
}

void TMainForm::FileNewClick() {
    if (!SaveChangesQuery()) {
        return;
    }
    // Editors are closed before the model is replaced so none keeps showing the old tables.
    m_tables->CloseEditors();
    m_model->Create();
    AfterProblemReplaced();
}

void TMainForm::FileOpenClick() {
    if (!SaveChangesQuery()) {
        return;
    }
    UserPrompts::FileRequest request;
    request.title = QStringLiteral("Open");
    request.filter = kFileFilter;
    request.default_suffix = QStringLiteral("kvd");
    request.proposed = QDir::currentPath();
    request.must_exist = true;
    const std::optional<UserPrompts::FileAnswer> answer = UserPrompts::OpenFile(this, request);
    if (answer) {
        OpenFileName(answer->file, true, answer->filter_index);
    }
}

// A dropped file arrives with from_dialog false, so its kind comes from the extension alone.
void TMainForm::OpenFileName(const QString& file_name, bool from_dialog, int filter_index) {
    const QString path = QFileInfo(file_name).absoluteFilePath();
    m_tables->CloseEditors();
    QDir::setCurrent(QFileInfo(path).absolutePath());
    int kind = HasOlderExtension(path) ? 2 : 1;
    if (from_dialog) {
        // The all-files choice reads the layout the file itself shows.
        kind = filter_index >= 1 && filter_index <= 3 ? filter_index
                                                      : DetectFileKind(path.toStdString());
    }
    const std::optional<std::string> message = m_model->CreateFromFile(path.toStdString(), kind);
    if (message) {
        UserPrompts::Information(this, QString::fromStdString(*message));
    }
    if (Native(m_model->FileName) != path) {
        // The file could not be read at all: the engineer goes on with a new problem.
        m_model->Create();
        // Graphs of an earlier problem must not stay marked as available.
        m_plot_flag = false;
        AfterProblemReplaced();
        return;
    }
    SetCaption();
    m_plot_flag = false;
    if (QFileInfo(OutputFile(path, QStringLiteral(".kv4p"))).isFile()) {
        ReadPlotData(false);
    }
    // Only a file that was read enters the recent list.
    UpdatePrevFile(path);
    UserPrompts::Information(this, QStringLiteral("Data file: ") + DisplayName(path) +
                                       QStringLiteral(", has been read by KORVAL 2013"));
    UpdateTermMenus();
    SetStatusText();
    if (m_model->StageCount > 1) {
        if (!SplitStageFiles(path)) {
            // The file stays as it is; the engineer goes on with a new problem rather than with
            // stages that could not all be read.
            m_model->Create();
            AfterProblemReplaced();
            return;
        }
        if (HasOlderExtension(path)) {
            ConvertStages();
        }
    }
    UpdateToolButtons();
    UpdateStageButtons();
    ReloadOpenDialogs(true);
}

// ---- Save and Save As

bool TMainForm::WriteProblem() {
    // A staged problem joins its stage files into the data file itself, which also clears the
    // model's modified mark; a single-stage problem is written by the model.
    const QString data_file = Native(m_model->FileName);
    try {
        if (m_model->StageCount > 1) {
            JoinStageFiles(data_file, data_file);
        } else {
            m_model->WriteDataFile();
        }
    } catch (const EWriteError& error) {
        // The failure is shown and reported as false, so Save and the save query abandon their
        // command.
        UserPrompts::Information(this, QString::fromStdString(error.what()));
        return false;
    }
    return true;
}

bool TMainForm::Save() {
    // The stage being edited goes to its stage file first, so the join reads its latest data.
    if (m_model->StageCount > 1 && !WriteStageFile()) {
        return false;
    }
    const QString data_file = Native(m_model->FileName);
    // A problem never saved, or one read from a ".kvd" file, always goes through Save As, so Save
    // never rewrites an older-layout file.
    if (data_file == QLatin1String(TProgramData::kNewFileName) || HasOlderExtension(data_file)) {
        return SaveAs();
    }
    return WriteProblem();
}

void TMainForm::FileSaveClick() {
    Save();
}

void TMainForm::FileSaveAsClick() {
    SaveAs();
}

bool TMainForm::SaveAs() {
    const QString source = Native(m_model->FileName);
    QString proposed = source;
    // For example "dir/wall.v2.kvd" proposes "dir/wall.v2.kv4d".
    if (HasOlderExtension(proposed)) {
        proposed = QFileInfo(proposed).dir().filePath(QFileInfo(proposed).completeBaseName() +
                                                      QStringLiteral(".kv4d"));
    }
    UserPrompts::FileRequest request;
    request.title = QStringLiteral("Save ") + DisplayName(proposed) + QStringLiteral(" As");
    request.filter = kFileFilter;
    // A name typed without extension gets the current layout's: the file is written in it.
    request.default_suffix = QStringLiteral("kv4d");
    request.proposed = QFileInfo(proposed).absoluteFilePath();
    request.confirm_overwrite = true;
    const std::optional<UserPrompts::FileAnswer> answer = UserPrompts::SaveFile(this, request);
    if (!answer) {
        return false;
    }
    const QString target = QFileInfo(answer->file).absoluteFilePath();
    bool written = true;
    if (m_model->StageCount > 1) {
        try {
            // Stages are joined from the stage files beside source into target and moved to
            // target's names; FileName takes target only if that returns without an error.
            JoinStageFiles(target, source);
            m_model->FileName = target.toStdString();
        } catch (const EWriteError& error) {
            UserPrompts::Information(this, QString::fromStdString(error.what()));
            written = false;
        }
    } else {
        // WriteProblem writes to FileName, so the new name is set before writing.
        m_model->FileName = target.toStdString();
        written = WriteProblem();
        if (!written) {
            // The problem still lives in the file it came from.
            m_model->FileName = source.toStdString();
        }
    }
    // The caption is refreshed whether or not the write succeeded.
    SetCaption();
    if (written) {
        UpdatePrevFile(target);
    }
    // Every child window is closed after Save As, written or not.
    CloseAllChildren();
    UpdateToolButtons();
    return written;
}

// ---- Dropped files and closing

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // The drag is accepted only if some URL is a local file; otherwise no drop is offered.
    if (event->mimeData()->hasUrls()) {
        for (const QUrl& url : event->mimeData()->urls()) {
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
        }
    }
}

void TMainForm::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    DropFiles(event->mimeData()->urls());
}

// Only the first local file is opened; the others are ignored.
void TMainForm::DropFiles(const QList<QUrl>& urls) {
    QString first;
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            first = url.toLocalFile();
            break;
        }
    }
    if (first.isEmpty()) {
        return;
    }
    // The active child commits its entry before the save-changes query is asked.
    CommitActiveChild();
    if (SaveChangesQuery()) {
        QDir::setCurrent(QFileInfo(first).absolutePath());
        OpenFileName(first, false);
    }
}

void TMainForm::FileExitClick() {
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    CommitActiveChild();
    // Cancel in the query keeps the window open; otherwise settings are stored and all editors and
    // child windows closed before the close is accepted.
    if (!SaveChangesQuery()) {
        event->ignore();
        return;
    }
    UpdateRegistry();
    m_tables->CloseEditors();
    CloseAllChildren();
    event->accept();
}

// Run Analysis and the text-editor commands of the Computation menu. The engine library is loaded
// from the program's folder for one call and unloaded right after it; the engine runs in a fresh
// private folder that holds the names file and its scratch files, so that nothing is written into
// the program's folder and nothing is left behind.
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>

#include "AnalysisFiles.h"
#include "TDynamicLibrary.h"
#include "TMainForm.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "TextEditor.h"
#include "UserPrompts.h"

namespace {

constexpr std::int32_t kHandshake = 13;
using TEngineEntry = std::int32_t (*)(std::int32_t);

// Restores the cursor however the call ends.
class TWaitCursor {
  public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace

bool TMainForm::ReadPlotData(bool report_errors) {
    const QString plot_file =
        OutputFile(QString::fromStdString(m_model->FileName), QStringLiteral(".kv4p"));
    m_plot_flag = m_graphs.ReadPlotData(plot_file, report_errors, *m_model, this);
    return m_plot_flag;
}

void TMainForm::CompRunClick() {
    if (!Save() || m_model->FileName == TProgramData::kNewFileName) {
        return;
    }
    if (m_engine) {
        // A run is still under way (the engine runs on the window thread; only a command reached
        // from inside it could get here).
        UserPrompts::Information(this, QStringLiteral("Attempt to reinitialize DLL"));
        return;
    }
    const QString data_file = QString::fromStdString(m_model->FileName);
    TPrivateRunFolder folder;
    if (!folder.IsValid()) {
        UserPrompts::Information(this, folder.ErrorText());
        return;
    }
    const QString names_error = WriteNamesFile(folder.Path(), data_file);
    if (!names_error.isEmpty()) {
        UserPrompts::Information(this, names_error);
        return;
    }
    m_engine = std::make_unique<TDynamicLibrary>(EngineLibraryFile(m_program_folder));
    TEngineEntry entry = nullptr;
    try {
        m_engine->Open();
        entry = reinterpret_cast<TEngineEntry>(m_engine->GetProc("_IKORVAL"));
    } catch (const EDLLError&) {
        entry = nullptr;
    }
    if (!entry) {
        // A library that will not load, and one without the entry, are never called.
        m_engine.reset();
        UserPrompts::Information(this, QStringLiteral("Attempt to initialize DLL failed"));
    } else {
        std::int32_t result = 0;
        {
            TWaitCursor wait;
            result = entry(kHandshake);
        }
        if (result == 1) {
            UserPrompts::Information(
                this, QStringLiteral("Computations can not be performed. Executable files are not "
                                     "consistent.\rYou may need to reinstall the program."));
        } else {
            UserPrompts::Information(this, QStringLiteral("Computations are completed. Please, "
                                                          "check output file for results or error "
                                                          "messages."));
            if (QFileInfo(OutputFile(data_file, QStringLiteral(".kv4p"))).isFile()) {
                ReadPlotData(true);
            }
        }
    }
    // Whichever way the run ended.
    UpdateToolButtons();
    m_tables->CloseEditors();
    CloseAllChildren();
    m_engine.reset();
    DeleteNamesFile(folder.Path());
}

void TMainForm::OpenTextFile(const QString& file_name) {
    if (!StartTextEditor(m_text_editor, file_name)) {
        UserPrompts::Information(this,
                                 QStringLiteral("An error occurred in running the Word Processor"));
    }
}

void TMainForm::CompInputClick() {
    OpenTextFile(QString::fromStdString(m_model->FileName));
}

void TMainForm::CompKernelClick() {
    OpenTextFile(OutputFile(QString::fromStdString(m_model->FileName), QStringLiteral(".kv4r")));
}

void TMainForm::CompOutputClick() {
    OpenTextFile(OutputFile(QString::fromStdString(m_model->FileName), QStringLiteral(".kv4o")));
}

void TMainForm::UnitsClick(int system) {
    if (system != m_model->UnitsSystem()) {
        m_model->SetUnits(system);
        SetModified(true);
    }
}

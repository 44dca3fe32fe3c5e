// Construction stages in the main window. A staged problem is edited one stage at a time: the
// model holds the current stage, and every stage lives in its own stage file beside the data file
// (the data file's name with ".st" and the stage number). Opening cuts the data file into stage
// files; saving joins them again, so the data file always holds every stage.
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "AnalysisFiles.h"
#include "EWriteError.h"
#include "LoadStageFile.h"
#include "SafeFileWrite.h"
#include "StagedText.h"
#include "TMainForm.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "UserPrompts.h"

namespace {

constexpr int kMaxStages = 5;

// The stage file of `stage` belonging to the data file `data_file`.
QString StageFileOf(const QString& data_file, int stage) {
    return OutputFile(data_file, QStringLiteral(".st") + QString::number(stage));
}

}  // namespace

QString TMainForm::StageFile(int stage) const {
    return StageFileOf(QString::fromStdString(m_model->FileName), stage);
}

bool TMainForm::WriteStageFile() {
    m_model->StageFileName = StageFile(m_model->CurrentStage).toStdString();
    try {
        m_model->WriteStageData();
    } catch (const EWriteError& error) {
        UserPrompts::Information(this, QString::fromStdString(error.what()));
        return false;
    }
    return true;
}

void TMainForm::ReadStageFile() {
    const QString file = StageFile(m_model->CurrentStage);
    m_model->StageFileName = file.toStdString();
    if (!QFileInfo(file).isFile()) {
        return;  // the stage starts as a copy of the data the model holds
    }
    const std::optional<std::string> message =
        LoadStageFile(*m_model, *m_tables, file.toStdString());
    if (message) {
        UserPrompts::Information(this, QString::fromStdString(*message));
    }
}

void TMainForm::SelectStage(int stage) {
    if (stage == m_model->CurrentStage || stage < 1 || stage > m_model->StageCount) {
        UpdateStageButtons();
        return;
    }
    const bool modified = IsModified();
    // Open table editors would keep showing the stage that is left.
    m_tables->CloseEditors();
    if (!WriteStageFile()) {
        UpdateStageButtons();
        return;
    }
    m_model->CurrentStage = stage;
    ReadStageFile();
    SetModified(modified);
    SetStatusText();
    UpdateStageButtons();
    ReloadOpenDialogs(true);
}

void TMainForm::UpdateStageButtons() {
    const int stages = m_model->StageCount;
    for (int stage = 1; stage <= kMaxStages; ++stage) {
        QAction* button = m_buttons[13 + stage];
        button->setVisible(stages > 1);
        button->setEnabled(stage <= 2 ? stages > 1 : stages > stage - 1);
        button->setChecked(stages > 1 && stage == m_model->CurrentStage);
    }
}

bool TMainForm::SplitStageFiles(const QString& data_file) {
    const std::optional<std::vector<std::string>> lines = ReadTextLines(data_file.toStdString());
    if (!lines) {
        UserPrompts::Information(this, QStringLiteral("The data file ") + data_file +
                                           QStringLiteral(" cannot be read."));
        return false;
    }
    const std::vector<std::string> texts = StageTexts(*lines);
    const int found = static_cast<int>(texts.size());
    const int stages = m_model->StageCount;
    if (found > kMaxStages) {
        UserPrompts::Information(
            this, QStringLiteral("Stage ") + QString::number(kMaxStages + 1) +
                      QStringLiteral(" of ") + data_file +
                      QStringLiteral(" cannot be used: a problem holds at most 5 construction "
                                     "stages."));
        return false;
    }
    if (found < stages) {
        // Nothing is deleted: the engineer's data file and any stage files stay as they are.
        UserPrompts::Information(this, QStringLiteral("Stage ") + QString::number(found + 1) +
                                           QStringLiteral(" cannot be found in ") + data_file +
                                           QStringLiteral(": the file holds ") +
                                           QString::number(found) + QStringLiteral(" of its ") +
                                           QString::number(stages) +
                                           QStringLiteral(" construction stages."));
        return false;
    }
    for (int stage = 1; stage <= kMaxStages; ++stage) {
        QFile::remove(StageFile(stage));
    }
    try {
        for (int stage = 1; stage <= stages; ++stage) {
            SaveFileSafely(StageFile(stage).toStdString(),
                           texts[static_cast<std::size_t>(stage - 1)]);
        }
    } catch (const EWriteError& error) {
        UserPrompts::Information(this, QString::fromStdString(error.what()));
        return false;
    }
    m_model->CurrentStage = 1;
    m_model->StageFileName = StageFile(1).toStdString();
    return true;
}

void TMainForm::JoinStageFiles(const QString& target, const QString& source) {
    std::string text;
    for (int stage = 1; stage <= m_model->StageCount; ++stage) {
        const QString file = StageFileOf(source, stage);
        const std::optional<std::vector<std::string>> lines = ReadTextLines(file.toStdString());
        if (!lines) {
            throw EWriteError("The stage file " + file.toStdString() +
                              " cannot be read; the data file " + target.toStdString() +
                              " has not been written.");
        }
        for (const std::string& line : *lines) {
            text += line + "\r\n";
        }
    }
    SaveFileSafely(target.toStdString(), text);
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath()) {
        m_model->ClearModified();
        return;
    }
    for (int stage = 1; stage <= m_model->StageCount; ++stage) {
        const QString from = StageFileOf(source, stage);
        const QString to = StageFileOf(target, stage);
        QFile::remove(to);
        if (!QFile::rename(from, to)) {
            throw EWriteError("The stage file " + from.toStdString() + " cannot be renamed to " +
                              to.toStdString() + ".");
        }
    }
    m_model->StageFileName = StageFileOf(target, m_model->CurrentStage).toStdString();
    m_model->ClearModified();
}

void TMainForm::ApplyStageCount(int stages) {
    stages = std::clamp(stages, 1, kMaxStages);
    const int old = m_model->StageCount;
    if (old > 1 && stages != old && !WriteStageFile()) {
        // The stage being edited could not be kept; nothing is rebuilt from older files.
        return;
    }
    m_tables->CloseEditors();
    m_model->StageCount = stages;
    if (stages == 1 || old == 1 || stages < old) {
        m_model->CurrentStage = 1;
    }
    SetStatusText();
    UpdateStageButtons();
    if (stages == 1) {
        for (int stage = 1; stage <= kMaxStages; ++stage) {
            QFile::remove(StageFile(stage));
        }
        SetModified(true);
        ReloadOpenDialogs(true);
        return;
    }
    if (stages != old) {
        if (old == 1) {
            // Stage files of the same name left by an earlier staged problem are not this
            // problem's: every new stage starts from the data being edited.
            for (int stage = 1; stage <= kMaxStages; ++stage) {
                QFile::remove(StageFile(stage));
            }
        }
        const int current = m_model->CurrentStage;
        for (int stage = 1; stage <= stages; ++stage) {
            m_model->CurrentStage = stage;
            ReadStageFile();  // a stage without a file keeps the one before it
            m_model->StageCount = stages;
            WriteStageFile();
        }
        m_model->CurrentStage = current;
        ReadStageFile();
        m_model->StageCount = stages;
        SetModified(true);
    }
    for (int stage = stages + 1; stage <= kMaxStages; ++stage) {
        QFile::remove(StageFile(stage));
    }
    SetStatusText();
    UpdateStageButtons();
    ReloadOpenDialogs(true);
}

void TMainForm::ConvertStages() {
    for (int stage = 1; stage <= m_model->StageCount; ++stage) {
        m_model->CurrentStage = stage;
        // The stage files of an older data file hold the older layout.
        m_model->CurrentLayout = false;
        ReadStageFile();
        WriteStageFile();
        SetStatusText();
    }
    m_model->CurrentLayout = true;
    m_model->CurrentStage = 1;
    ReadStageFile();
    SetStatusText();
}

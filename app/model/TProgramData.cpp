// TProgramData: new problems, units conversion of the scalars, and the entry points of data-file
// writing and reading.
#include "TProgramData.h"

#include <algorithm>

#include "DataFileText.h"
#include "EInOutError.h"
#include "ProblemTableAccess.h"
#include "SafeFileWrite.h"
#include "TDataFileReader.h"
#include "TProblemTables.h"
#include "TWordReader.h"

TProgramData::TProgramData(TProblemTables& tables) : m_tables(&tables) {}

void TProgramData::ResetValues() {
    TProblemTables* tables = m_tables;
    std::function<void()> modified_cleared = std::move(OnModifiedCleared);
    std::function<void()> units_changed = std::move(OnUnitsChanged);
    *this = TProgramData(*tables);
    OnModifiedCleared = std::move(modified_cleared);
    OnUnitsChanged = std::move(units_changed);
}

void TProgramData::Create() {
    ResetValues();
    // Emptied first, so that no stored value is converted, then put in English units and given
    // the rows an editor starts from.
    for (TGridTable* table : ProblemTableList(*m_tables)) {
        table->SetRowCount(0);
        table->SetUnits(1);
    }
    PadTablesToMinRows(*m_tables);
    // Through SetUnits, so that the open dialogs reload the new problem's values.
    SetUnits(1);
    ClearModified();
}

void TProgramData::ClearModified() {
    for (TGridTable* table : ProblemTableList(*m_tables)) {
        table->ResetChanged();
    }
    if (OnModifiedCleared) {
        OnModifiedCleared();
    }
}

void TProgramData::SetUnits(int system) {
    system = std::clamp(system, 1, 3);
    const int previous = m_unitsSystem;
    // Length factor a and force factor b between inches/pounds and metres/kilonewtons. Only a
    // change between English and SI converts; "other" units are whatever the engineer chose, so
    // switching to or from them keeps every number.
    double a = 1.0;
    double b = 1.0;
    const bool convert = (previous == 1 && system == 2) || (previous == 2 && system == 1);
    if (convert) {
        if (system == 2) {
            a = 0.0254;
            b = 0.004448222468060651;
        } else {
            a = 39.3701;
            b = 224.8089;
        }
        for (double* length :
             {&IncrementLength, &MaxDeflection, &ClosureTolerance, &FreeHeight, &PressureWidth,
              &CurveWidth, &WaterDepthBackfill, &WaterDepthExcavation,
              &DefaultSurcharge[kSurchargeDistance], &DefaultSurcharge[kStripWidth]}) {
            *length *= a;
        }
        UniformSurcharge *= b / (a * a);
        DefaultSurcharge[kStripLoad] *= b / (a * a);
        DefaultSurcharge[kLineLoad] *= b / a;
        DefaultSurcharge[kPointLoad] *= b;
    }
    m_unitsSystem = system;
    for (TGridTable* table : ProblemTableList(*m_tables)) {
        table->SetUnits(system);
    }
    if (convert) {
        // The magnitude column of the surcharge table holds a force, a force per length or a
        // force per area according to the row's load type, so the table cannot convert it itself.
        TGridTable& surcharges = m_tables->SurchargeTable();
        for (int row = 0; row < surcharges.RowCount(); ++row) {
            double factor = 1.0;
            switch (surcharges.Cells(0, row).AsInteger()) {
                case 1:
                    factor = b;
                    break;
                case 2:
                    factor = b / a;
                    break;
                case 3:
                    factor = b / (a * a);
                    break;
                default:
                    break;
            }
            TData& magnitude = surcharges.Cells(1, row);
            magnitude.SetAsFloat(magnitude.AsFloat() * factor);
        }
    }
    if (OnUnitsChanged) {
        OnUnitsChanged();
    }
}

std::optional<std::string> TProgramData::CreateFromFile(const std::filesystem::path& file_name,
                                                        int kind) {
    std::optional<TWordReader> reader;
    try {
        reader.emplace(file_name);
    } catch (const EInOutError& error) {
        return std::string(error.what());
    }
    ResetValues();
    FileName = file_name.string();
    for (TGridTable* table : ProblemTableList(*m_tables)) {
        table->SetRowCount(0);
        table->SetUnits(1);
    }
    // The open dialogs reload the new problem's values, also when the file ends before its
    // control record.
    SetUnits(1);
    std::optional<std::string> message;
    try {
        Title = reader->ReadLine();
        TDataFileReader(*this, *m_tables, *reader, kind, TDataFileReader::kDataFile).ReadFile();
    } catch (const EInOutError& error) {
        message = error.what();
    }
    PadEmptyTablesToMinRows(*m_tables);
    ClearModified();
    CurrentLayout = true;
    return message;
}

void TProgramData::WriteDataFile() {
    TDataFileText text(*this, *m_tables);
    text.WriteProblem(Title, TDataFileText::kShortTerm);
    const int continuation = LongTermOption ? 9 : 0;
    text.WriteContinuation(continuation);
    if (continuation == 9) {
        text.WriteProblem(Title, TDataFileText::kLongTerm);
        text.WriteContinuation(0);
    }
    SaveFileSafely(FileName, text.Text());
    text.ApplyToModel();
    ContinuationCode = continuation;
    ClearModified();
    CurrentLayout = true;
}

void TProgramData::WriteStageData() {
    TDataFileText text(*this, *m_tables);
    text.WriteProblem(CurrentStage <= 1 ? Title : " Stage No : " + std::to_string(CurrentStage),
                      TDataFileText::kShortTerm);
    text.WriteContinuation(CurrentStage);
    SaveFileSafely(StageFileName, text.Text());
    text.ApplyToModel();
    ClearModified();
    CurrentLayout = true;
}

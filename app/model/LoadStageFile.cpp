// Loading a stage file into the open problem.
#include "LoadStageFile.h"

#include "EInOutError.h"
#include "ProblemTableAccess.h"
#include "TDataFileReader.h"
#include "TProgramData.h"
#include "TWordReader.h"

namespace {

// Both entry points share this. A read error becomes the returned message instead of propagating,
// and the steps after the try run after a partial read too.
std::optional<std::string> LoadStage(TProgramData& model, TProblemTables& tables,
                                     TWordReader& reader) {
    std::optional<std::string> message;
    try {
        model.Title = reader.ReadLine();
        // A stage that has none of these leaves no rows of the stage before it in effect.
        model.ApplyRestraints = false;
        model.ApplyConcentratedLoads = false;
        // Kind 1 reads the current layout; kind 2 reads the 3.0 layout.
        TDataFileReader stage(model, tables, reader, model.CurrentLayout ? 1 : 2,
                              TDataFileReader::kStageFile);
        stage.ReadProblem(false);
        // Only a continuation code 9 after the stage's records is refused. Other trailing words
        // are left unread.
        stage.RefuseLongTermAfterStage();
    } catch (const EInOutError& error) {
        message = error.what();
    }
    // Reached even when reading stopped midway, so tables the stage left empty get their MinRows
    // rows.
    PadEmptyTablesToMinRows(tables);
    model.ClearModified();
    model.CurrentLayout = true;
    return message;
}

}  // namespace

std::optional<std::string> LoadStageFile(TProgramData& model, TProblemTables& tables,
                                         const std::filesystem::path& file_name) {
    std::optional<TWordReader> reader;
    try {
        // Opening fails here, before the model is touched, so an unreadable file changes nothing.
        reader.emplace(file_name);
    } catch (const EInOutError& error) {
        return std::string(error.what());
    }
    return LoadStage(model, tables, *reader);
}

std::optional<std::string> LoadStageText(TProgramData& model, TProblemTables& tables,
                                         std::string_view text) {
    TWordReader reader = TWordReader::FromText(text);
    return LoadStage(model, tables, reader);
}

// One construction-stage file loaded into an open problem, as the main window, `korval convert`
// and `korval plot` load the stages of a staged data file. Promises checked: no crash, a message
// is one of the reader's own forms, and the stage as loaded writes to a stage text that loads
// again without a message and writes to the same text.
#include <string>

#include "DataFileText.h"
#include "EWriteError.h"
#include "LoadStageFile.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "TWordReader.h"
#include "harness_support.h"

namespace {

bool IsReaderMessage(const std::string& message) {
    return message == TWordReader::kIncompleteMessage || message.rfind("Error on Line ", 0) == 0;
}

// The stage as the program writes it: stage 2 of 3, in the current layout.
std::string StageText(TProgramData& model, TProblemTables& tables) {
    TDataFileText text(model, tables);
    try {
        text.WriteProblem(" Stage No : 2", TDataFileText::kShortTerm);
        text.WriteContinuation(2);
    } catch (const EWriteError&) {
        return {};
    }
    return text.Text();
}

void Load(TProgramData& model, TProblemTables& tables, std::string_view text, bool current_layout,
          std::string& message) {
    model.Create();
    model.StageCount = 3;
    model.CurrentStage = 2;
    model.CurrentLayout = current_layout;
    const auto result = LoadStageText(model, tables, text);
    message = result.value_or(std::string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korval::fuzz;
    static TProblemTables tables;
    static TProgramData model(tables);
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the layout: the current one, or 3.0 as when older stage files are
    // converted.
    const bool current_layout = (data[0] & 1) == 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string message;
    Load(model, tables, text, current_layout, message);
    if (!message.empty() && !IsReaderMessage(message)) {
        Broken(("a message that is not the reader's: " + message).c_str(), text);
    }
    const std::string first = StageText(model, tables);
    if (first.empty()) {
        return 0;
    }
    Load(model, tables, first, true, message);
    if (!message.empty()) {
        Broken(("the written stage does not load again: " + message).c_str(), first);
    }
    const std::string second = StageText(model, tables);
    if (second != first) {
        Broken("a round trip changed the stage", first + "\n==== written again as ====\n" + second);
    }
    return 0;
}

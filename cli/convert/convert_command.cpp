// `korval convert`: one data file read in its layout and written in the current layout. A staged
// file is converted stage by stage, as the desktop program converts the stage files of an older
// staged problem, and joined again.
#include "convert/convert_command.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "DataFileText.h"
#include "EWriteError.h"
#include "FileKind.h"
#include "LoadStageFile.h"
#include "SafeFileWrite.h"
#include "StagedText.h"
#include "TProblemTables.h"
#include "TProgramData.h"

namespace {

// Maps the layout kind (1, 2 or 3, from --layout or DetectFileKind) to the name shown in the
// closing message; any value other than 1 or 2 reads as "2.0", the same as kind 3.
const char* LayoutName(int kind) {
    switch (kind) {
        case 1:
            return "2013";
        case 2:
            return "3.0";
        default:
            return "2.0";
    }
}

// A reader message holds a carriage return between its two lines; a terminal shows it as a line
// break only when it is one.
std::string ForConsole(std::string message) {
    for (char& c : message) {
        if (c == '\r') {
            c = '\n';
        }
    }
    return message;
}

// Thrown by ConvertStages and caught in RunConvertCommand, which prints it after the input's name
// and exits with status 1, so OUT is never written.
struct Failure {
    std::string message;
};

// The converted text of a staged problem whose stage 1 has been read into `model`.
std::string ConvertStages(const std::filesystem::path& in, int kind, TProgramData& model,
                          TProblemTables& tables) {
    // Loading a stage may change StageCount, so the count read with stage 1 is kept here and put
    // back before each stage is written.
    const int stage_count = model.StageCount;
    const std::vector<std::string> stages =
        StageTexts(ReadTextLines(in).value_or(std::vector<std::string>()));
    // Fewer stage texts than announced fails; extra ones are ignored, since only the first
    // stage_count are read. For example, StageCount 3 with two texts gives "announces 3
    // construction stages but holds 2."
    if (static_cast<int>(stages.size()) < stage_count) {
        throw Failure{"The file announces " + std::to_string(stage_count) +
                      " construction stages but holds " + std::to_string(stages.size()) + "."};
    }
    std::string text;
    for (int stage = 1; stage <= stage_count; ++stage) {
        // The reader is told the 2013 layout only for kind 1.
        model.CurrentStage = stage;
        model.CurrentLayout = kind == 1;
        if (const auto message =
                LoadStageText(model, tables, stages[static_cast<std::size_t>(stage - 1)])) {
            throw Failure{"Construction stage " + std::to_string(stage) + ": " + *message};
        }
        model.StageCount = stage_count;
        TDataFileText stage_text(model, tables);
        // Stage 1 keeps the problem's title, and later stages get " Stage No : 2", " Stage No : 3"
        // and so on. The texts are appended in stage order, so the output is every stage joined
        // again.
        stage_text.WriteProblem(stage == 1 ? model.Title : " Stage No : " + std::to_string(stage),
                                TDataFileText::kShortTerm);
        stage_text.WriteContinuation(stage);
        text += stage_text.Text();
    }
    return text;
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    std::optional<int> kind;
    // A word starting with '-' is an option, and a lone "-" is rejected as unknown. Any other word
    // is a file. A repeated --layout keeps the last one; "--layout=3.0" leaves "3.0" after its
    // nine-character prefix, giving kind 2.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string layout;
        if (args[i] == "--layout") {
            if (i + 1 == args.size()) {
                err << "korval convert: --layout needs 2013, 3.0 or 2.0\n";
                return 2;
            }
            // The pre-increment consumes the value, so it is not taken for a file.
            layout = args[++i];
        } else if (args[i].rfind("--layout=", 0) == 0) {
            layout = args[i].substr(9);
        } else if (!args[i].empty() && args[i][0] == '-') {
            err << "korval convert: unknown option " << args[i] << " (korval --help)\n";
            return 2;
        } else {
            files.push_back(args[i]);
            continue;
        }
        if (layout == "2013") {
            kind = 1;
        } else if (layout == "3.0") {
            kind = 2;
        } else if (layout == "2.0") {
            kind = 3;
        } else {
            err << "korval convert: unknown layout " << layout << " (2013, 3.0 or 2.0)\n";
            return 2;
        }
    }
    // Exactly two file words are needed: the first is read, the second written.
    if (files.size() != 2) {
        err << "korval convert: give the file to read and the file to write (korval --help)\n";
        return 2;
    }
    const std::filesystem::path in = files[0];
    const std::filesystem::path output = files[1];
    // Without --layout, the layout is detected from the input file itself.
    const int layout = kind ? *kind : DetectFileKind(in);

    TProblemTables tables;
    TProgramData model(tables);
    // A non-empty result is the reader's message; nothing has been written yet.
    if (const auto message = model.CreateFromFile(in, layout)) {
        err << "korval: " << in.string() << ": " << ForConsole(*message) << '\n';
        return 1;
    }
    try {
        // A staged problem is rebuilt in memory and saved in one piece. A single problem goes
        // through the model's own writer instead.
        if (model.StageCount > 1) {
            SaveFileSafely(output, ConvertStages(in, layout, model, tables));
        } else {
            // The writer writes to FileName, so it is pointed at OUT, not the input.
            model.FileName = output.string();
            model.WriteDataFile();
        }
    } catch (const Failure& failure) {
        err << "korval: " << in.string() << ": " << ForConsole(failure.message) << '\n';
        return 1;
    } catch (const EWriteError& error) {
        err << "korval: " << error.what() << '\n';
        return 1;
    }
    // Names the layout that was read; the output is always in the current layout.
    out << "korval: " << in.string() << " (" << LayoutName(layout) << " layout) written to "
        << output.string() << " in the current layout\n";
    return 0;
}

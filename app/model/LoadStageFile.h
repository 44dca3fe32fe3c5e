// Loading one construction stage into the open problem. Each stage of a staged problem lives in
// its own stage file beside the data file; the main window loads the stage being edited with this.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class TProblemTables;
class TProgramData;

// Reads one problem (without its continuation code) from `file_name` into the existing model and
// tables; the stage file's first line becomes the title. The current layout is read when the
// model's CurrentLayout marker is set, the 3.0 layout otherwise (the conversion of older staged
// files). Returns the reader's message when the file is short or malformed — the problem then
// keeps what was read, and tables left without rows get their MinRows — or when the file cannot be
// read at all, in which case nothing is changed.
std::optional<std::string> LoadStageFile(TProgramData& model, TProblemTables& tables,
                                         const std::filesystem::path& file_name);

// The same for the text of one stage already in memory (a stage cut out of a staged data file).
std::optional<std::string> LoadStageText(TProgramData& model, TProblemTables& tables,
                                         std::string_view text);

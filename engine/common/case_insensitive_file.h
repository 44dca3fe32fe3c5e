// File names matched without regard to ASCII case.
//
// The engine's scratch files and the names file are created under one spelling and opened under
// another ("bmwall.001" / "BMWALL.001", "names.dat" / "NAMES.dat"). On a case-sensitive file
// system they must still meet: opening looks for the file whose name equals the wanted name
// ignoring case; creating first removes any file whose name differs only in case.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace korval {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// The existing regular file in `folder` named `name` ignoring case: the exact spelling first, then
// the spelling in lower case (the engine's writers create their scratch files so, and its readers
// ask for them in capitals), then any other spelling found in the folder.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name);

// Removes every file in `folder` whose name equals `name` ignoring case. True if one was removed.
bool RemoveFileIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// The path under which to create `name` in `folder`, after removing files whose names differ
// from it only in case, so that exactly one file answers to the name afterwards.
std::filesystem::path PrepareFileForCreation(const std::filesystem::path& folder, std::string_view name);

}  // namespace korval

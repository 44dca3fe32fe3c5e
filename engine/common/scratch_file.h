// The engine's scratch files ("bmwall.001", "soildata"): made anew in the run folder for every
// problem and written in one piece.
#pragma once

#include <filesystem>
#include <string_view>

namespace korval {

// Removes every file in `folder` that answers to `name` ignoring case, then creates `name` and
// writes `text` into it. Removing first matters for speed: truncating a file whose previous
// contents are still being written out makes the file system wait for that write to reach the
// disk before it lets the new one start. False when the file could not be written.
bool WriteScratchFile(const std::filesystem::path& folder, std::string_view name,
                      std::string_view text);

}  // namespace korval

// The engine's scratch files ("bmwall.001", "soildata"): made anew in the run folder for every
// problem and written in one piece.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korval {

// The scratch files one run has made anew in its folder. Once a name has been written in the
// run, every other spelling of it is gone and only the engine's own can be there again, so a later
// write need not look through the folder (five calls into the system) to find the others.
struct ScratchFilesMade {
    std::vector<std::string> names;
};

// Removes every file in `folder` that answers to `name` ignoring case (only `name` itself when
// `made` lists it), then creates `name`, writes `text` into it and adds it to `made` (may be
// null). Removing first matters for speed: truncating a file whose previous contents are still
// being written out makes the file system wait for that write to reach the disk before it lets
// the new one start. False when the file could not be written.
bool WriteScratchFile(const std::filesystem::path& folder, std::string_view name,
                      std::string_view text, ScratchFilesMade* made = nullptr);

// The text of the scratch file being written or read: one buffer per thread, used in turn by the
// writers and the readers and kept from problem to problem. A buffer of this size allocated and
// freed for every file goes back to the system each time, and its pages, faulted in afresh at
// each use, cost more than the formatting that fills them.
std::string& ScratchText();

// Reads the scratch file at `path` into `text` (empty when it cannot be read).
void ReadScratchFile(const std::filesystem::path& path, std::string& text);

}  // namespace korval

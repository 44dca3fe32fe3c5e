// Writing a file so that the engineer's existing file is never lost: the new contents go to a
// temporary file beside the target, which replaces the target only once it is complete.
#pragma once

#include <filesystem>
#include <string_view>

// Writes `contents` to `target` (bytes as given). A failure raises EWriteError naming the file and
// the reason; the old target, if any, is then unchanged and no temporary file is left behind.
void SaveFileSafely(const std::filesystem::path& target, std::string_view contents);

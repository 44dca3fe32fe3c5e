// Which layout a data file holds, for files whose layout the engineer did not choose (the
// all-files choice of the Open dialog, and `korval convert` without --layout).
#pragma once

#include <filesystem>
#include <string_view>

// 1 the current layout, 2 the 3.0 layout, 3 the 2.0 layout (the `kind` of CreateFromFile). A
// ".kv4d" file holds the current layout; otherwise the integers on the control record (line 2)
// tell: 9 current, 8 version 3.0, 7 version 2.0. Any other count, or a file that cannot be read,
// is taken as the current layout (whose reader then reports what is wrong).
int DetectFileKind(const std::filesystem::path& file_name);

// The same for a file's text already read; `extension` is the file name's extension with its dot.
int DetectFileKind(std::string_view extension, std::string_view text);

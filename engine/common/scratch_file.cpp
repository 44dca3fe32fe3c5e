// Scratch files: removed, created and written in one piece.
#include "common/scratch_file.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "common/case_insensitive_file.h"

namespace korval {

// Writes a scratch file whole, reads it back whole and keeps a per-thread text buffer for it.
// Writing first deletes any earlier file of that name: by its exact path when `made` already lists
// the name, otherwise through RemoveFileIgnoringCase. A name is added to `made` after its first
// successful write. Reading leaves the string empty when the size or the open fails.
bool WriteScratchFile(const std::filesystem::path& folder, std::string_view name,
                      std::string_view text, ScratchFilesMade* made) {
    const std::filesystem::path path = folder / std::filesystem::path(std::string(name));
    const bool made_before =
        made != nullptr &&
        std::find(made->names.begin(), made->names.end(), name) != made->names.end();
    if (made_before) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    } else {
        RemoveFileIgnoringCase(folder, name);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    // A failed write leaves the name out, so the next call removes through RemoveFileIgnoringCase
    // again.
    if (made != nullptr && !made_before && out) {
        made->names.emplace_back(name);
    }
    return static_cast<bool>(out);
}

std::string& ScratchText() {
    // One string per thread, reused by each call so its capacity carries over.
    thread_local std::string text;
    return text;
}

void ReadScratchFile(const std::filesystem::path& path, std::string& text) {
    text.clear();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        return;
    }
    // One read of the stated size; the engine wrote the file whole and nothing else writes it.
    text.resize(static_cast<std::size_t>(size));
    const auto got = in.read(text.data(), static_cast<std::streamsize>(size)).gcount();
    // Cuts the string to the bytes actually read, so a file shorter than its stated size leaves no
    // trailing zero bytes.
    text.resize(static_cast<std::size_t>(got));
}

}  // namespace korval

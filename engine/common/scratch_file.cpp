// Scratch files: removed, created and written in one piece.
#include "common/scratch_file.h"

#include <fstream>
#include <string>

#include "common/case_insensitive_file.h"
#include "common/free_format_reader.h"

namespace korval {

bool WriteScratchFile(const std::filesystem::path& folder, std::string_view name,
                      std::string_view text) {
    RemoveFileIgnoringCase(folder, name);
    std::ofstream out(folder / std::filesystem::path(std::string(name)), std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

std::string& ScratchText() {
    thread_local std::string text;
    return text;
}

void ReadScratchFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    ReadRestOfStream(in, text);
}

}  // namespace korval

// The names file of a run.
#include "driver/names_file.h"

#include <fstream>
#include <string>

#include "common/case_insensitive_file.h"

namespace korval {

std::optional<RunFiles> ReadNamesFile(const std::filesystem::path& folder) {
    const auto path = FindFileIgnoringCase(folder, "NAMES.dat");
    if (!path) {
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::filesystem::path names[4];
    for (auto& name : names) {
        std::string line;
        if (!std::getline(in, line)) {
            return std::nullopt;
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.pop_back();
        }
        if (line.empty()) {
            return std::nullopt;
        }
        name = line;
    }
    RunFiles files{names[0], names[1], names[2], names[3], {}};
    // An optional fifth line asks for the run-summary file (batch callers; the desktop program
    // writes four lines).
    std::string line;
    if (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.pop_back();
        }
        files.summary = line;
    }
    return files;
}

}  // namespace korval

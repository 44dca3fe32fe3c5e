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
    RunFiles files{names[0], names[1], names[2], names[3], {}, {}};
    // Optional fifth and sixth lines ask for the run-summary file and the results file (batch
    // callers; the desktop program writes four lines). A blank fifth line asks for no summary.
    std::string line;
    for (std::filesystem::path* extra : {&files.summary, &files.results}) {
        if (!std::getline(in, line)) {
            break;
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.pop_back();
        }
        *extra = line;
    }
    return files;
}

}  // namespace korval

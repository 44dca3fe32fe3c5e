// Cutting a staged data file into the texts of its stages.
#include "StagedText.h"

#include <fstream>

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    // One trailing CR is dropped, so CR LF and LF files give the same lines. A last line without a
    // line end is kept.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    // Only bad() counts as failure; reaching end of file is the normal finish.
    if (in.bad()) {
        return std::nullopt;
    }
    return lines;
}

std::vector<std::string> StageTexts(const std::vector<std::string>& lines) {
    std::vector<std::string> stages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0 || lines[i].find(" Stage No :") != std::string::npos) {
            stages.emplace_back();
        }
        stages.back() += lines[i] + "\r\n";
    }
    return stages;
}

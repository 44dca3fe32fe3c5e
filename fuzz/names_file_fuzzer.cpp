// The engine's names file: four paths, one a line, an optional fifth naming the run-summary file
// and an optional sixth naming the results file, read from the current run's folder. Promises
// checked: no crash, and what is read back is exactly the first four lines (and the fifth and
// sixth, when there are) with their line ends and trailing blanks removed — or nothing when one of
// the first four is missing or empty.
#include <string>
#include <vector>

#include "driver/names_file.h"
#include "harness_support.h"

namespace {

// The expected names, computed independently of the reader: lines split at LF, a CR before the
// LF, blanks and tabs at its end dropped.
std::vector<std::string> ExpectedNames(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (names.size() < 6 && start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line(text.substr(start, end - start));
        while (!line.empty() &&
               (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.pop_back();
        }
        names.push_back(line);
        start = end + 1;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korval::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto folder = PrivateFolder() / "names";
    std::filesystem::create_directories(folder);
    WriteBytes(folder / "NAMES.dat", text);
    const std::optional<korval::RunFiles> files = korval::ReadNamesFile(folder);
    const std::vector<std::string> expected = ExpectedNames(text);
    bool complete = expected.size() >= 4;
    for (std::size_t i = 0; i < expected.size() && i < 4; ++i) {
        complete = complete && !expected[i].empty();
    }
    if (!complete) {
        if (files) {
            Broken("a names file without four non-empty lines was accepted", text);
        }
        return 0;
    }
    if (!files) {
        Broken("a names file of four non-empty lines was refused", text);
    }
    const korval::RunFiles& f = *files;
    if (f.data.string() != expected[0] || f.report.string() != expected[1] ||
        f.plot.string() != expected[2] || f.notes.string() != expected[3]) {
        Broken("the names read differ from the file's lines", text);
    }
    const std::string summary = expected.size() > 4 ? expected[4] : std::string();
    const std::string results = expected.size() > 5 ? expected[5] : std::string();
    if (f.summary.string() != summary || f.results.string() != results) {
        Broken("the run-summary or results file read differs from the fifth or sixth line", text);
    }
    return 0;
}

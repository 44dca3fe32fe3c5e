// One analysis of a data file through the engine's entry.
#include "core/analysis_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

#include "common/case_insensitive_file.h"

namespace korval::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kHandshake = 13;

fs::path MakePrivateFolder() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("korval-run-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) {
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, ec);
            return candidate;
        }
    }
    return {};
}

// This process's private run folder: made at its first run and kept for the next ones, emptied
// after each. Making and removing a folder for every file cost about a fifth of a batch of small
// analyses on a disk file system. A forked worker makes its own (the folder knows its owner).
struct ProcessFolder {
    fs::path path;
    pid_t owner = 0;
};

ProcessFolder& CurrentProcessFolder() {
    static ProcessFolder folder;
    return folder;
}

void RemoveOwnRunFolder() {
    ProcessFolder& folder = CurrentProcessFolder();
    if (folder.owner == getpid() && !folder.path.empty()) {
        std::error_code ec;
        fs::remove_all(folder.path, ec);
    }
    folder = ProcessFolder{};
}

// The folder for the next run, made when this process has none (or it has gone); empty when
// none can be made.
fs::path ProcessRunFolder() {
    ProcessFolder& folder = CurrentProcessFolder();
    std::error_code ec;
    if (folder.owner == getpid() && !folder.path.empty() && fs::is_directory(folder.path, ec)) {
        return folder.path;
    }
    folder = ProcessFolder{MakePrivateFolder(), getpid()};
    static const bool removed_at_exit = std::atexit(RemoveOwnRunFolder) == 0;
    (void)removed_at_exit;
    return folder.path;
}

// Restores the current folder and empties the private folder when the run is over, so that no
// scratch file of one run can be read by the next.
class PrivateRunFolder {
public:
    explicit PrivateRunFolder(fs::path folder) : folder_(std::move(folder)), previous_(fs::current_path()) {}
    ~PrivateRunFolder() {
        std::error_code ec;
        fs::current_path(previous_, ec);
        // Listed first and removed afterwards: a folder read while it changes may skip entries.
        std::vector<fs::path> left;
        for (fs::directory_iterator entry(folder_, ec), end; !ec && entry != end;
             entry.increment(ec)) {
            left.push_back(entry->path());
        }
        for (const fs::path& path : left) {
            fs::remove_all(path, ec);
        }
    }
    PrivateRunFolder(const PrivateRunFolder&) = delete;
    PrivateRunFolder& operator=(const PrivateRunFolder&) = delete;

private:
    fs::path folder_;
    fs::path previous_;
};

}  // namespace

void ReleaseRunFolder() {
    RemoveOwnRunFolder();
}

RunFiles OutputsFor(const fs::path& data_file, const fs::path& out_dir) {
    RunFiles f;
    f.data = data_file;
    const fs::path base = out_dir.empty() ? data_file : out_dir / data_file.filename();
    f.report = fs::path(base).replace_extension(".kv4o");
    f.plot = fs::path(base).replace_extension(".kv4p");
    f.notes = fs::path(base).replace_extension(".kv4r");
    return f;
}

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string RunAnalysis(EngineLibrary::Entry entry, const RunFiles& given, std::string* summary,
                        std::string* results) {
    std::error_code ec;
    // The engine runs in another current folder: every name it gets, and every check made while
    // that folder is current, uses absolute paths.
    RunFiles files;
    files.data = fs::absolute(given.data, ec);
    files.report = fs::absolute(given.report, ec);
    files.plot = fs::absolute(given.plot, ec);
    files.notes = fs::absolute(given.notes, ec);
    if (fs::is_directory(files.data, ec)) {
        return files.data.string() + " is a folder, not a data file";
    }
    if (!fs::is_regular_file(files.data, ec)) {
        return "data file " + files.data.string() + " not found";
    }
    for (const fs::path& stale : {files.report, files.plot, files.notes}) {
        fs::remove(stale, ec);
    }
    const fs::path folder = ProcessRunFolder();
    if (folder.empty()) {
        return "cannot create a temporary folder for the run";
    }
    PrivateRunFolder guard(folder);
    {
        std::ofstream names(PrepareFileForCreation(folder, "names.dat"));
        for (const fs::path& p : {files.data, files.report, files.plot, files.notes}) {
            names << fs::absolute(p).string() << '\n';
        }
        // The fifth line (blank: none) asks for the run summary, the sixth for every number.
        if (summary != nullptr || results != nullptr) {
            names << (summary != nullptr ? (folder / "run-summary.txt").string() : std::string())
                  << '\n';
        }
        if (results != nullptr) {
            names << (folder / "run-results.txt").string() << '\n';
        }
        if (!names) {
            return "cannot write the names file in " + folder.string();
        }
    }
    fs::current_path(folder, ec);
    if (ec) {
        return "cannot enter the temporary folder " + folder.string();
    }
    // The engine's few console lines (curve counts, soil-data notices) go to standard error, so
    // that standard output holds only korval's own summary (and stays valid JSON).
    std::cout.flush();
    std::fflush(stdout);
    const int saved_stdout = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    const std::int32_t result = entry(kHandshake);
    std::cout.flush();
    std::fflush(stdout);
    if (saved_stdout >= 0) {
        dup2(saved_stdout, STDOUT_FILENO);
        close(saved_stdout);
    }
    RemoveFileIgnoringCase(folder, "Names.dat");
    if (summary != nullptr) {
        *summary = ReadText(folder / "run-summary.txt");
    }
    if (results != nullptr) {
        *results = ReadText(folder / "run-results.txt");
    }
    if (result == 1) {
        return "the engine library refused the handshake: the program files are inconsistent";
    }
    if (!fs::exists(files.report, ec)) {
        return "the engine wrote no report " + files.report.string();
    }
    return {};
}

}  // namespace korval::cli

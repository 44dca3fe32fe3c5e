// `korval check`: every data file read with the engine's reader, its findings listed as
// "FILE:LINE: RECORD: text" (with the problem number when the file holds several problems).
#include "check/check_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "check/data_file_check.h"

namespace korval::cli {
namespace {

namespace fs = std::filesystem;

// The statuses rise with severity, so taking the largest over all files reports the worst one.
constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kUnreadable = 2;

// The folder test comes first. The error_code forms do not throw, and a failed test simply counts
// as false.
int CheckOneFile(const std::string& name, std::ostream& out, std::ostream& err) {
    const fs::path path(name);
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        err << "korval: " << name << " is a folder, not a data file\n";
        return kUnreadable;
    }
    if (!fs::exists(path, ec)) {
        err << "korval: " << name << ": no such file\n";
        return kUnreadable;
    }
    std::ifstream data(path, std::ios::binary);
    if (!data) {
        err << "korval: " << name << " cannot be read: " << std::strerror(errno) << '\n';
        return kUnreadable;
    }
    const DataFileCheck check = CheckDataFile(data);
    for (const Finding& f : check.findings) {
        out << name << ':' << f.line << ": " << f.record;
        if (check.problem_count > 1) {
            out << " (problem " << f.problem << ')';
        }
        out << ": " << f.text << '\n';
    }
    // Findings are printed before the reader's stop message. A file that stopped still gives 2,
    // even with findings.
    if (!check.stop.empty()) {
        err << "korval: " << name << ": " << check.stop << '\n';
        return kUnreadable;
    }
    return check.findings.empty() ? kClean : kFindings;
}

}  // namespace

// Any word starting with '-', even a lone "-", is rejected before a single file is checked.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (!a.empty() && a[0] == '-') {
            err << "korval: unknown option " << a << " (korval --help)\n";
            return kUnreadable;
        }
        files.push_back(a);
    }
    if (files.empty()) {
        err << "korval: no data file given (korval --help)\n";
        return kUnreadable;
    }
    int status = kClean;
    // Every file is checked even after an unreadable one. For example, statuses 1, 0 and 2 give 2.
    for (const std::string& f : files) {
        status = std::max(status, CheckOneFile(f, out, err));
    }
    return status;
}

}  // namespace korval::cli

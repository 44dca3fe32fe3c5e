// Small helpers for tests that write and read files.
#include "support/test_files.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace korval::testing {

// Tries up to 100 random names. create_directory returns false for a name that already exists, so
// a clash moves on to the next attempt, and the constructor throws after the last one.
TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("korval-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode passes line ends through unchanged for byte-exact comparisons.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view contents) {
    std::ofstream out(path, std::ios::binary);
    out << contents;
    // Checked after writing, so a failed open and a failed write both throw.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::filesystem::path SourcePath(std::string_view relative) {
    // KORVAL_SOURCE_DIR must be defined when this file is compiled.
    return std::filesystem::path(KORVAL_SOURCE_DIR) / std::string(relative);
}

}  // namespace korval::testing

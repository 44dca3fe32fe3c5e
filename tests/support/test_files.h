// Small helpers for tests that write and read files: a private temporary folder per test,
// whole-file reading and writing, and the paths of the source tree's fixtures and examples.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korval::testing {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view contents);

// The source tree (for fixtures, golden files and examples).
std::filesystem::path SourcePath(std::string_view relative);

}  // namespace korval::testing

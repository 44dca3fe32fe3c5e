// Loading the engine library KORVAL2013_DLL at run time, as the desktop program does: by file
// name from the folder of the running program, telling a missing file from one that fails to load.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace korval::cli {

class EngineLibrary {
public:
    using Entry = std::int32_t (*)(std::int32_t);

    EngineLibrary() = default;
    ~EngineLibrary();
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;

    // Loads the library file and finds its entry "_IKORVAL". On failure returns false and leaves a
    // message for the user in error().
    bool Load(const std::filesystem::path& library_file);
    void Unload();

    Entry entry() const { return entry_; }
    const std::string& error() const { return error_; }

    // The library's file name on this platform, and where the runner expects it: next to itself.
    static std::string FileName();
    static std::filesystem::path DefaultLocation();

private:
    void* handle_ = nullptr;
    Entry entry_ = nullptr;
    std::string error_;
};

}  // namespace korval::cli

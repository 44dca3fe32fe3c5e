// Loading the engine library at run time.
#include "core/engine_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <system_error>

namespace korval::cli {

EngineLibrary::~EngineLibrary() { Unload(); }

std::string EngineLibrary::FileName() {
#if defined(_WIN32)
    return "KORVAL2013_DLL.dll";
#elif defined(__APPLE__)
    return "KORVAL2013_DLL.dylib";
#else
    return "KORVAL2013_DLL.so";
#endif
}

// The running program's folder comes from the /proc/self/exe link. When that link cannot be read,
// the current folder is used instead.
std::filesystem::path EngineLibrary::DefaultLocation() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path folder = ec ? std::filesystem::current_path() : self.parent_path();
    return folder / FileName();
}

bool EngineLibrary::Load(const std::filesystem::path& library_file) {
    // Any earlier library is dropped first, so a failing Load leaves none loaded.
    Unload();
    std::error_code ec;
    // Checked before dlopen so that a missing file gets its own message, apart from a file that
    // fails to load.
    if (!std::filesystem::exists(library_file, ec)) {
        error_ = "the engine library " + library_file.string() + " could not be located";
        return false;
    }
    // RTLD_NOW resolves every symbol now, so unresolved ones fail here instead of at the first
    // call. RTLD_LOCAL keeps its symbols from later loaded libraries.
    handle_ = dlopen(library_file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        error_ = "the engine library " + library_file.string() + " failed to properly initialize" +
                 (why ? std::string(": ") + why : std::string());
        return false;
    }
    entry_ = reinterpret_cast<Entry>(dlsym(handle_, "_IKORVAL"));
    if (entry_ == nullptr) {
        error_ = "the engine library " + library_file.string() + " has no entry _IKORVAL";
        // Closes the library, so entry() and the handle are both null after this failure.
        Unload();
        return false;
    }
    return true;
}

void EngineLibrary::Unload() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
    // Both are reset, so entry() is null afterwards and a second Unload does nothing.
    handle_ = nullptr;
    entry_ = nullptr;
}

}  // namespace korval::cli

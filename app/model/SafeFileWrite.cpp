// Writing a file through a temporary file and a rename.
#include "SafeFileWrite.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "EWriteError.h"

namespace {

[[noreturn]] void Fail(const std::filesystem::path& target, const std::string& reason) {
    throw EWriteError("Cannot write file \"" + target.string() + "\". " + reason);
}

}  // namespace

void SaveFileSafely(const std::filesystem::path& target, std::string_view contents) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error code, a missing target or a failed query yields false, and writing goes ahead.
    if (fs::is_directory(target, ec)) {
        Fail(target, "It is a folder.");
    }
    // A name of our own beside the target, so that the rename stays on one file system.
    std::random_device random;
    const fs::path folder = target.parent_path();
    fs::path temporary;
    // Up to 100 random names are tried, such as ".wall.kv4d.482913.tmp" for "wall.kv4d". A failed
    // exists check also counts as a free name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = folder / ("." + target.filename().string() + "." +
                                       std::to_string(random() % 1000000) + ".tmp");
        if (!fs::exists(candidate, ec)) {
            temporary = candidate;
            break;
        }
    }
    if (temporary.empty()) {
        Fail(target, "No temporary file name is free beside it.");
    }
    {
        // Cleared so that the errno read below comes from opening. When none is set, a generic
        // reason is given.
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            const int error = errno;
            Fail(target, error != 0 ? std::strerror(error) : "The folder cannot be written.");
        }
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.flush();
        // Write and flush failures are caught together, and the temporary file is removed before
        // throwing so none is left.
        if (!out) {
            const int error = errno;
            out.close();
            fs::remove(temporary, ec);
            Fail(target, error != 0 ? std::strerror(error) : "The file could not be written.");
        }
        // Closing can still fail on the last buffered bytes, so it is checked separately.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            Fail(target, "The file could not be written.");
        }
    }
    // The target is touched only by this rename. On failure the temporary file is removed and the
    // old target stays.
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        Fail(target, ec.message());
    }
}

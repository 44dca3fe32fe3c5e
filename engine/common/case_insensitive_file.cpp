// File names matched without regard to ASCII case.
#include "common/case_insensitive_file.h"

#include <system_error>
#include <vector>

namespace korval {
namespace {

// Only A to Z are lowered; every other byte, including non-ASCII ones, stays as it is, so accented
// capitals never match their lower-case forms.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Different lengths can never match, so lowering and comparing byte by byte is enough.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name) {
    namespace fs = std::filesystem;
    // Passing the error code keeps the filesystem calls from throwing; any failure simply counts
    // as not found.
    std::error_code ec;
    const fs::path exact = folder / fs::path(std::string(name));
    if (fs::is_regular_file(exact, ec)) {
        return exact;
    }
    std::string lower(name);
    for (char& c : lower) {
        c = LowerAscii(c);
    }
    // Skipped when the name is already in lower case, since the exact try has covered that
    // spelling.
    if (lower != name) {
        fs::path candidate = folder / fs::path(lower);
        if (fs::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    // An empty folder means the current directory for listing, while returned paths stay relative
    // to `folder` as given.
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    // The first listing error ends the search quietly; among several case variants, the first in
    // directory order wins.
    for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualIgnoringAsciiCase(it->path().filename().string(), name) &&
            it->is_regular_file(ec)) {
            return folder / it->path().filename();
        }
    }
    return std::nullopt;
}

bool RemoveFileIgnoringCase(const std::filesystem::path& folder, std::string_view name) {
    namespace fs = std::filesystem;
    bool removed = false;
    std::error_code ec;
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    // Matches are gathered first and removed afterwards, so removing does not disturb the
    // directory iteration.
    std::vector<fs::path> matches;
    for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualIgnoringAsciiCase(it->path().filename().string(), name)) {
            matches.push_back(folder / it->path().filename());
        }
    }
    for (const fs::path& p : matches) {
        // Every match is tried even after one removal succeeds; true if any removal did.
        removed = fs::remove(p, ec) || removed;
    }
    return removed;
}

std::filesystem::path PrepareFileForCreation(const std::filesystem::path& folder, std::string_view name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    std::vector<fs::path> others;
    for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string found = it->path().filename().string();
        // The exact spelling is kept and only its case variants go; the returned path is the exact
        // name whether or not that file exists.
        if (found != name && EqualIgnoringAsciiCase(found, name)) {
            others.push_back(folder / it->path().filename());
        }
    }
    for (const fs::path& p : others) {
        fs::remove(p, ec);
    }
    return folder / fs::path(std::string(name));
}

}  // namespace korval

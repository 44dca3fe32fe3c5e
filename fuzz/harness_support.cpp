// Shared helpers of the fuzzing harnesses.
#include "harness_support.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace korval::fuzz {
namespace {

// The folder is created once and removed by this destructor at normal exit. Broken ends the
// process through std::abort, which runs no static destructors, so the folder and the input that
// broke a promise stay on disk.
struct Folder {
    std::filesystem::path path;
    Folder() {
        // mkdtemp rewrites the trailing XXXXXX in place. That is why it gets the writable buffer
        // and why `path` is taken from `pattern` afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korval-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            Broken("cannot create a private temporary folder");
        }
        path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::filesystem::path& PrivateFolder() {
    static const Folder folder;
    return folder.path;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Truncating matters because the same file is reused for every input. A shorter input must not
    // keep the tail of the previous one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One check covers both failures: an open that fails and a write that fails both leave the
    // stream in a failed state.
    if (!out) {
        Broken("cannot write", path.string());
    }
}

// There is no error check. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Broken(std::string_view what, std::string_view detail) {
    // The format uses %.*s because a string_view need not end in a null character.
    std::fprintf(stderr, "\nBROKEN PROMISE: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty()) {
        const std::string_view shown = detail.substr(0, 4000);
        std::fprintf(stderr, "----\n%.*s\n----\n", static_cast<int>(shown.size()), shown.data());
    }
    std::abort();
}

// ASCII case folding: the files are plain ASCII, and the C library's tolower (a locale lookup per
// character) took a twentieth of the engine campaign's time over reports of a hundred kilobytes.
char FoldedCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A match needs a non-letter, or the text's edge, on both sides. In "-inf," and "NaN" this holds,
// so they match. In "info" the 'o' after "inf" is a letter, so it does not. Digits count as
// non-letters, so "1.0inf" matches.
bool HoldsNonFiniteWord(std::string_view text) {
    auto letter = [&](std::size_t i) {
        return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
    };
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        const char a = FoldedCase(text[i]);
        if (a != 'n' && a != 'i') {
            continue;
        }
        const char b = FoldedCase(text[i + 1]);
        const char c = FoldedCase(text[i + 2]);
        const bool nan = a == 'n' && b == 'a' && c == 'n';
        const bool inf = a == 'i' && b == 'n' && c == 'f';
        if ((nan || inf) && (i == 0 || !letter(i - 1)) && !letter(i + 3)) {
            return true;
        }
    }
    return false;
}

}  // namespace korval::fuzz

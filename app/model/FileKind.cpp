// Telling the data-file layouts apart.
#include "FileKind.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Accepts an optional sign followed by at least one digit. An empty word, a lone "+" or "-", and
// "1.5" all fail, so reals on the control record are not counted.
bool IsIntegerWord(std::string_view word) {
    std::size_t i = word.size() > 1 && (word[0] == '+' || word[0] == '-') ? 1 : 0;
    if (i == word.size()) {
        return false;
    }
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') {
            return false;
        }
    }
    return true;
}

// Compares with ".kv4d" letter by letter, folding ASCII capitals only, so ".KV4D" and ".Kv4d" also
// match.
bool IsCurrentExtension(std::string_view extension) {
    if (extension.size() != 5) {
        return false;
    }
    const std::string_view wanted = ".kv4d";
    for (std::size_t i = 0; i < 5; ++i) {
        char c = extension[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != wanted[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

int DetectFileKind(std::string_view extension, std::string_view text) {
    if (IsCurrentExtension(extension)) {
        return 1;
    }
    // Without a line end there is no second line to count on, so the current layout is assumed.
    const std::size_t first_end = text.find('\n');
    if (first_end == std::string_view::npos) {
        return 1;
    }
    // Takes only the second line, up to its LF. CR is skipped as a blank below, so CR LF and LF
    // files count alike.
    std::string_view line = text.substr(first_end + 1);
    line = line.substr(0, line.find('\n'));
    int integers = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start && IsIntegerWord(line.substr(start, i - start))) {
            ++integers;
        }
    }
    // For example, "1 0 3 0 2 2 0 1" gives 8 integers and kind 2. A count of 9, or any count other
    // than 8 or 7, gives 1.
    switch (integers) {
        case 8:
            return 2;
        case 7:
            return 3;
        default:
            return 1;
    }
}

int DetectFileKind(const std::filesystem::path& file_name) {
    const std::string extension = file_name.extension().string();
    if (IsCurrentExtension(extension)) {
        return 1;
    }
    std::ifstream in(file_name, std::ios::binary);
    std::ostringstream text;
    // The first two lines are enough; a damaged file may be large.
    std::string line;
    // An unopenable file reads no lines, so the text is empty, has no LF, and is taken as kind 1.
    for (int k = 0; k < 2 && std::getline(in, line); ++k) {
        text << line << '\n';
    }
    return DetectFileKind(extension, text.str());
}

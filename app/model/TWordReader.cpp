// TWordReader: lines, words and the three reading errors.
#include "TWordReader.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "EInOutError.h"
#include "NumberText.h"

// The file is read whole in binary mode, so a CR before each LF is kept here and stripped by
// SetText. errno is copied before the message is built, because building the message can change
// errno; when it is 0 a fixed sentence stands in for the system text.
TWordReader::TWordReader(const std::filesystem::path& file_name) {
    std::ifstream in(file_name, std::ios::binary);
    if (!in) {
        const int error = errno;
        throw EInOutError("Cannot open file \"" + file_name.string() + "\". " +
                          (error != 0 ? std::strerror(error) : "The file cannot be read."));
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    // Only bad() is tested after copying the buffer, so a file that opens but fails partway raises
    // "Cannot read" instead of yielding a truncated text.
    if (in.bad()) {
        throw EInOutError("Cannot read file \"" + file_name.string() + "\".");
    }
    SetText(contents.str());
}

TWordReader TWordReader::FromText(std::string_view text) {
    TWordReader reader;
    reader.SetText(text);
    return reader;
}

void TWordReader::SetText(std::string_view text) {
    m_lines.clear();
    std::size_t start = 0;
    // Empty text gives no lines, and a final LF adds no empty last line because the loop ends once
    // `start` reaches the size. For example "a b\r\n\r\nc" becomes three lines, and the middle one
    // holds no words.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view content = text.substr(start, end - start);
        if (!content.empty() && content.back() == '\r') {
            content.remove_suffix(1);
        }
        Line line;
        line.text = std::string(content);
        std::size_t i = 0;
        // Only blank and tab separate words, so a comma or another whitespace character stays part
        // of its word.
        while (i < content.size()) {
            while (i < content.size() && (content[i] == ' ' || content[i] == '\t')) {
                ++i;
            }
            const std::size_t word_start = i;
            while (i < content.size() && content[i] != ' ' && content[i] != '\t') {
                ++i;
            }
            if (i > word_start) {
                line.words.emplace_back(content.substr(word_start, i - word_start));
            }
        }
        m_lines.push_back(std::move(line));
        start = next;
    }
    m_line = 0;
    m_word = 0;
}

std::string TWordReader::ReadLine() {
    if (m_line >= static_cast<int>(m_lines.size())) {
        throw EInOutError(kIncompleteMessage);
    }
    // This returns the whole line at the current position, whatever words of it NextWord has
    // already taken.
    std::string text = m_lines[static_cast<std::size_t>(m_line)].text;
    ++m_line;
    m_word = 0;
    return text;
}

std::string TWordReader::NextWord() {
    const int count = static_cast<int>(m_lines.size());
    // Lines with no words left are skipped here, so blank lines and line ends never count as
    // words.
    while (m_line < count &&
           m_word >= static_cast<int>(m_lines[static_cast<std::size_t>(m_line)].words.size())) {
        ++m_line;
        m_word = 0;
    }
    if (m_line >= count) {
        throw EInOutError(kIncompleteMessage);
    }
    // The post-increment leaves m_word just past the word returned, which is why the error paths
    // use m_word - 1.
    return m_lines[static_cast<std::size_t>(m_line)].words[static_cast<std::size_t>(m_word++)];
}

void TWordReader::RaiseAtLastWord(const std::string& what) const {
    RaiseAt(m_line, m_word - 1, what);
}

void TWordReader::RaiseAt(int line, int word, const std::string& what) const {
    throw EInOutError("Error on Line " + std::to_string(line + 1) + " Item " +
                      std::to_string(word + 1) + "\r" + what);
}

double TWordReader::ReadFloat() {
    const std::string word = NextWord();
    const std::optional<double> value = ParseFileNumber(word);
    if (!value) {
        RaiseAt(m_line, m_word - 1, "A floating point number was expected but not found.");
    }
    return *value;
}

int TWordReader::ReadInteger() {
    const std::string word = NextWord();
    const std::optional<double> value = ParseFileNumber(word);
    // The range is checked before the cast, so the conversion never overflows. A word reading 12.0
    // is accepted as 12, while 3.5 is refused.
    if (!value || *value != std::trunc(*value) || *value < -2147483648.0 || *value > 2147483647.0) {
        RaiseAt(m_line, m_word - 1, "An integer was expected but not found.");
    }
    return static_cast<int>(*value);
}

bool TWordReader::AtEnd() const {
    // The reader's position does not move; words already taken on the current line are not
    // counted.
    for (std::size_t k = static_cast<std::size_t>(m_line); k < m_lines.size(); ++k) {
        const std::size_t taken = k == static_cast<std::size_t>(m_line) ? m_word : 0;
        if (m_lines[k].words.size() > taken) {
            return false;
        }
    }
    return true;
}

// TWordReader: reads a data file or stage file word by word. The whole file is held as lines; a
// word is a run of characters other than blank and tab. Errors name the 1-based line and item of
// the offending word, in the exact words the engineer sees in the information box.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TWordReader {
  public:
    // Reads every line of `file_name` (CR LF or bare LF line ends). A file that cannot be opened
    // or read raises EInOutError.
    explicit TWordReader(const std::filesystem::path& file_name);

    // The same reader over text already in memory.
    static TWordReader FromText(std::string_view text);

    // The current line's text as read; the reader moves to the start of the next line. Raises
    // "This file either invalid or incomplete." when no line is left.
    std::string ReadLine();

    // The next word. When the current line has no word left, the reader moves on to the next line
    // that holds one (blank lines inside the records are passed over); when no such line is left
    // it raises "This file either invalid or incomplete.".
    std::string NextWord();

    // The next word as a real, full stop as decimal separator.
    double ReadFloat();

    // The next word as an integer: a number without fraction in the 32-bit signed range.
    int ReadInteger();

    // Raises an error at the word read last, in the form of the reader's own messages: "Error on
    // Line " + line + " Item " + item, a carriage return and `what`. For values that are numbers
    // but cannot be used where they stand (a count or code out of range).
    [[noreturn]] void RaiseAtLastWord(const std::string& what) const;

    // True when no word is left anywhere in the file.
    bool AtEnd() const;

    // 0-based position of the reader: the current line and the next word on it.
    int LineNumber() const { return m_line; }
    int WordNumber() const { return m_word; }

    static constexpr const char* kIncompleteMessage = "This file either invalid or incomplete.";

  private:
    TWordReader() = default;
    void SetText(std::string_view text);
    [[noreturn]] void RaiseAt(int line, int word, const std::string& what) const;

    struct Line {
        std::string text;
        std::vector<std::string> words;
    };
    std::vector<Line> m_lines;
    int m_line = 0;
    int m_word = 0;
};

// Free-format record reader for the data file and the engine's scratch files.
//
// A record starts on a new line. Its items are separated by blanks, tabs or commas; when a line
// holds fewer items than the record needs, the record continues on the following lines (blank
// lines are passed over), and whatever follows the record's last item on its line is ignored.
// Reals accept decimal and exponent forms with E or D as the exponent letter. A text record (a
// title) is one raw line.
//
// Bad input is reported as an AnalysisStop whose report text names the record and the line:
// the end of the file inside a record, or text where a number belongs.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace korval {

// Where one record's items were found: the lines of its first and of its last item (0 while it
// has none). A record whose last item lies below its first ran onto the following lines.
struct RecordSpan {
    std::string record;
    int first_line = 0;
    int last_line = 0;
};

class FreeFormatReader {
public:
    // `file_label` names the file in messages ("DATA FILE", "PRESSURE FILE BMWALL.001"). The
    // whole stream is read at once (data and scratch files are small): items are then views into
    // the text, and reading one costs no allocation.
    explicit FreeFormatReader(std::istream& in, std::string file_label = "DATA FILE");
    // Reads `text`, which the caller keeps, unchanged, for as long as the reader lives (a scratch
    // file's text in the buffer that is kept from problem to problem).
    FreeFormatReader(std::string_view text, std::string file_label)
        : text_(text), file_label_(std::move(file_label)) {}
    // The items are views into the text.
    FreeFormatReader(const FreeFormatReader&) = delete;
    FreeFormatReader& operator=(const FreeFormatReader&) = delete;

    // Starts a new record named `record` (for messages, e.g. "R5"): the rest of the current line
    // is dropped and the next item is taken from the following line.
    void BeginRecord(std::string_view record);

    int ReadInteger();
    double ReadReal();

    // The next whole line as text (carriage return removed), as a record of its own.
    std::string ReadTextLine(std::string_view record);

    // True when no further item is left in the file.
    bool AtEnd();

    int line_number() const { return line_number_; }
    // The record being read, as named by BeginRecord.
    const std::string& record() const { return record_; }

    // From now on, every record begun is appended to `log` with the lines its items came from
    // (null: no log). For checks of a data file's layout; the reading itself is unchanged.
    void set_record_log(std::vector<RecordSpan>* log) { record_log_ = log; }

private:
    // Leaves the next item's text in `item`; throws at the end of the file.
    std::string_view NextItem();
    bool FetchLine();
    [[noreturn]] void ThrowEndOfFile() const;
    [[noreturn]] void ThrowBadNumber(std::string_view item, bool integer) const;

    std::string owned_text_;  // the stream's text, when read from a stream
    std::string_view text_;
    std::size_t next_ = 0;  // where the next line starts in text_
    std::string file_label_;
    std::string_view line_;
    std::size_t pos_ = 0;
    bool have_line_ = false;
    int line_number_ = 0;
    int record_line_ = 0;
    std::string record_ = "?";
    std::vector<RecordSpan>* record_log_ = nullptr;
};

// Replaces `text` with everything `in` holds from its current position on: in one piece when
// the stream can tell its size (a file), piece by piece otherwise.
void ReadRestOfStream(std::istream& in, std::string& text);

// Parses a real in the data file's forms ("1.5", "-2", ".5", "1.E3", "2.5D-4"). False if the
// whole of `text` is not such a number or the value is not finite.
bool ParseFreeFormatReal(std::string_view text, double& value);
bool ParseFreeFormatInteger(std::string_view text, int& value);

}  // namespace korval

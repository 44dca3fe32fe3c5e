// Free-format record reader: items, continuation lines, and the messages for bad input.
#include "common/free_format_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/analysis_stop.h"

namespace korval {
namespace {

constexpr std::array<bool, 256> kSeparators = [] {
    std::array<bool, 256> table{};
    for (const char c : {' ', '\t', ',', '\r', '\f', '\v'}) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

bool IsSeparator(char c) { return kSeparators[static_cast<unsigned char>(c)]; }

// True when none of the eight characters at `p` is a separator, tested all at once: every
// separator lies below '-' (0x2D) in the character set, and (x − 0x2D in every byte) & ~x keeps
// the top bit of a byte exactly when some byte is below 0x2D. A '+' (0x2B) also answers, which
// only sends that piece to the character-by-character scan.
bool NoSeparatorInEight(const char* p) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    std::uint64_t x = 0;
    std::memcpy(&x, p, sizeof x);
    return ((x - kOnes * 0x2D) & ~x & (kOnes * 0x80)) == 0;
}

}  // namespace

bool ParseFreeFormatReal(std::string_view text, double& value) {
    if (text.empty() || text.size() > 64) {
        return false;
    }
    // The common case first, a number in decimal or E form that from_chars reads whole: scratch
    // files hold tens of thousands of them. Anything else (a D exponent, a magnitude beyond the
    // doubles, text) takes the careful path below.
    {
        const char* first = text.data();
        const char* const last = first + text.size();
        const bool negative = *first == '-';
        if (*first == '+' || *first == '-') {
            ++first;
        }
        if (first < last && ((*first >= '0' && *first <= '9') || *first == '.')) {
            double v = 0.0;
            const auto [end, error] = std::from_chars(first, last, v, std::chars_format::general);
            if (error == std::errc() && end == last && std::isfinite(v)) {
                value = negative ? -v : v;
                return true;
            }
        }
    }
    // A copy on the stack whose exponent letter can be rewritten for from_chars.
    char copy[64];
    std::memcpy(copy, text.data(), text.size());
    const std::string_view s(copy, text.size());
    std::size_t i = 0;
    const bool negative = s[i] == '-';
    if (s[i] == '+' || s[i] == '-') {
        ++i;
    }
    const std::size_t number_start = i;
    // Decimal order of the leading significant digit of the mantissa (1 for 1.5, 0 for 0.5, −1
    // for 0.05), to tell an underflow from an overflow below.
    int order = 0;
    bool significant = false;
    std::size_t mantissa_digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        significant = significant || s[i] != '0';
        order += significant ? 1 : 0;
        ++i;
        ++mantissa_digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            if (!significant && s[i] == '0') {
                --order;
            }
            significant = significant || s[i] != '0';
            ++i;
            ++mantissa_digits;
        }
    }
    if (mantissa_digits == 0) {
        return false;
    }
    long exponent = 0;
    if (i < s.size()) {
        char& e = copy[i];
        if (e != 'E' && e != 'e' && e != 'D' && e != 'd') {
            return false;
        }
        e = 'E';
        ++i;
        const bool exponent_negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t exponent_digits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            exponent = std::min(exponent * 10 + (s[i] - '0'), 1000000L);
            ++i;
            ++exponent_digits;
        }
        if (exponent_digits == 0 || i != s.size()) {
            return false;
        }
        if (exponent_negative) {
            exponent = -exponent;
        }
    }
    // from_chars reads the point as the decimal separator whatever the process locale: the
    // desktop program's windowing toolkit switches the C library to the user's locale, where
    // strtod would stop at the point of "1.5" in a German or French session.
    double v = 0.0;
    const char* first = s.data() + number_start;
    const char* last = s.data() + s.size();
    const auto [end, error] = std::from_chars(first, last, v, std::chars_format::general);
    if (end != last) {
        return false;
    }
    if (error == std::errc::result_out_of_range) {
        if (!significant || order + exponent > 0) {
            return false;  // beyond the largest double
        }
        v = 0.0;  // below the smallest double: zero
    } else if (error != std::errc() || !std::isfinite(v)) {
        return false;
    }
    value = negative ? -v : v;
    return true;
}

bool ParseFreeFormatInteger(std::string_view text, int& value) {
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        i = 1;
    }
    if (i == text.size() || text.size() > 12) {
        return false;
    }
    long long v = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) {
            return false;
        }
        v = v * 10 + (text[k] - '0');
    }
    if (text[0] == '-') {
        v = -v;
    }
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

void ReadRestOfStream(std::istream& in, std::string& text) {
    text.clear();
    // A file states its size: read it in one piece, without a growing buffer's copies.
    std::streambuf& source = *in.rdbuf();
    const std::streamoff start = source.pubseekoff(0, std::ios::cur, std::ios::in);
    const std::streamoff end = source.pubseekoff(0, std::ios::end, std::ios::in);
    if (start >= 0 && end >= start && source.pubseekpos(start, std::ios::in) == start) {
        text.resize(static_cast<std::size_t>(end - start));
        const auto got = in.read(text.data(), static_cast<std::streamsize>(text.size())).gcount();
        text.resize(static_cast<std::size_t>(got));
        if (got < end - start) {
            return;  // shorter than stated: what there is
        }
        in.clear();
    }
    char chunk[1 << 12];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
}

FreeFormatReader::FreeFormatReader(std::istream& in, std::string file_label)
    : file_label_(std::move(file_label)) {
    ReadRestOfStream(in, owned_text_);
    text_ = owned_text_;
}

bool FreeFormatReader::FetchLine() {
    if (next_ >= text_.size()) {
        have_line_ = false;
        return false;
    }
    const char* start = text_.data() + next_;
    const std::size_t rest = text_.size() - next_;
    const void* end = std::memchr(start, '\n', rest);
    const std::size_t length =
        end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - start) : rest;
    line_ = std::string_view(start, length);
    next_ += end != nullptr ? length + 1 : length;
    ++line_number_;
    if (!line_.empty() && line_.back() == '\r') {
        line_.remove_suffix(1);
    }
    pos_ = 0;
    have_line_ = true;
    return true;
}

void FreeFormatReader::BeginRecord(std::string_view record) {
    record_.assign(record);
    have_line_ = false;  // a record starts on a new line
    record_line_ = line_number_ + 1;
    if (record_log_ != nullptr) {
        record_log_->push_back(RecordSpan{record_, 0, 0});
    }
}

std::string_view FreeFormatReader::NextItem() {
    // The scans work on local copies: stepping the member itself would store it at every
    // character, since the compiler cannot tell the line's characters from the reader's members.
    std::size_t pos = pos_;
    for (;;) {
        if (!have_line_) {
            if (!FetchLine()) {
                ThrowEndOfFile();
            }
            pos = pos_;
        }
        const char* const text = line_.data();
        const std::size_t size = line_.size();
        while (pos < size && IsSeparator(text[pos])) {
            ++pos;
        }
        if (pos < size) {
            break;
        }
        have_line_ = false;  // the record continues on the next line
    }
    const char* const text = line_.data();
    const std::size_t size = line_.size();
    const std::size_t start = pos;
    while (pos + 8 <= size && NoSeparatorInEight(text + pos)) {
        pos += 8;
    }
    while (pos < size && !IsSeparator(text[pos])) {
        ++pos;
    }
    pos_ = pos;
    if (record_log_ != nullptr && !record_log_->empty()) {
        RecordSpan& span = record_log_->back();
        if (span.first_line == 0) {
            span.first_line = line_number_;
        }
        span.last_line = line_number_;
    }
    return line_.substr(start, pos_ - start);
}

int FreeFormatReader::ReadInteger() {
    const std::string_view item = NextItem();
    int value = 0;
    if (!ParseFreeFormatInteger(item, value)) {
        ThrowBadNumber(item, true);
    }
    return value;
}

double FreeFormatReader::ReadReal() {
    const std::string_view item = NextItem();
    double value = 0.0;
    if (!ParseFreeFormatReal(item, value)) {
        ThrowBadNumber(item, false);
    }
    return value;
}

std::string FreeFormatReader::ReadTextLine(std::string_view record) {
    BeginRecord(record);
    if (!FetchLine()) {
        ThrowEndOfFile();
    }
    have_line_ = false;
    if (record_log_ != nullptr) {
        record_log_->back() = RecordSpan{record_, line_number_, line_number_};
    }
    return std::string(line_);
}

bool FreeFormatReader::AtEnd() {
    for (;;) {
        if (!have_line_ && !FetchLine()) {
            return true;
        }
        while (pos_ < line_.size() && IsSeparator(line_[pos_])) {
            ++pos_;
        }
        if (pos_ < line_.size()) {
            return false;
        }
        have_line_ = false;
    }
}

void FreeFormatReader::ThrowEndOfFile() const {
    throw AnalysisStop::ErrorStop("ERROR STOP -- UNEXPECTED END OF " + file_label_ + " IN RECORD " +
                                  record_ + " (LINE " + std::to_string(record_line_) + ")");
}

void FreeFormatReader::ThrowBadNumber(std::string_view item, bool integer) const {
    std::string shown(item.substr(0, 40));
    throw AnalysisStop::ErrorStop(std::string("ERROR STOP -- ") +
                                  (integer ? "AN INTEGER" : "A NUMBER") + " WAS EXPECTED IN RECORD " +
                                  record_ + " (LINE " + std::to_string(line_number_) + " OF THE " +
                                  file_label_ + "), FOUND '" + shown + "'");
}

}  // namespace korval

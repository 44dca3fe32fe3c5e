// Fixed-format record layouts for every text file the engine writes (report, plot data, run notes,
// scratch files).
//
// A layout is a parenthesised list of edit descriptors, as in the data-processing tradition the
// report format comes from:
//   nX        n blanks                      'text'  text as written ('' for an apostrophe)
//   Iw        integer, right-aligned         "text"  likewise ("" for a double quote)
//   Fw.d      fixed point, d decimals        Aw      w characters of text (A: the text's own width)
//   Ew.d      0.ddddE+xx exponent form       /       end the line and start a new one
//   n(...)    a group repeated n times; a count before a descriptor repeats it (6E12.3)
// Every record ends with a line end. A value too wide for its field is written as w asterisks;
// NaN and infinity are never written, they appear as asterisks too. Decimal digits are rounded
// half away from zero on the exact binary value.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

namespace korval {

// One value for a data edit descriptor (I, F, E or A). Integers may be written with F or E.
class FieldValue {
public:
    enum class Kind { kInteger, kReal, kText };

    FieldValue(int v) : kind_(Kind::kInteger), integer_(v) {}
    FieldValue(long v) : kind_(Kind::kInteger), integer_(v) {}
    FieldValue(long long v) : kind_(Kind::kInteger), integer_(v) {}
    FieldValue(double v) : kind_(Kind::kReal), real_(v) {}
    FieldValue(const char* v) : kind_(Kind::kText), text_(v) {}
    FieldValue(std::string_view v) : kind_(Kind::kText), text_(v) {}
    FieldValue(const std::string& v) : kind_(Kind::kText), text_(v) {}

    Kind kind() const { return kind_; }
    long long integer() const { return integer_; }
    double real() const { return kind_ == Kind::kInteger ? static_cast<double>(integer_) : real_; }
    std::string_view text() const { return text_; }

private:
    Kind kind_;
    long long integer_ = 0;
    double real_ = 0.0;
    std::string_view text_;
};

// Single fields, for callers that assemble a line piece by piece.
std::string FormatInteger(long long value, int width);
std::string FormatFixed(double value, int width, int decimals);
std::string FormatExponent(double value, int width, int digits);
std::string FormatText(std::string_view text, int width);

// The whole output of one layout, every line terminated by '\n'. A layout with fewer data
// descriptors than values is a programming error (asserted); when the values run out first,
// output stops before the next data descriptor, as the record tradition does. A layout is parsed
// once and kept (per thread) for later records.
std::string FormatRecord(std::string_view layout, std::initializer_list<FieldValue> values = {});
void AppendRecord(std::string& out, std::string_view layout,
                  std::initializer_list<FieldValue> values = {});
void WriteRecord(std::ostream& out, std::string_view layout,
                 std::initializer_list<FieldValue> values = {});

// Writes `text` as out.write() would, but straight into the stream's buffer when the stream is in
// a good state and tied to no other: the checks write() makes on every call (its sentry) cost
// more than copying a line of a report. A short write marks the stream bad, as write() does.
void WriteText(std::ostream& out, std::string_view text);

// `digits` significant digits in exponent form, exactly as std::to_chars writes them (the exact
// value correctly rounded, a tie to the even digit; at least two exponent digits) but with an
// upper-case E: "1.50000000E+00". For the free-form numbers of the plot-data and scratch files.
void AppendScientific(std::string& out, double value, int digits);

// The same for 1 to 18 digits, written at `at` (room for kScientificChars characters); returns
// the end. For callers that lay out a whole line before appending it.
constexpr std::size_t kScientificChars = 32;
char* WriteScientific(char* at, double value, int digits);

// A number in full precision for the engine's scratch files: 17 significant digits, exponent
// form, so that a value read back is the value written.
std::string FormatFullPrecision(double value);
void AppendFullPrecision(std::string& out, double value);
char* WriteFullPrecision(char* at, double value);  // room for kScientificChars characters

}  // namespace korval

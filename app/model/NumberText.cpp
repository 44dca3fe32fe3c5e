// Number text of the data file: formatting of reals and reading of numeric words.
#include "NumberText.h"

#include "NumberFormat.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

std::string FormatFileNumber(long double value) {
    assert(std::isfinite(value));
    // The engine and this reader hold a data-file number as a double. Below the smallest normal
    // double its precision falls short of eight significant digits (about five at 1E-319), so the
    // long double's digits would read back as a different number and a saved file would not save
    // again to the same text: there the file holds the double that will be read.
    const long double magnitude = std::fabs(value);
    if (magnitude > 0.0L && magnitude < std::numeric_limits<double>::min()) {
        value = static_cast<double>(value);
    }
    // The general format at 8 significant digits is exactly the data file's rule (fixed for decimal
    // exponents −4..7, else mantissa, "E" and a bare exponent); only the separator is pinned here.
    return FormatGeneral(value, 8, u'.').toStdString();
}

namespace {

// Whether a number text whose conversion went out of range is tiny rather than huge: the decimal
// order of magnitude of its mantissa plus its exponent is negative.
bool BelowOne(std::string_view number, bool negative_exponent) {
    long long order = 0;
    std::size_t i = 0;
    while (i < number.size() && number[i] == '0') {
        ++i;
    }
    bool seen_digit = false;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
        ++order;
        seen_digit = true;
    }
    if (i < number.size() && number[i] == '.') {
        ++i;
        if (!seen_digit) {
            while (i < number.size() && number[i] == '0') {
                --order;
                ++i;
            }
        }
    }
    const std::size_t e = number.find('e');
    long long exponent = 0;
    if (e != std::string_view::npos) {
        for (std::size_t k = e + 1; k < number.size(); ++k) {
            if (number[k] >= '0' && number[k] <= '9') {
                exponent = std::min(exponent * 10 + (number[k] - '0'), 1000000LL);
            }
        }
    }
    return order + (negative_exponent ? -exponent : exponent) < 0;
}

}  // namespace

std::optional<double> ParseFileNumber(std::string_view word) {
    // Checked by hand first, so that only the plain decimal and exponent forms pass (no "inf",
    // "nan", hexadecimal or locale-dependent forms), then converted by from_chars, which ignores
    // the locale.
    if (word.empty() || word.size() > 400) {
        return std::nullopt;
    }
    std::string s(word);
    std::size_t i = 0;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        ++i;
    }
    const std::size_t mantissa_start = i;
    std::size_t mantissa_digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++mantissa_digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++mantissa_digits;
        }
    }
    if (mantissa_digits == 0) {
        return std::nullopt;
    }
    bool negative_exponent = false;
    if (i < s.size()) {
        if (s[i] != 'E' && s[i] != 'e' && s[i] != 'D' && s[i] != 'd') {
            return std::nullopt;
        }
        s[i] = 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negative_exponent = s[i] == '-';
            ++i;
        }
        std::size_t exponent_digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++exponent_digits;
        }
        if (exponent_digits == 0 || i != s.size()) {
            return std::nullopt;
        }
    }
    double magnitude = 0.0;
    const char* begin = s.data() + mantissa_start;
    const char* end = s.data() + s.size();
    const auto result = std::from_chars(begin, end, magnitude, std::chars_format::general);
    if (result.ptr != end) {
        return std::nullopt;
    }
    if (result.ec == std::errc::result_out_of_range) {
        // Too large is not a number the file can mean; too small is zero.
        if (!BelowOne(std::string_view(s).substr(mantissa_start), negative_exponent)) {
            return std::nullopt;
        }
        magnitude = 0.0;
    } else if (result.ec != std::errc() || !std::isfinite(magnitude)) {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

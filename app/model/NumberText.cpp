// Number text of the data file: formatting of reals and reading of numeric words.
#include "NumberText.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

std::string FormatFileNumber(long double value) {
    assert(std::isfinite(value));
    // Eight significant digits, correctly rounded, in the form d.ddddddde±x; the decimal exponent
    // after rounding decides between fixed and exponent notation.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 7);
    assert(result.ec == std::errc());
    const std::string text(buffer, result.ptr);

    const bool negative = text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    std::string digits;
    std::size_t i = first;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') {
            digits += text[i];
        }
    }
    const int exponent = std::atoi(text.c_str() + i + 1);

    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    if (digits == "0") {
        return "0";
    }

    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent >= -4 && exponent <= 7) {
        if (exponent >= 0) {
            for (int k = 0; k <= exponent; ++k) {
                out += k < count ? digits[static_cast<std::size_t>(k)] : '0';
            }
            if (count > exponent + 1) {
                out += '.';
                out += digits.substr(static_cast<std::size_t>(exponent + 1));
            }
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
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

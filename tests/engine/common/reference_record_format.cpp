// The record writer's number conversions as they were first written: every number printed to 40
// digits (800 when the 40 leave a tie undecided) and rounded half away from zero as text. Slow but
// plainly right; kept as the reference against which the fast conversions are compared.
#include "reference_record_format.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace korval::reference {
namespace {

// |value| = 0.digits × 10^exponent, digits without a leading zero (empty for zero).
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Significant digits of a positive finite magnitude as printed with `precision` digits. With 800
// digits the expansion is exact: every double has at most 767 significant decimal digits.
Decimal PrintedDigits(double magnitude, int precision) {
    // to_chars writes the point whatever the process locale (the desktop program's windowing
    // toolkit switches the C library to the user's, where printf would write a comma).
    static thread_local std::vector<char> buffer(1024);
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, magnitude,
                                       std::chars_format::scientific, precision - 1);
    assert(printed.ec == std::errc());
    *printed.ptr = '\0';
    Decimal d;
    const char* p = buffer.data();
    d.digits.push_back(*p++);
    if (*p == '.') {
        ++p;
    }
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        d.digits.push_back(*p++);
    }
    assert(*p == 'e');
    d.exponent = std::atoi(p + 1) + 1;
    return d;
}

constexpr int kQuickPrecision = 40;
constexpr int kExactPrecision = 800;

// Rounds |value| half away from zero to `keep` leading digits, where keep is `digits` for the
// exponent form and exponent + `digits` for the fixed form. The quick 40-digit print decides
// unless the digits after the rounding position are all zeros, where the print itself may have
// carried into the position (…4999… printed as …5000…); then the exact expansion decides.
Decimal RoundHalfAway(double magnitude, int digits, bool fixed) {
    Decimal d;
    int keep = 0;
    for (int precision = kQuickPrecision;; precision = kExactPrecision) {
        d = PrintedDigits(magnitude, precision);
        keep = fixed ? d.exponent + digits : digits;
        if (precision == kExactPrecision) {
            break;
        }
        if (keep + 1 >= precision) {
            continue;
        }
        bool tail_zero = true;
        for (std::size_t i = static_cast<std::size_t>(std::max(keep + 1, 1)); i < d.digits.size();
             ++i) {
            if (d.digits[i] != '0') {
                tail_zero = false;
                break;
            }
        }
        // Only a printed tie (a 5 followed by zeros) can come from the short print's own
        // rounding; any other digit at the rounding position already decides.
        const bool printed_tie = keep >= 0 && d.digits[static_cast<std::size_t>(keep)] == '5';
        if (keep < 0 || !tail_zero || !printed_tie) {
            break;
        }
    }
    Decimal r;
    r.exponent = d.exponent;
    if (keep < 0) {
        return Decimal{};  // below half a unit of the last place: zero
    }
    const bool round_up = static_cast<std::size_t>(keep) < d.digits.size() &&
                          d.digits[static_cast<std::size_t>(keep)] >= '5';
    r.digits = d.digits.substr(0, static_cast<std::size_t>(keep));
    r.digits.resize(static_cast<std::size_t>(keep), '0');
    if (round_up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            char& c = r.digits[static_cast<std::size_t>(i)];
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                break;
            }
        }
        if (i < 0) {  // carried out of the leading digit: 0.999 → 0.100 × 10
            r.digits.insert(r.digits.begin(), '1');
            r.exponent += 1;
            if (!fixed) {
                r.digits.pop_back();
            }
        }
    }
    return r;
}

std::string Asterisks(int width) {
    return std::string(static_cast<std::size_t>(std::max(width, 0)), '*');
}

std::string FitField(std::string s, int width) {
    if (static_cast<int>(s.size()) > width) {
        return Asterisks(width);
    }
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

// Drops the optional zero of "0." (or "-0.") when the field is one column short, as the record
// tradition allows, before giving up with asterisks.
std::string FitNumber(std::string s, int width) {
    if (static_cast<int>(s.size()) > width) {
        const std::size_t zero = (s[0] == '-') ? 1 : 0;
        if (s.size() > zero + 1 && s[zero] == '0' && s[zero + 1] == '.') {
            s.erase(zero, 1);
        }
    }
    return FitField(std::move(s), width);
}

}  // namespace

std::string FormatFixed(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return Asterisks(width);
    }
    std::string scaled = "0";  // round(|value| · 10^decimals) as a digit string
    if (value != 0.0) {
        Decimal r = RoundHalfAway(std::fabs(value), decimals, true);
        if (!r.digits.empty()) {
            scaled = r.digits;
        }
    }
    if (scaled.size() <= static_cast<std::size_t>(decimals)) {
        scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');
    }
    std::string s = (value < 0.0) ? "-" : "";
    s += scaled.substr(0, scaled.size() - static_cast<std::size_t>(decimals));
    s += '.';
    s += scaled.substr(scaled.size() - static_cast<std::size_t>(decimals));
    return FitNumber(std::move(s), width);
}

std::string FormatExponent(double value, int width, int digits) {
    if (!std::isfinite(value) || digits < 1) {
        return Asterisks(width);
    }
    Decimal r;
    if (value != 0.0) {
        r = RoundHalfAway(std::fabs(value), digits, false);
    }
    if (r.digits.empty()) {
        r.digits.assign(static_cast<std::size_t>(digits), '0');
        r.exponent = 0;
    }
    std::string s = (value < 0.0) ? "-0." : "0.";
    s += r.digits;
    const int e = std::abs(r.exponent);
    const char sign = r.exponent < 0 ? '-' : '+';
    char exponent[8];
    if (e <= 99) {
        std::snprintf(exponent, sizeof exponent, "E%c%02d", sign, e);
    } else if (e <= 999) {
        std::snprintf(exponent, sizeof exponent, "%c%03d", sign, e);  // 0.123+100: the E gives way
    } else {
        return Asterisks(width);
    }
    s += exponent;
    return FitNumber(std::move(s), width);
}

}  // namespace korval::reference

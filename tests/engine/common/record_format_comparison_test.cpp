// The fast Fw.d and Ew.d conversions against the first, text-based ones, over random values chosen
// where formatting goes wrong: exact binary ties, decimal near-ties, carries into a new digit or
// exponent, the edges of every field width, huge, tiny and subnormal magnitudes, negative zero.
//
// KORVAL_FORMAT_COMPARISONS=N sets the number of values (default 200 000; each is written in
// several layouts). A run of many millions is worth doing whenever the conversions change.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "common/record_format.h"
#include "reference_record_format.h"

namespace korval {
namespace {

long ComparisonCount() {
    const char* text = std::getenv("KORVAL_FORMAT_COMPARISONS");
    const long n = text != nullptr ? std::atol(text) : 0;
    return n > 0 ? n : 200000;
}

class ValueSource {
public:
    explicit ValueSource(std::uint64_t seed) : random_(seed) {}

    double Next() {
        double v = 0.0;
        switch (Below(9)) {
            case 0:  // any bit pattern that is a finite number: subnormals to 1.8e308
                do {
                    v = std::bit_cast<double>(random_());
                } while (!std::isfinite(v));
                break;
            case 1:  // an odd multiple of a power of two: exact binary ties at some digit
                v = std::ldexp(static_cast<double>(2 * Below(1 << 20) + 1),
                               -static_cast<int>(Below(40)));
                break;
            case 2:  // a short decimal (12.345, 0.0125): decimal ties that binary cannot hold
                v = static_cast<double>(Below(1000000)) * Power10(static_cast<int>(Below(24)) - 12);
                break;
            case 3:  // one representable step either side of a short decimal
                v = static_cast<double>(Below(100000)) * Power10(static_cast<int>(Below(16)) - 8);
                v = std::nextafter(v, Below(2) == 0 ? 0.0 : 1e300);
                break;
            case 4:  // 9.995, 99.95, 0.0999…: carries into a new leading digit
                v = (1.0 - 0.5 * Power10(-static_cast<int>(Below(8)) - 1)) *
                    Power10(static_cast<int>(Below(30)) - 15);
                break;
            case 5:  // the edges of the field widths: 10^k and its neighbours
                v = Power10(static_cast<int>(Below(30)) - 5);
                if (Below(3) != 0) {
                    v = std::nextafter(v, Below(2) == 0 ? 0.0 : 1e300);
                }
                break;
            case 6:  // exponents of two and three digits and beyond: 1e±99, 1e±100, 1e±999
                v = std::ldexp(1.0 + static_cast<double>(Below(1 << 30)) / (1 << 30),
                               static_cast<int>(Below(2100)) - 1074);
                break;
            case 7:  // an ordinary engineering magnitude
                v = std::exp(Uniform(-30.0, 30.0));
                break;
            default:  // zeros and tiny values that round to zero
                v = Below(3) == 0 ? 0.0 : Power10(-static_cast<int>(Below(12))) * Uniform(0.0, 1.0);
                break;
        }
        return Below(2) == 0 ? -v : v;
    }

    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

private:
    double Uniform(double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random_);
    }
    static double Power10(int k) { return std::pow(10.0, k); }

    std::mt19937_64 random_;
};

// std::to_chars's exponent form with `digits` significant digits and an upper-case E.
std::string ToCharsScientific(double v, int digits) {
    char buffer[64];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, digits - 1).ptr;
    std::replace(buffer, end, 'e', 'E');
    return std::string(buffer, end);
}

TEST(RecordFormatComparison, FastConversionsWriteTheReferenceBytes) {
    ValueSource values(20261213);
    const long count = ComparisonCount();
    int failures = 0;
    for (long i = 0; i < count && failures < 20; ++i) {
        const double v = values.Next();
        // Widths from too narrow to generous, digits as the layouts use them (and beyond).
        const int width = 1 + values.Below(24);
        const int digits = values.Below(18);
        const std::string fixed = FormatFixed(v, width, digits);
        const std::string fixed_reference = reference::FormatFixed(v, width, digits);
        if (fixed != fixed_reference) {
            ADD_FAILURE() << "F" << width << "." << digits << " of " << std::hexfloat << v
                          << std::defaultfloat << " (" << v << "): '" << fixed << "', expected '"
                          << fixed_reference << "'";
            ++failures;
        }
        const std::string exponent = FormatExponent(v, width + 6, digits);
        const std::string exponent_reference = reference::FormatExponent(v, width + 6, digits);
        if (exponent != exponent_reference) {
            ADD_FAILURE() << "E" << width + 6 << "." << digits << " of " << std::hexfloat << v
                          << std::defaultfloat << " (" << v << "): '" << exponent << "', expected '"
                          << exponent_reference << "'";
            ++failures;
        }
    }
}

// The free-form numbers of the plot-data and scratch files are std::to_chars's digits with an
// upper-case E; the integer path must not change one of them (ties go to the even digit there).
TEST(RecordFormatComparison, ScientificWritesTheDigitsOfToChars) {
    ValueSource values(4242);
    const long count = ComparisonCount();
    int failures = 0;
    for (long i = 0; i < count && failures < 20; ++i) {
        const double v = values.Next();
        for (const int digits : {9, 17, 1 + values.Below(18)}) {
            const std::string expected = ToCharsScientific(v, digits);
            std::string written;
            AppendScientific(written, v, digits);
            if (written != expected) {
                ADD_FAILURE() << digits << " digits of " << std::hexfloat << v << std::defaultfloat
                              << ": '" << written << "', expected '" << expected
                              << "'";
                ++failures;
            }
        }
    }
}

// The values that decide the rounding direction, each in the widths that just hold it and just
// do not: no randomness needed to see these. Powers of ten below one are not exact in binary
// (1e-6 is 9.99999999999999954748e-7), which is where the decade of a number is easiest to get
// wrong.
TEST(RecordFormatComparison, TiesCarriesAndFieldEdgesAgree) {
    const double cases[] = {0.5,      1.5,         2.5,       0.125,  0.375,  -0.0625,  9.5,
                            99.5,     0.95,        9.995,     999.95, 1e-300, 4.9e-324, 1e22,
                            1e23,     9.999999e99, 1e100,     -1e100, 1e-100, 0.0,      -0.0,
                            123456.5, 2.5e-8,      1.0 / 3.0, 1e-6,   1e-7,   1e-20,    0.001};
    for (const double v : cases) {
        for (int width = 1; width <= 14; ++width) {
            for (int digits = 0; digits <= 8; ++digits) {
                EXPECT_EQ(FormatFixed(v, width, digits), reference::FormatFixed(v, width, digits))
                    << "F" << width << "." << digits << " of " << v;
                EXPECT_EQ(FormatExponent(v, width, digits),
                          reference::FormatExponent(v, width, digits))
                    << "E" << width << "." << digits << " of " << v;
            }
        }
        for (int digits = 1; digits <= 18; ++digits) {
            std::string written;
            AppendScientific(written, v, digits);
            EXPECT_EQ(written, ToCharsScientific(v, digits)) << digits << " digits of " << v;
        }
    }
}

}  // namespace
}  // namespace korval

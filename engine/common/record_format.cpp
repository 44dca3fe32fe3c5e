// Fixed-format record layouts: field conversion and the layout interpreter.
//
// Cost matters here: a five-stage analysis writes about a hundred thousand numbers. Each layout
// is therefore parsed once into a list of operations and kept for the rest of the thread's life,
// and each number is rounded from its exact binary value in double arithmetic where that is sure
// to be exact, otherwise in 128-bit integers (which also settle an exact decimal tie, rounded away
// from zero by the record tradition), and its digits written two at a time. Only magnitudes
// beyond the integer path go through std::to_chars.
#include "common/record_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace korval {
namespace {

// True when `magnitude` (finite, positive) lies exactly halfway between two multiples of 10^q.
//
// Writing the double as M·2^e with M odd, 2·magnitude / 10^q = M·5^(−q)·2^(e+1−q) must be an odd
// integer: the power of two must vanish (e = q − 1) and, for q > 0, 5^q must divide M. An odd
// 53-bit M holds at most 5^22, so a tie needs q ≤ 22.
bool IsDecimalTie(double magnitude, int q) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    if (e != q - 1) {
        return false;
    }
    if (q <= 0) {
        return true;
    }
    if (q > 22) {
        return false;
    }
    std::uint64_t five_q = 1;
    for (int i = 0; i < q; ++i) {
        five_q *= 5;
    }
    return m % five_q == 0;
}

__extension__ using Unsigned128 = unsigned __int128;

int BitLength(Unsigned128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? 128 - std::countl_zero(high)
                     : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// A finite positive double as M·2^e (M of up to 53 bits).
struct BinaryParts {
    std::uint64_t m;
    int e;
};

BinaryParts Decompose(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        return {fraction, -1074};  // subnormal
    }
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

constexpr std::array<std::uint64_t, 28> kPowersOf5 = [] {
    std::array<std::uint64_t, 28> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        p[i] = p[i - 1] * 5;
    }
    return p;
}();

constexpr std::array<std::uint64_t, 20> kPowersOf10 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        p[i] = p[i - 1] * 10;
    }
    return p;
}();

// 10^k as doubles for k = −22 … 22 (exact for k ≥ 0 only).
constexpr int kDecadeOffset = 22;
constexpr std::array<double, 45> kDecades = [] {
    std::array<double, 45> d{};
    d[kDecadeOffset] = 1.0;
    for (int i = 1; i <= kDecadeOffset; ++i) {
        d[static_cast<std::size_t>(kDecadeOffset + i)] =
            d[static_cast<std::size_t>(kDecadeOffset + i - 1)] * 10.0;
        d[static_cast<std::size_t>(kDecadeOffset - i)] =
            1.0 / d[static_cast<std::size_t>(kDecadeOffset + i)];
    }
    return d;
}();

enum class Ties { kAwayFromZero, kToEven };

// round(M·2^e · 10^k), a tie away from zero (the record tradition) or to the even neighbour
// (std::to_chars), computed exactly in 128-bit integers: M·2^e·10^k = M·5^k·2^(e+k) is a product
// and a shift, and for k < 0 one division by 5^−k. False when a step would not fit (very large
// or very small magnitudes, which the text path then handles) or the result exceeds 64 bits.
bool RoundScaled(BinaryParts x, int k, std::uint64_t& rounded, Ties ties = Ties::kAwayFromZero) {
    constexpr int kLargestPower = 27;
    if (k > kLargestPower || k < -kLargestPower) {
        return false;
    }
    Unsigned128 numerator = x.m;
    if (k >= 0) {
        numerator *= kPowersOf5[static_cast<std::size_t>(k)];
    }
    const int two = x.e + k;
    if (two >= 0) {
        if (BitLength(numerator) + two > 127) {
            return false;
        }
        numerator <<= two;
    }
    Unsigned128 quotient = numerator;
    Unsigned128 remainder = 0;
    Unsigned128 denominator = 1;
    if (k >= 0 && two < 0) {  // a division by a power of two: a shift
        const int shift = -two;
        if (shift > 126) {  // numerator < 2^117: far below half a unit
            rounded = 0;
            return true;
        }
        denominator = Unsigned128{1} << shift;
        quotient = numerator >> shift;
        remainder = numerator & (denominator - 1);
    } else if (k < 0) {
        denominator = kPowersOf5[static_cast<std::size_t>(-k)];
        if (two < 0) {
            if (BitLength(denominator) - two > 127) {
                return false;
            }
            denominator <<= -two;
        }
        quotient = numerator / denominator;
        remainder = numerator % denominator;
    }
    const Unsigned128 twice = 2 * remainder;
    if (twice > denominator ||
        (twice == denominator && (ties == Ties::kAwayFromZero || (quotient & 1) != 0))) {
        ++quotient;
    }
    if ((quotient >> 64) != 0) {
        return false;
    }
    rounded = static_cast<std::uint64_t>(quotient);
    return true;
}

bool RoundScaled(double magnitude, int k, std::uint64_t& rounded) {
    return RoundScaled(Decompose(magnitude), k, rounded);
}

// round(magnitude · 10^k) in double arithmetic, when that is sure to give the exact answer.
// For |k| ≤ 22 the power is an exact double, so the product (or quotient) is the exact value
// correctly rounded: within half a unit in its last place. Below 2^52 the fraction beside the
// integer part is still represented, and when it lies farther than a unit in the last place from
// one half, the exact value rounds to the same integer. A value that close to a tie is left to
// RoundScaled, which also settles exact ties by the rule asked for. Most numbers of a report take
// this path at a fraction of RoundScaled's cost.
bool RoundScaledByDouble(double magnitude, int k, std::uint64_t& rounded) {
    if (k < -kDecadeOffset || k > kDecadeOffset) {
        return false;
    }
    const double scaled = k >= 0
                              ? magnitude * kDecades[static_cast<std::size_t>(kDecadeOffset + k)]
                              : magnitude / kDecades[static_cast<std::size_t>(kDecadeOffset - k)];
    if (!(scaled < 0x1p52)) {
        return false;
    }
    // Below 2^52 the integer part converts exactly, and so does the difference.
    const auto whole = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);  // 0 ≤ fraction < 1
    // One unit in the last place of `scaled` is at most scaled · 2^−52, and never below the
    // smallest subnormal.
    const double unit = std::max(scaled * 0x1p-52, 0x1p-1074);
    if (std::fabs(fraction - 0.5) <= 2.0 * unit) {
        return false;
    }
    rounded = whole + (fraction > 0.5 ? 1 : 0);
    return true;
}

// The `digits` significant digits of `magnitude` (finite, positive), rounded with `ties`, and the
// decimal exponent P of the first of them (magnitude ≈ d.ddd × 10^P). False when the integer
// path cannot decide.
bool SignificantDigits(double magnitude, int digits, std::uint64_t& significand, int& exponent10,
                       Ties ties = Ties::kAwayFromZero) {
    if (digits < 1 || digits > 18) {
        return false;
    }
    const BinaryParts x = Decompose(magnitude);
    // 2^b ≤ magnitude < 2^(b+1), so P is ⌊b·log10 2⌋ or one more: 78913/2^18 gives that floor
    // exactly for every double exponent. The table of decades tells which: 10^j for j ≥ 0 is
    // exact; for j < 0 the table holds the double nearest to 10^j, and a magnitude strictly above
    // that double is above 10^j too (no other double lies between them). A magnitude equal to it,
    // or beyond the table, is left to the digit count of the first attempt (the estimate is never
    // above P).
    const int b = x.e + 63 - std::countl_zero(x.m);
    int p = (b * 78913) >> 18;
    if (p + 1 >= -kDecadeOffset && p + 1 <= kDecadeOffset) {
        const double decade = kDecades[static_cast<std::size_t>(p + 1 + kDecadeOffset)];
        if (magnitude > decade || (p + 1 >= 0 && magnitude == decade)) {
            ++p;
        }
    }
    const std::uint64_t limit = kPowersOf10[static_cast<std::size_t>(digits)];
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::uint64_t q = 0;
        if (!RoundScaledByDouble(magnitude, digits - 1 - p, q) &&
            !RoundScaled(x, digits - 1 - p, q, ties)) {
            return false;
        }
        if (q < limit) {
            significand = q;
            exponent10 = p;
            return true;
        }
        ++p;  // one digit too many: P was one more, or the rounding carried (9.996 → 10.0)
    }
    return false;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void WritePair(char* at, std::uint32_t pair) {
    std::memcpy(at, kDigitPairs + 2 * pair, 2);
}

// The eight digits of `chunk` (< 10^8) ending before `last`: split into two halves of four and
// each into two pairs, so that the four divisions (multiplications by constants) do not wait on
// one another as a chain of divisions by 100 would.
void WriteEightDigits(char* last, std::uint32_t chunk) {
    const std::uint32_t high = chunk / 10000;
    const std::uint32_t low = chunk % 10000;
    WritePair(last - 8, high / 100);
    WritePair(last - 6, high % 100);
    WritePair(last - 4, low / 100);
    WritePair(last - 2, low % 100);
}

// Writes `value` as exactly `count` decimal digits (leading zeros included) at `first`, two at a
// time from the right.
void WriteDigits(char* first, int count, std::uint64_t value) {
    char* p = first + count;
    while (p - first >= 8) {
        WriteEightDigits(p, static_cast<std::uint32_t>(value % 100000000));
        value /= 100000000;
        p -= 8;
    }
    auto rest = static_cast<std::uint32_t>(value);
    while (p - first >= 2) {
        p -= 2;
        WritePair(p, rest % 100);
        rest /= 100;
    }
    if (p != first) {
        *--p = static_cast<char>('0' + rest % 10);
    }
}

// The number of decimal digits of `value` (1 for 0).
int DecimalDigitCount(std::uint64_t value) {
    // A number of b bits has t = ⌊b·log10 2⌋ digits (1233/4096 ≈ log10 2), or t + 1 when it
    // reaches 10^t.
    const int bits = 64 - std::countl_zero(value | 1);
    const int estimate = (bits * 1233) >> 12;
    const int count = estimate + (value >= kPowersOf10[static_cast<std::size_t>(estimate)] ? 1 : 0);
    return std::max(count, 1);
}

// Adds one unit in the last digit of the digit run [first, last) (a '.' inside is passed over).
// Returns true when the carry ran out of the leading digit (every digit was 9 and is now 0).
bool IncrementDigits(char* first, char* last) {
    for (char* p = last; p != first;) {
        --p;
        if (*p == '.') {
            continue;
        }
        if (*p == '9') {
            *p = '0';
        } else {
            ++*p;
            return false;
        }
    }
    return true;
}

void AppendAsterisks(std::string& out, int width) {
    out.append(static_cast<std::size_t>(std::max(width, 0)), '*');
}

// Right-aligns the number text [text, text + length) in `width` columns. When it is one column
// too wide the optional zero of "0." (or "-0.") is dropped, as the record tradition allows;
// otherwise a number too wide for its field is written as asterisks. `text` lies in a buffer of
// at least kNumberCopy characters (the rest of it unused).
constexpr std::size_t kNumberCopy = 32;
constexpr int kLaidOutWidth = 64;

void AppendNumber(std::string& out, const char* text, std::size_t length, int width) {
    std::size_t zero = std::string::npos;
    if (static_cast<int>(length) > width) {
        const std::size_t at = (text[0] == '-') ? 1 : 0;
        if (length > at + 1 && text[at] == '0' && text[at + 1] == '.') {
            zero = at;
            --length;
        }
    }
    if (static_cast<int>(length) > width) {
        AppendAsterisks(out, width);
        return;
    }
    if (zero == std::string::npos && width <= kLaidOutWidth && length <= kNumberCopy) {
        // The usual field laid out with copies of fixed size, which the compiler writes inline,
        // and appended in one piece: one call instead of one for the blanks and one for the digits.
        char field[kLaidOutWidth + kNumberCopy];
        std::memset(field, ' ', kLaidOutWidth);
        std::memcpy(field + (static_cast<std::size_t>(width) - length), text, kNumberCopy);
        out.append(field, static_cast<std::size_t>(width));
        return;
    }
    out.append(static_cast<std::size_t>(width) - length, ' ');
    if (zero == std::string::npos) {
        out.append(text, length);
    } else {
        out.append(text, zero);
        out.append(text + zero + 1, length - zero);
    }
}

// The digits of |value| with `decimals` decimals ("12.345"; "12" for none) written at `first`,
// by the integer path. Returns the end, or null when that path cannot be taken.
char* FixedDigitsExact(double magnitude, int decimals, char* first) {
    std::uint64_t scaled = 0;
    if (decimals > 19 || (!RoundScaledByDouble(magnitude, decimals, scaled) &&
                          !RoundScaled(magnitude, decimals, scaled))) {
        return nullptr;
    }
    // The digits of `scaled`, with at least one before the point, then the last `decimals` of
    // them moved one place on to make room for it.
    const int length = std::max(DecimalDigitCount(scaled), decimals + 1);
    WriteDigits(first, length, scaled);
    char* last = first + length;
    if (decimals > 0) {
        for (char* p = last; p != last - decimals; --p) {
            *p = *(p - 1);
        }
        *(last - decimals) = '.';
        ++last;
    }
    return last;
}

// The same by the text path, for magnitudes beyond the integer path: to_chars rounds the exact
// value correctly but breaks an exact tie to the even neighbour, where the tradition takes the
// larger magnitude. One decimal more prints a tie exactly (…5): drop the 5 and round up.
char* FixedDigitsByText(double magnitude, int decimals, char* first, char* limit) {
    char* last = std::to_chars(first, limit, magnitude, std::chars_format::fixed, decimals).ptr;
    if (magnitude != 0.0 && IsDecimalTie(magnitude, -decimals)) {
        last =
            std::to_chars(first, limit, magnitude, std::chars_format::fixed, decimals + 1).ptr - 1;
        if (decimals == 0) {
            --last;  // the point before the dropped 5
        }
        if (IncrementDigits(first, last)) {
            std::memmove(first + 1, first, static_cast<std::size_t>(last - first));
            *first = '1';
            ++last;
        }
    }
    return last;
}

// Fixed point with `decimals` decimals, rounded half away from zero on the exact binary value.
void AppendFixed(std::string& out, double value, int width, int decimals) {
    const double magnitude = std::fabs(value);
    // 2·10^width has more integer digits than any field of `width` columns holds (the factor 2
    // keeps the test safe where 10^width is not exact in binary).
    if (!std::isfinite(value) || decimals < 0 || decimals > 60 || width <= 0 || width > 300 ||
        magnitude >= 2.0 * (width <= kDecadeOffset
                                ? kDecades[static_cast<std::size_t>(width + kDecadeOffset)]
                                : std::pow(10.0, width))) {
        AppendAsterisks(out, width);
        return;
    }
    char buffer[400];
    char* const digits = buffer + 1;  // room for the sign
    char* last = FixedDigitsExact(magnitude, decimals, digits);
    if (last == nullptr) {
        last = FixedDigitsByText(magnitude, decimals, digits, buffer + sizeof buffer - 1);
    }
    if (decimals == 0) {
        *last++ = '.';
    }
    char* first = digits;
    if (value < 0.0) {
        *--first = '-';
    }
    AppendNumber(out, first, static_cast<std::size_t>(last - first), width);
}

// The `digits` significant digits of `magnitude` by the text path, written at `first`; returns
// the decimal exponent P of the first digit (d.ddd × 10^P). Ties as in FixedDigitsByText.
int ExponentDigitsByText(double magnitude, int digits, char* first) {
    char printed[160];
    const char* end = std::to_chars(printed, printed + sizeof printed, magnitude,
                                    std::chars_format::scientific, digits - 1)
                          .ptr;
    const char* e = static_cast<const char*>(
        std::memchr(printed, 'e', static_cast<std::size_t>(end - printed)));
    int scientific = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, scientific);
    if (IsDecimalTie(magnitude, scientific - (digits - 1))) {
        end = std::to_chars(printed, printed + sizeof printed, magnitude,
                            std::chars_format::scientific, digits)
                  .ptr;
        e = static_cast<const char*>(
            std::memchr(printed, 'e', static_cast<std::size_t>(end - printed)));
        if (IncrementDigits(printed, printed + (e - 1 - printed))) {
            printed[0] = '1';  // 9.99|5 → 10.0: one digit fewer after the carry
            ++scientific;
        }
        e -= 1;
    }
    char* d = first;
    *d++ = printed[0];
    for (const char* p = printed + 2; p < e && d < first + digits; ++p) {
        *d++ = *p;
    }
    return scientific;
}

// 0.ddd…E±xx with `digits` significant digits, rounded half away from zero on the exact value.
void AppendExponent(std::string& out, double value, int width, int digits) {
    if (!std::isfinite(value) || digits < 1 || digits > 100) {
        AppendAsterisks(out, width);
        return;
    }
    char text[128];
    std::size_t length = 0;
    if (value < 0.0) {
        text[length++] = '-';
    }
    text[length++] = '0';
    text[length++] = '.';
    int exponent = 0;  // of the 0.ddd form
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        std::memset(text + length, '0', static_cast<std::size_t>(digits));
    } else if (std::uint64_t significand = 0;
               SignificantDigits(magnitude, digits, significand, exponent)) {
        char* d = text + length;
        WriteDigits(d, digits, significand);  // 10^(d−1) ≤ q < 10^d: exactly `digits` digits
        ++exponent;
    } else {
        exponent = ExponentDigitsByText(magnitude, digits, text + length) + 1;
    }
    length += static_cast<std::size_t>(digits);
    const int e = std::abs(exponent);
    const char sign = exponent < 0 ? '-' : '+';
    if (e <= 99) {
        text[length++] = 'E';
        text[length++] = sign;
        text[length++] = static_cast<char>('0' + e / 10);
        text[length++] = static_cast<char>('0' + e % 10);
    } else if (e <= 999) {
        text[length++] = sign;  // 0.123+100: the E gives way to the third exponent digit
        text[length++] = static_cast<char>('0' + e / 100);
        text[length++] = static_cast<char>('0' + e / 10 % 10);
        text[length++] = static_cast<char>('0' + e % 10);
    } else {
        AppendAsterisks(out, width);
        return;
    }
    AppendNumber(out, text, length, width);
}

void AppendInteger(std::string& out, long long value, int width) {
    char text[24];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    const auto length = static_cast<std::size_t>(end - text);
    if (static_cast<int>(length) > width) {
        AppendAsterisks(out, width);
        return;
    }
    out.append(static_cast<std::size_t>(width) - length, ' ');
    out.append(text, length);
}

void AppendText(std::string& out, std::string_view text, int width) {
    if (static_cast<int>(text.size()) >= width) {
        out.append(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
        return;
    }
    out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    out.append(text);
}

// ---------------------------------------------------------------------------------------------
// Layouts, parsed once.

struct LayoutStep {
    enum class Kind : std::uint8_t { kText, kNewLine, kBlanks, kEdit, kGroup };
    Kind kind;
    char descriptor = 0;  // I, F, E or A for kEdit
    int count = 1;        // repetitions (blanks for kBlanks)
    int width = 0;
    int decimals = 0;
    std::size_t text_begin = 0, text_size = 0;  // kText: its characters in CompiledLayout::texts
    std::size_t group_end = 0;                  // kGroup: index one past its last step
};

struct CompiledLayout {
    std::vector<LayoutStep> steps;
    std::string texts;
};

class LayoutCompiler {
public:
    explicit LayoutCompiler(std::string_view layout) : layout_(layout) {}

    CompiledLayout Compile() {
        std::size_t pos = 0;
        SkipBlanks(pos);
        assert(pos < layout_.size() && layout_[pos] == '(');
        ++pos;
        CompileGroup(pos);
        return std::move(compiled_);
    }

private:
    void SkipBlanks(std::size_t& pos) const {
        while (pos < layout_.size() && (layout_[pos] == ' ' || layout_[pos] == ',')) {
            ++pos;
        }
    }

    int ReadCount(std::size_t& pos) const {
        int n = 0;
        while (pos < layout_.size() && std::isdigit(static_cast<unsigned char>(layout_[pos]))) {
            n = n * 10 + (layout_[pos] - '0');
            ++pos;
        }
        return n;
    }

    // Compiles the items up to the matching ')' and leaves pos after it.
    void CompileGroup(std::size_t& pos) {
        std::vector<LayoutStep>& steps = compiled_.steps;
        for (;;) {
            SkipBlanks(pos);
            assert(pos < layout_.size() && "a layout ends with its closing parenthesis");
            if (pos >= layout_.size()) {
                return;
            }
            const char c = layout_[pos];
            if (c == ')') {
                ++pos;
                return;
            }
            if (c == '/') {
                ++pos;
                steps.push_back({LayoutStep::Kind::kNewLine});
                continue;
            }
            if (c == '\'' || c == '"') {
                LayoutStep step{LayoutStep::Kind::kText};
                step.text_begin = compiled_.texts.size();
                ReadQuoted(pos);
                step.text_size = compiled_.texts.size() - step.text_begin;
                steps.push_back(step);
                continue;
            }
            const bool counted = std::isdigit(static_cast<unsigned char>(c));
            const int count = counted ? ReadCount(pos) : 1;
            SkipBlanks(pos);
            const char d =
                static_cast<char>(std::toupper(static_cast<unsigned char>(layout_[pos])));
            ++pos;
            if (d == '(') {
                const std::size_t at = steps.size();
                LayoutStep group{LayoutStep::Kind::kGroup};
                group.count = count;
                steps.push_back(group);
                CompileGroup(pos);
                steps[at].group_end = steps.size();
                continue;
            }
            if (d == 'X') {
                LayoutStep blanks{LayoutStep::Kind::kBlanks};
                blanks.count = count;
                steps.push_back(blanks);
                continue;
            }
            assert((d == 'I' || d == 'F' || d == 'E' || d == 'A') && "unknown edit descriptor");
            LayoutStep edit{LayoutStep::Kind::kEdit, d, count};
            edit.width = ReadCount(pos);
            if (pos < layout_.size() && layout_[pos] == '.') {
                ++pos;
                edit.decimals = ReadCount(pos);
            }
            steps.push_back(edit);
        }
    }

    void ReadQuoted(std::size_t& pos) {
        const char quote = layout_[pos++];
        while (pos < layout_.size()) {
            if (layout_[pos] == quote) {
                if (pos + 1 < layout_.size() && layout_[pos + 1] == quote) {
                    compiled_.texts += quote;
                    pos += 2;
                    continue;
                }
                ++pos;
                return;
            }
            compiled_.texts += layout_[pos++];
        }
    }

    std::string_view layout_;
    CompiledLayout compiled_;
};

// The compiled form of a layout, kept by its text for the thread's life: the engine writes a few
// hundred distinct layouts, most of them many thousands of times. One cache per thread keeps
// concurrent runs in one process apart without locking.
// Per thread: the compiled layouts by their text, a small table of recently used ones by where
// their text lies (most layouts are literals, so the address recurs; the text is compared all the
// same, since a string's buffer may be reused for another layout), and the line buffer of
// WriteRecord.
struct WriterState {
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Recent {
        const char* text = nullptr;
        const std::pair<const std::string, CompiledLayout>* entry = nullptr;
    };
    std::unordered_map<std::string, CompiledLayout, TextHash, std::equal_to<>> compiled;
    std::array<Recent, 64> recent{};
    std::string line;

    static WriterState& ForThisThread() {
        thread_local WriterState state;
        return state;
    }

    const CompiledLayout& CompiledFor(std::string_view layout) {
        Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(layout.data()) >> 3) % recent.size()];
        if (slot.text == layout.data() && slot.entry->first == layout) {
            return slot.entry->second;
        }
        auto found = compiled.find(layout);
        if (found == compiled.end()) {
            found = compiled.emplace(std::string(layout), LayoutCompiler(layout).Compile()).first;
        }
        slot = {layout.data(), &*found};  // map entries stay where they are as the map grows
        return found->second;
    }
};

// Writes values through a compiled layout. When the values run out, output stops before the next
// data descriptor (texts, blanks and line ends before it are still written), as the record
// tradition does.
class LayoutRunner {
public:
    LayoutRunner(const CompiledLayout& layout, std::initializer_list<FieldValue> values,
                 std::string& out)
        : layout_(layout), values_(values.begin()), end_(values.end()), out_(out) {}

    void Run() {
        RunSteps(0, layout_.steps.size());
        assert(values_ == end_ && "more values than data descriptors in the layout");
        out_ += '\n';
    }

private:
    void RunSteps(std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last;) {
            const LayoutStep& step = layout_.steps[i];
            switch (step.kind) {
                case LayoutStep::Kind::kText:
                    if (!stopped_) {
                        out_.append(layout_.texts, step.text_begin, step.text_size);
                    }
                    ++i;
                    break;
                case LayoutStep::Kind::kNewLine:
                    if (!stopped_) {
                        out_ += '\n';
                    }
                    ++i;
                    break;
                case LayoutStep::Kind::kBlanks:
                    if (!stopped_) {
                        out_.append(static_cast<std::size_t>(step.count), ' ');
                    }
                    ++i;
                    break;
                case LayoutStep::Kind::kEdit:
                    for (int k = 0; k < step.count; ++k) {
                        EditOne(step);
                    }
                    ++i;
                    break;
                case LayoutStep::Kind::kGroup:
                    for (int k = 0; k < step.count; ++k) {
                        RunSteps(i + 1, step.group_end);
                    }
                    i = step.group_end;
                    break;
            }
        }
    }

    void EditOne(const LayoutStep& step) {
        if (values_ == end_) {
            stopped_ = true;
        }
        if (stopped_) {
            return;
        }
        const FieldValue& v = *values_++;
        switch (step.descriptor) {
            case 'I':
                assert(v.kind() == FieldValue::Kind::kInteger);
                AppendInteger(out_, v.integer(), step.width);
                break;
            case 'F':
                assert(v.kind() != FieldValue::Kind::kText);
                AppendFixed(out_, v.real(), step.width, step.decimals);
                break;
            case 'E':
                assert(v.kind() != FieldValue::Kind::kText);
                AppendExponent(out_, v.real(), step.width, step.decimals);
                break;
            case 'A':
                assert(v.kind() == FieldValue::Kind::kText);
                if (step.width > 0) {
                    AppendText(out_, v.text(), step.width);
                } else {
                    out_.append(v.text());
                }
                break;
            default:
                assert(false && "unknown edit descriptor");
        }
    }

    const CompiledLayout& layout_;
    const FieldValue* values_;
    const FieldValue* end_;
    bool stopped_ = false;
    std::string& out_;
};

}  // namespace

std::string FormatInteger(long long value, int width) {
    std::string out;
    AppendInteger(out, value, width);
    return out;
}

std::string FormatFixed(double value, int width, int decimals) {
    std::string out;
    AppendFixed(out, value, width, decimals);
    return out;
}

std::string FormatExponent(double value, int width, int digits) {
    std::string out;
    AppendExponent(out, value, width, digits);
    return out;
}

std::string FormatText(std::string_view text, int width) {
    std::string out;
    AppendText(out, text, width);
    return out;
}

void AppendRecord(std::string& out, std::string_view layout,
                  std::initializer_list<FieldValue> values) {
    LayoutRunner(WriterState::ForThisThread().CompiledFor(layout), values, out).Run();
}

void WriteText(std::ostream& out, std::string_view text) {
    const auto count = static_cast<std::streamsize>(text.size());
    if (out.rdstate() != std::ios::goodbit || out.tie() != nullptr || out.rdbuf() == nullptr) {
        out.write(text.data(), count);
        return;
    }
    if (out.rdbuf()->sputn(text.data(), count) != count) {
        out.setstate(std::ios::badbit);
    }
}

std::string FormatRecord(std::string_view layout, std::initializer_list<FieldValue> values) {
    std::string out;
    AppendRecord(out, layout, values);
    return out;
}

void WriteRecord(std::ostream& out, std::string_view layout,
                 std::initializer_list<FieldValue> values) {
    // One buffer per thread, reused: a record is formatted without allocating.
    WriterState& state = WriterState::ForThisThread();
    state.line.clear();
    LayoutRunner(state.CompiledFor(layout), values, state.line).Run();
    WriteText(out, state.line);
}

char* WriteScientific(char* at, double value, int digits) {
    assert(digits >= 1 && digits <= 18);
    char* last = at;
    if (std::signbit(value)) {
        *last++ = '-';
    }
    const double magnitude = std::fabs(value);
    std::uint64_t significand = 0;
    int exponent = 0;
    if (!std::isfinite(value) ||
        (magnitude != 0.0 &&
         !SignificantDigits(magnitude, digits, significand, exponent, Ties::kToEven))) {
        last = std::to_chars(at, at + kScientificChars, value, std::chars_format::scientific,
                             digits - 1)
                   .ptr;
        *std::find(at, last, 'e') = 'E';
        return last;
    }
    // The digits one place on, then the first moved before the point.
    WriteDigits(last + 1, digits, significand);  // all zeros for a zero
    last[0] = last[1];
    if (digits > 1) {
        last[1] = '.';
        last += digits + 1;
    } else {
        last += 1;
    }
    *last++ = 'E';
    *last++ = exponent < 0 ? '-' : '+';
    const int e = std::abs(exponent);
    if (e >= 100) {
        *last++ = static_cast<char>('0' + e / 100);
    }
    *last++ = static_cast<char>('0' + e / 10 % 10);
    *last++ = static_cast<char>('0' + e % 10);
    return last;
}

void AppendScientific(std::string& out, double value, int digits) {
    if (digits >= 1 && digits <= 18) {
        char text[kScientificChars];
        out.append(text, static_cast<std::size_t>(WriteScientific(text, value, digits) - text));
        return;
    }
    // Any other digit count (no layout of ours asks for one): std::to_chars into a buffer sized
    // for it, so that no count can run past its end.
    const int precision = std::max(digits - 1, 0);
    std::string text(static_cast<std::size_t>(precision) + 16, '\0');
    char* const first = text.data();
    char* const last =
        std::to_chars(first, first + text.size(), value, std::chars_format::scientific, precision)
            .ptr;
    std::replace(first, last, 'e', 'E');
    out.append(first, static_cast<std::size_t>(last - first));
}

char* WriteFullPrecision(char* at, double value) {
    if (!std::isfinite(value)) {
        return std::copy_n("0.0", 3, at);
    }
    return WriteScientific(at, value, 17);
}

void AppendFullPrecision(std::string& out, double value) {
    char text[kScientificChars];
    out.append(text, static_cast<std::size_t>(WriteFullPrecision(text, value) - text));
}

std::string FormatFullPrecision(double value) {
    std::string out;
    AppendFullPrecision(out, value);
    return out;
}

}  // namespace korval

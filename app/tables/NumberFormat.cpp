// General-format number text and locale-aware decimal reading in extended precision.
#include "NumberFormat.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

// Writes extended-precision values in the general form and reads decimals typed with the locale's
// separator. FormatGeneral lets snprintf round to the requested significant digits in exponent
// form. It then takes that text apart into mantissa digits and a decimal exponent and lays them
// out again in fixed or exponent notation with the given separator. ParseDecimal checks the text's
// shape character by character while building a C-locale copy. It converts that copy with
// from_chars and maps its failures to Invalid or Overflow. LocaleDecimalSeparator supplies the
// separator both default to.
QString FormatGeneral(long double value, int significant_digits, QChar decimal_separator) {
    if (significant_digits < 1) {
        significant_digits = 1;
    }
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    }
    if (value == 0) {
        return QStringLiteral("0");
    }
    // The C library rounds correctly to the requested digits; the mantissa digits and the decimal
    // exponent are then laid out again in our own form.
    char buffer[64];
    // A precision of significant_digits - 1 after the point gives significant_digits digits in
    // all; for example, 1234.5 at 3 digits prints "1.23e+03".
    std::snprintf(buffer, sizeof buffer, "%.*Le", significant_digits - 1, value);
    const std::string text(buffer);
    const bool negative = text[0] == '-';
    const std::size_t e_pos = text.find('e');
    std::string digits;
    // Only digits are kept, which skips the sign and the C locale's point: "1.23e+03" yields "123"
    // and exponent 3.
    for (std::size_t i = negative ? 1 : 0; i < e_pos; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits += text[i];
        }
    }
    const int exponent = std::stoi(text.substr(e_pos + 1));
    // Trailing zeros go, but one digit always stays; for example, 1200 at 3 digits prints
    // "1.20e+03" and leaves "12".
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int n = static_cast<int>(digits.size());

    QString out;
    if (negative) {
        out += u'-';
    }
    // For example, 12345 at 3 digits has exponent 4 and gives "1.23E4"; 0.00005 has exponent -5
    // and gives "5E-5".
    if (exponent < -4 || exponent >= significant_digits) {
        out += QChar::fromLatin1(digits[0]);
        if (n > 1) {
            out += decimal_separator;
            out += QString::fromLatin1(digits.substr(1));
        }
        out += u'E';
        out += QString::number(exponent);
    } else if (exponent < 0) {
        out += u'0';
        out += decimal_separator;
        out += QString(-exponent - 1, u'0');
        out += QString::fromLatin1(digits);
    } else {
        // For example, 1200 at 5 digits gives digits "12" and exponent 3, padded to "1200". 12.5
        // gives "125" and exponent 1, split as "12", separator, "5".
        const int integer_digits = exponent + 1;
        if (n <= integer_digits) {
            out += QString::fromLatin1(digits);
            out += QString(integer_digits - n, u'0');
        } else {
            out += QString::fromLatin1(digits.substr(0, integer_digits));
            out += decimal_separator;
            out += QString::fromLatin1(digits.substr(integer_digits));
        }
    }
    return out;
}

QChar LocaleDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    // An empty decimal point from the locale falls back to '.'.
    return point.isEmpty() ? QChar(u'.') : point.at(0);
}

ParseResult ParseDecimal(const QString& text, QChar decimal_separator, long double& value) {
    // Validate the shape first, then hand a plain C-locale form to from_chars, which does not
    // depend on the process locale that the windowing toolkit sets.
    std::string plain;
    int i = 0;
    const int size = static_cast<int>(text.size());
    // A '+' is accepted but not copied, because from_chars does not take a leading plus sign.
    if (i < size && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-') {
            plain += '-';
        }
        ++i;
    }
    int mantissa_digits = 0;
    while (i < size && text[i] >= u'0' && text[i] <= u'9') {
        plain += static_cast<char>(text[i].unicode());
        ++i;
        ++mantissa_digits;
    }
    // The locale's separator becomes '.' in the copy, so with ',' the text "3,5" is converted as
    // "3.5". Digits on both sides count together, so ".5" and "5." both pass.
    if (i < size && text[i] == decimal_separator) {
        plain += '.';
        ++i;
        while (i < size && text[i] >= u'0' && text[i] <= u'9') {
            plain += static_cast<char>(text[i].unicode());
            ++i;
            ++mantissa_digits;
        }
    }
    // A lone sign or separator, or an empty text, has no mantissa digit.
    if (mantissa_digits == 0) {
        return ParseResult::Invalid;
    }
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        plain += 'e';
        ++i;
        if (i < size && (text[i] == u'-' || text[i] == u'+')) {
            plain += static_cast<char>(text[i].unicode());
            ++i;
        }
        int exponent_digits = 0;
        while (i < size && text[i] >= u'0' && text[i] <= u'9') {
            plain += static_cast<char>(text[i].unicode());
            ++i;
            ++exponent_digits;
        }
        if (exponent_digits == 0) {
            return ParseResult::Invalid;
        }
    }
    // Anything left over, such as a blank, a grouping mark or a second separator, makes the whole
    // text invalid.
    if (i != size) {
        return ParseResult::Invalid;
    }
    long double parsed = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
    // Out of range with a negative exponent is taken as underflow and reads as 0 ("1e-9999"). Any
    // other out-of-range text, including "-1e9999", is an overflow.
    if (result.ec == std::errc::result_out_of_range) {
        if (plain.find("e-") != std::string::npos) {
            value = 0;  // below the smallest extended value
            return ParseResult::Ok;
        }
        return ParseResult::Overflow;
    }
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) {
        return ParseResult::Invalid;
    }
    if (!std::isfinite(parsed)) {
        return ParseResult::Overflow;
    }
    value = parsed;
    return ParseResult::Ok;
}

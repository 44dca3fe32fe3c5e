// Number text shared by the tables, the numeric fields and the expression evaluator: the general
// format (fixed or exponent form, no trailing zeros) and the locale's decimal separator.
#pragma once

#include <QChar>
#include <QString>

// `value` rounded to `significant_digits` digits, without trailing zeros and with a decimal
// separator only when needed. Fixed notation when the rounded decimal exponent lies in
// -4 … significant_digits - 1, otherwise mantissa, "E" and the exponent with a minus sign only when
// negative and no leading zeros (1E-5, -2.5E20). Zero is "0".
QString FormatGeneral(long double value, int significant_digits, QChar decimal_separator = u'.');

// The decimal separator of the user's locale (QLocale::system()).
QChar LocaleDecimalSeparator();

// Reads a decimal number written with `decimal_separator`: optional sign, digits with an optional
// fraction (at least one digit in all), optional exponent E or e with optional sign. No blanks, no
// digit grouping. A number too small for the extended range reads as 0.
enum class ParseResult { Ok, Invalid, Overflow };
ParseResult ParseDecimal(const QString& text, QChar decimal_separator, long double& value);

// Numbers as the data file holds them: the text written for a real, and the reading of a word as a
// number. Both use a full stop as decimal separator whatever the user's locale, because the engine
// and other machines must read the same file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a real in the data file: at most 8 significant digits, no trailing zeros, a decimal
// point only when needed. Fixed notation when the value rounded to 8 digits has at most 8 digits
// before the point and a magnitude of at least 1E-4 (0 is "0"); otherwise a mantissa, "E" and the
// exponent without "+" or leading zeros (1E-5, 1.2345679E8). `value` must be finite.
std::string FormatFileNumber(long double value);

// A word read as a real in decimal or exponent form ("12", "-.5", "3.", "1E-5", "2.5D3"). Empty
// when the word is not such a number or its magnitude exceeds the range of a double. A magnitude
// below the smallest double reads as 0.
std::optional<double> ParseFileNumber(std::string_view word);

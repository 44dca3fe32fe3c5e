// The first, text-based conversions of the fixed-format record writer (Fw.d and Ew.d), kept for
// the randomised comparison with the engine's fast ones.
#pragma once

#include <string>

namespace korval::reference {

std::string FormatFixed(double value, int width, int decimals);
std::string FormatExponent(double value, int width, int digits);

}  // namespace korval::reference

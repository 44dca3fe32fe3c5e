// Axis scales and tick-label formats of the charted tables' graph.
#include "ChartAxisFormat.h"

#include <algorithm>
#include <cmath>

namespace ChartAxisFormat {
namespace {

constexpr double kLargest = 100000.0;
constexpr double kSmallest = 0.001;
constexpr int kMaxDecimals = 3;

// True when `value` has no digits beyond `decimals` places (to within rounding noise).
bool FitsDecimals(double value, int decimals) {
    const double scaled = value * std::pow(10.0, decimals);
    return std::fabs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, std::fabs(scaled));
}

// Decimals (from `least` up to kMaxDecimals) that write `value` without loss.
int DecimalsFor(double value, int least) {
    int decimals = least;
    while (decimals < kMaxDecimals && !FitsDecimals(value, decimals)) {
        ++decimals;
    }
    return decimals;
}

// The mantissa of `value` in exponent form (1 ≤ |m| < 10), after rounding to the digits shown.
double Mantissa(double value) {
    if (value == 0) {
        return 0;
    }
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    double mantissa = value / std::pow(10.0, exponent);
    // 9.9996 is shown as 1.000E+1.
    if (std::fabs(std::round(mantissa * 1000.0) / 1000.0) >= 10.0) {
        mantissa /= 10.0;
    }
    return mantissa;
}

// 1, 2, 5 or 10 times a power of ten: the smallest at least `x` (`ceiling`) or the nearest.
double NiceNumber(double x, bool ceiling) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double fraction = x / power;
    double nice = 10;
    if (ceiling) {
        nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    } else {
        nice = fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10;
    }
    return nice * power;
}

}  // namespace

LabelStyle ChooseLabelStyle(double minimum, double maximum) {
    const double low = std::fabs(minimum);
    const double high = std::fabs(maximum);
    if (low == 0 && high == 0) {
        return LabelStyle::Fixed;
    }
    if (low > kLargest || high > kLargest || (low < kSmallest && high < kSmallest)) {
        return LabelStyle::Exponent;
    }
    return LabelStyle::Fixed;
}

QString LabelFormat(LabelStyle style, double minimum, double maximum, int tick_count) {
    const int ticks = std::max(tick_count, 2);
    int decimals = style == LabelStyle::Fixed ? 0 : 1;
    for (int i = 0; i < ticks; ++i) {
        // The tick values as the chart computes them.
        const double value = minimum + i * (maximum - minimum) / (ticks - 1);
        decimals =
            std::max(decimals, style == LabelStyle::Fixed ? DecimalsFor(value, decimals)
                                                          : DecimalsFor(Mantissa(value), decimals));
    }
    return QStringLiteral("%.") + QString::number(decimals) +
           QChar(style == LabelStyle::Fixed ? u'f' : u'E');
}

QString InitialBottomFormat() {
    return QStringLiteral("%.3E ");
}

Scale AutoScale(double minimum, double maximum, int preferred_ticks) {
    if (minimum > maximum) {
        std::swap(minimum, maximum);
    }
    if (!(maximum > minimum) || !std::isfinite(maximum - minimum)) {
        return ConstantScale(minimum, preferred_ticks);
    }
    const int ticks = std::max(preferred_ticks, 2);
    const double step = NiceNumber(NiceNumber(maximum - minimum, true) / (ticks - 1), false);
    const double first = std::floor(minimum / step);
    const double last = std::ceil(maximum / step);
    return Scale{first * step, last * step, static_cast<int>(last - first) + 1};
}

Scale ConstantScale(double v, int tick_count) {
    if (v == 0 || !std::isfinite(v)) {
        return Scale{-1.0, 1.0, tick_count};
    }
    const double a = 0.9 * v;
    const double b = 1.1 * v;
    return Scale{std::min(a, b), std::max(a, b), tick_count};
}

}  // namespace ChartAxisFormat

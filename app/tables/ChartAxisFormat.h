// ChartAxisFormat: the scales of the graph above a charted table's grid and how their tick values
// are written. Curves of the program span very different magnitudes — deflections of a few
// hundredths of an inch, soil resistances of thousands of pounds per inch, bending stiffnesses of
// 10^10 lbs-in^2 — so an axis writes plain numbers with digit grouping while they stay readable and
// switches to exponent form for very large or very small values.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

namespace ChartAxisFormat {

// The two ways an axis writes its ticks.
enum class LabelStyle {
    Fixed,     // "#,##0.###": digit grouping, at most three decimals, no trailing zeros
    Exponent,  // "#.0##E-0": one digit before the point, one to three after it, then "E", a minus
               // sign only for a negative exponent and the exponent without leading zeros
};

// Exponent form when the axis' maximum or minimum exceeds 100000 in magnitude or both lie below
// 0.001 in magnitude; fixed form otherwise, and when both are exactly 0.
LabelStyle ChooseLabelStyle(double minimum, double maximum);

// `value` written in `style` with the locale's decimal separator and digit grouping. `decimals`
// is the most decimals shown (of the mantissa, in exponent form); trailing zeros are dropped. A
// value that rounds to zero is written without a sign.
QString FormatTick(double value, LabelStyle style, const QLocale& locale, int decimals = 3);

// An axis range and its evenly spaced ticks, the first at `minimum` and the last at `maximum`.
struct Scale {
    double minimum = 0;
    double maximum = 0;
    int tick_count = 2;
    bool operator==(const Scale&) const = default;
};

// An automatic scale over the values minimum … maximum: round tick steps of 1, 2 or 5 times a
// power of ten, the range widened to whole steps, about `preferred_ticks` ticks. Equal values get
// the constant scale below.
Scale AutoScale(double minimum, double maximum, int preferred_ticks = 5);

// The vertical scale when every vertical value equals v: fixed to 0.9 v … 1.1 v, so that a
// constant curve is drawn as a nearly horizontal line inside the chart. A column of zeros (a new
// table) gets −1 … 1, since ±10 % of 0 is no range.
Scale ConstantScale(double v, int tick_count = 5);

// The scale's tick values. Rounding in the arithmetic leaves a tick meant to be zero as a tiny
// value such as −5.6E-17; it is made exactly zero.
std::vector<double> TickValues(const Scale& scale);

// The ticks written in the style the scale's ends call for. Where two ticks would read alike
// (a range much narrower than its values), further decimals are shown until they differ.
QStringList TickLabels(const Scale& scale, const QLocale& locale);

}  // namespace ChartAxisFormat

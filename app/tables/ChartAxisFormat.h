// ChartAxisFormat: the scales of the graph above a charted table's grid and how their tick values
// are written. Curves of the program span very different magnitudes — deflections of a few
// hundredths of an inch, soil resistances of thousands of pounds per inch, bending stiffnesses of
// 10^10 lbs-in^2 — so an axis writes plain numbers with digit grouping while they stay readable and
// switches to exponent form for very large or very small values.
#pragma once

#include <QString>

namespace ChartAxisFormat {

// The two ways an axis writes its ticks.
enum class LabelStyle {
    Fixed,     // "#,##0.###": digit grouping, at most three decimals, no trailing zeros
    Exponent,  // "#.0##E-0": one digit before the point, one to three after it, then the exponent
};

// Exponent form when the axis' maximum or minimum exceeds 100000 in magnitude or both lie below
// 0.001 in magnitude; fixed form otherwise, and when both are exactly 0.
LabelStyle ChooseLabelStyle(double minimum, double maximum);

// The label format of a value axis, to be read with the chart's localized numbers ("%.<n>f" or
// "%.<n>E"), that writes the `tick_count` evenly spaced ticks from `minimum` to `maximum` in
// `style`: as many decimals (fixed: 0 to 3; exponent: 1 to 3 in the mantissa) as the ticks need.
// The platform writes every tick of an axis with the same number of decimals, where the plain
// form would drop trailing zeros tick by tick.
QString LabelFormat(LabelStyle style, double minimum, double maximum, int tick_count);

// The format of the bottom axis before the first drawing ("#.###E-0 ").
QString InitialBottomFormat();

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

}  // namespace ChartAxisFormat

// Axis scales and tick labels of the charted tables' graph.
#include "ChartAxisFormat.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace ChartAxisFormat {
namespace {

// Labels switch to exponent form when either axis end exceeds kLargest in size, or when both ends
// are below kSmallest.
constexpr double kLargest = 100000.0;
constexpr double kSmallest = 0.001;
// This is the starting number of decimals for tick labels; TickLabels raises it until the labels
// differ.
constexpr int kDecimals = 3;
// Beyond this many decimals a double has nothing more to tell.
constexpr int kMostDecimals = 15;

// 1, 2, 5 or 10 times a power of ten: the smallest at least `x` (`ceiling`) or the nearest.
double NiceNumber(double x, bool ceiling) {
    // This needs x > 0. For example, x = 37 gives power 10 and fraction 3.7, which becomes 50 both
    // as a ceiling and as the nearest. x = 0.23 gives fraction 2.3, which becomes 0.5 as a ceiling
    // and 0.2 as the nearest.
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

// Drops trailing zeros after the decimal separator, keeping at least `keep` decimals.
QString TrimZeros(QString text, QChar separator, int keep) {
    const qsizetype point = text.indexOf(separator);
    if (point < 0) {
        return text;
    }
    qsizetype end = text.size();
    // Zeros are removed only from the end and never into the first `keep` decimals. With keep 0,
    // "12.500" becomes "12.5" and "3.000" becomes "3"; with keep 1, "3.000" becomes "3.0".
    while (end > point + 1 + keep && text.at(end - 1) == u'0') {
        --end;
    }
    if (end == point + 1) {
        --end;  // no decimals left: no separator either
    }
    text.truncate(end);
    return text;
}

}  // namespace

LabelStyle ChooseLabelStyle(double minimum, double maximum) {
    const double low = std::fabs(minimum);
    const double high = std::fabs(maximum);
    // An axis that is all zero keeps fixed labels.
    if (low == 0 && high == 0) {
        return LabelStyle::Fixed;
    }
    if (low > kLargest || high > kLargest || (low < kSmallest && high < kSmallest)) {
        return LabelStyle::Exponent;
    }
    return LabelStyle::Fixed;
}

QString FormatTick(double value, LabelStyle style, const QLocale& locale, int decimals) {
    // Digit grouping always, whatever the locale's own options say.
    QLocale grouped = locale;
    // DefaultNumberOptions leaves OmitGroupSeparator unset, so thousands are grouped.
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString separator = grouped.decimalPoint();
    // Only the first character of the locale's decimal point is used to find the decimals to trim.
    const QChar point = separator.isEmpty() ? QChar(u'.') : separator.at(0);
    if (style == LabelStyle::Fixed) {
        QString text = TrimZeros(grouped.toString(value, 'f', decimals), point, 0);
        // For example, -0.0001 at 3 decimals gives "-0.000", which trims to "-0" and is shown as
        // "0".
        if (text.startsWith(grouped.negativeSign())) {
            // A small negative value rounds to -0.
            const QString digits = text.mid(grouped.negativeSign().size());
            bool zero = true;
            for (QChar c : digits) {
                zero = zero && !(c.isDigit() && c != u'0');
            }
            if (zero) {
                text = digits;
            }
        }
        return text;
    }
    if (value == 0) {
        return grouped.toString(0.0, 'f', 1);
    }
    // For example, 0.00042 has exponent -4 and mantissa 4.2, and with 3 decimals it shows as
    // "4.2E-4".
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    double mantissa = value / std::pow(10.0, exponent);
    // 9.99996 shows as 1.0E1, not 10.0E0.
    const double scale = std::pow(10.0, decimals);
    if (std::fabs(std::round(mantissa * scale) / scale) >= 10.0) {
        mantissa /= 10.0;
        ++exponent;
    }
    return TrimZeros(grouped.toString(mantissa, 'f', decimals), point, 1) + u'E' +
           QString::number(exponent);
}

Scale AutoScale(double minimum, double maximum, int preferred_ticks) {
    if (minimum > maximum) {
        std::swap(minimum, maximum);
    }
    // A span that is zero or not finite (including NaN ends) gets the constant scale.
    if (!(maximum > minimum) || !std::isfinite(maximum - minimum)) {
        return ConstantScale(minimum, preferred_ticks);
    }
    const int ticks = std::max(preferred_ticks, 2);
    // Example with 0..37 and 5 ticks: the range 37 ceils to 50, and 50/4 = 12.5 rounds to the
    // nearest nice number, 10. floor(0/10) = 0 and ceil(3.7) = 4 give Scale{0, 40, 5}.
    const double step = NiceNumber(NiceNumber(maximum - minimum, true) / (ticks - 1), false);
    const double first = std::floor(minimum / step);
    const double last = std::ceil(maximum / step);
    return Scale{first * step, last * step, static_cast<int>(last - first) + 1};
}

Scale ConstantScale(double v, int tick_count) {
    if (v == 0 || !std::isfinite(v)) {
        return Scale{-1.0, 1.0, tick_count};
    }
    // Taking min and max keeps the order for negatives: -5 gives -5.5..-4.5, and 5 gives 4.5..5.5.
    const double a = 0.9 * v;
    const double b = 1.1 * v;
    return Scale{std::min(a, b), std::max(a, b), tick_count};
}

std::vector<double> TickValues(const Scale& scale) {
    const int ticks = std::max(scale.tick_count, 2);
    const double span = scale.maximum - scale.minimum;
    std::vector<double> values;
    for (int i = 0; i < ticks; ++i) {
        double value = scale.minimum + i * span / (ticks - 1);
        // Values within 1e-9 of the span from zero become exactly 0, so a tick that should be zero
        // does not carry a leftover from the floating-point arithmetic into its label.
        if (std::fabs(value) < 1e-9 * std::fabs(span)) {
            value = 0;
        }
        values.push_back(value);
    }
    return values;
}

QStringList TickLabels(const Scale& scale, const QLocale& locale) {
    const LabelStyle style = ChooseLabelStyle(scale.minimum, scale.maximum);
    const std::vector<double> values = TickValues(scale);
    QStringList labels;
    // Decimals are raised until every label differs, or kMostDecimals is reached, which keeps that
    // last set. For example, 10.0001, 10.0002 and 10.0003 all read "10" at 3 decimals but become
    // distinct at 4.
    for (int decimals = kDecimals; decimals <= kMostDecimals; ++decimals) {
        labels.clear();
        for (double value : values) {
            labels.append(FormatTick(value, style, locale, decimals));
        }
        if (QSet<QString>(labels.begin(), labels.end()).size() == labels.size()) {
            break;
        }
    }
    return labels;
}

}  // namespace ChartAxisFormat

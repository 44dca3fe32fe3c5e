// Scales and tick-label formats of the charted tables' graph. Expected values worked out by hand.
#include <gtest/gtest.h>

#include "ChartAxisFormat.h"

using ChartAxisFormat::LabelStyle;
using ChartAxisFormat::Scale;

TEST(ChartAxisFormat, PlainNumbersUnlessVeryLargeOrVerySmall) {
    const struct {
        const char* name;
        double minimum, maximum;
        LabelStyle style;
    } cases[] = {
        {"BothZero", 0, 0, LabelStyle::Fixed},
        {"DeflectionsInInches", -4, 4, LabelStyle::Fixed},
        {"ExactlyTheLargestPlain", -100000, 100000, LabelStyle::Fixed},
        {"MaximumAboveTheLargest", 0, 100000.5, LabelStyle::Exponent},
        {"MinimumBelowMinusTheLargest", -120000, 0, LabelStyle::Exponent},
        {"StiffnessInPoundInches", 1e10, 4e10, LabelStyle::Exponent},
        {"BothBelowTheSmallest", -0.0008, 0.0008, LabelStyle::Exponent},
        {"ZeroAndASmallValue", 0, 0.0005, LabelStyle::Exponent},
        {"SmallestItselfIsPlain", 0, 0.001, LabelStyle::Fixed},
        {"OnlyOneBelowTheSmallest", 0.0005, 0.002, LabelStyle::Fixed},
    };
    // All cases share the one check below, so the trace is what names the failing case in a
    // report.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChartAxisFormat::ChooseLabelStyle(c.minimum, c.maximum), c.style);
    }
}

// Each tick as the two formats write it: plain numbers grouped by thousands with up to three
// decimals and no trailing zeros; exponent form with one to three decimals in the mantissa.
TEST(ChartAxisFormat, TicksReadAsTheFormatsWriteThem) {
    // The German locale swaps the roles of the full stop and the comma, which the LocaleSeparators
    // and ExponentDecimalComma cases rely on.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct {
        const char* name;
        double value;
        LabelStyle style;
        QLocale locale;
        const char* text;
    } cases[] = {
        {"Whole", 2000, LabelStyle::Fixed, english, "2,000"},
        {"NegativeGrouped", -1234567.5, LabelStyle::Fixed, english, "-1,234,567.5"},
        {"TrailingZerosDropped", 0.25, LabelStyle::Fixed, english, "0.25"},
        {"ThreeDecimalsAtMost", 0.12345, LabelStyle::Fixed, english, "0.123"},
        {"RoundingNoiseOfZeroHasNoSign", -5.551115123125783e-17, LabelStyle::Fixed, english, "0"},
        {"SmallNegativeRoundsToZero", -0.0004, LabelStyle::Fixed, english, "0"},
        {"LocaleSeparators", -1234.5, LabelStyle::Fixed, german, "-1.234,5"},
        {"ExponentOneDecimalAtLeast", 150000, LabelStyle::Exponent, english, "1.5E5"},
        {"ExponentWholeMantissa", 2e10, LabelStyle::Exponent, english, "2.0E10"},
        {"ExponentThreeDecimalsAtMost", 3.04567e10, LabelStyle::Exponent, english, "3.046E10"},
        {"NegativeExponent", -0.0005, LabelStyle::Exponent, english, "-5.0E-4"},
        {"MantissaRoundsUpToTen", 9.99996e7, LabelStyle::Exponent, english, "1.0E8"},
        {"ExponentDecimalComma", 2.5e6, LabelStyle::Exponent, german, "2,5E6"},
        {"ExponentZero", 0, LabelStyle::Exponent, english, "0.0"},
    };
    // Worked roundings from the table: 0.12345 keeps three decimals as 0.123. −0.0004 rounds to
    // zero and loses its sign, as does the −5.55E−17 that floating-point arithmetic leaves.
    // 9.99996E7 has mantissa 9.99996, which at three decimals is 10.000, so the expected text
    // renormalises it to 1.0E8.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChartAxisFormat::FormatTick(c.value, c.style, c.locale),
                  QString::fromUtf8(c.text));
    }
}

// Each scale is minimum, maximum and tick count, with the ticks evenly spaced. −2000 … 2000 in 5
// ticks steps by 1000, 1E10 … 4E10 in 4 ticks steps by 1E10, and −4E−5 … 6E−5 in 6 ticks steps by
// 2E−5, where the zero tick is written 0.0 because exponent form writes zero that way.
TEST(ChartAxisFormat, TickLabelsOfWholeScales) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        const char* name;
        Scale scale;
        QStringList labels;
    } cases[] = {
        {"Resistances", {-2000, 2000, 5}, {"-2,000", "-1,000", "0", "1,000", "2,000"}},
        // The tick meant as 0, −0.1 + 0.6 / 6, comes out of the arithmetic a little off zero.
        {"TenthsAroundZero", {-0.1, 0.5, 7}, {"-0.1", "0", "0.1", "0.2", "0.3", "0.4", "0.5"}},
        {"Stiffnesses", {1e10, 4e10, 4}, {"1.0E10", "2.0E10", "3.0E10", "4.0E10"}},
        {"SmallExponentsWithAZeroTick",
         {-4e-5, 6e-5, 6},
         {"-4.0E-5", "-2.0E-5", "0.0", "2.0E-5", "4.0E-5", "6.0E-5"}},
        // ±10 % of 0.002 in steps of 0.0001: three decimals would read 0.002 three times.
        {"NarrowRangeShowsMoreDecimals",
         {0.0018, 0.0022, 5},
         {"0.0018", "0.0019", "0.002", "0.0021", "0.0022"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChartAxisFormat::TickLabels(c.scale, english), c.labels);
    }
}

// EqualValues expects the same result as ConstantScale(5), whose ±10 % gives 4.5 … 5.5. Reversed
// expects the ends to be put in order before rounding, so 3, −3 gives the scale of −3, 3.
TEST(ChartAxisFormat, AutomaticScalesTakeRoundSteps) {
    const struct {
        const char* name;
        double minimum, maximum;
        Scale scale;
    } cases[] = {
        // Range 6 → 10; step 10 / 4 = 2.5 → 2; −3 … 3 widens to −4 … 4.
        {"PyCurveDeflections", -3, 3, {-4, 4, 5}},
        // Range 2400 → 5000; step 1250 → 1000.
        {"PyCurveResistances", -1200, 1200, {-2000, 2000, 5}},
        // Range 3e10 → 5e10; step 1.25e10 → 1e10.
        {"BendingStiffness", 1e10, 3.2e10, {1e10, 4e10, 4}},
        {"EqualValuesGetTheConstantScale", 5, 5, {4.5, 5.5, 5}},
        {"Reversed", 3, -3, {-4, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Scale got = ChartAxisFormat::AutoScale(c.minimum, c.maximum);
        // The ends come from stepped arithmetic, so they are compared to within a few units in the
        // last place, while the tick count must match exactly.
        EXPECT_DOUBLE_EQ(got.minimum, c.scale.minimum);
        EXPECT_DOUBLE_EQ(got.maximum, c.scale.maximum);
        EXPECT_EQ(got.tick_count, c.scale.tick_count);
    }
}

// Worked values: 2.9E10 × 0.9 = 2.61E10 and 2.9E10 × 1.1 = 3.19E10. For −50 the same factors give
// −45 and −55, which the expectations put in order as −55 … −45.
TEST(ChartAxisFormat, ConstantScaleIsTenPercentEitherSide) {
    Scale got = ChartAxisFormat::ConstantScale(2.9e10);
    EXPECT_DOUBLE_EQ(got.minimum, 2.61e10);
    EXPECT_DOUBLE_EQ(got.maximum, 3.19e10);
    // A negative value keeps the smaller end first.
    got = ChartAxisFormat::ConstantScale(-50);
    EXPECT_DOUBLE_EQ(got.minimum, -55);
    EXPECT_DOUBLE_EQ(got.maximum, -45);
    // Zero has no ten per cent.
    got = ChartAxisFormat::ConstantScale(0);
    EXPECT_DOUBLE_EQ(got.minimum, -1);
    EXPECT_DOUBLE_EQ(got.maximum, 1);
}

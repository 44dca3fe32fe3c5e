// Unit names and conversion factors of the unit placeholders.
#include <gtest/gtest.h>

#include "UnitPlaceholders.h"

namespace {

// One SI unit in English units, per token.
constexpr long double kF = 224.8089237L;
constexpr long double kF1 = 0.2248089237L;
constexpr long double kF2 = 0.1124044745L;
constexpr long double kF4 = 5.7101483L;
constexpr long double kL = 39.37007874L;
constexpr long double kL1 = 0.03937007874L;
constexpr long double kL2 = 3.280839895L;

// Every token on its own: its names in the three systems and its SI-to-English factor, in both
// token sets. A token the charted tables do not know is read as the plain force or length token
// followed by a separator (names: the "F" or "L" is replaced and the digit stays; factors: F4 → F,
// L3 → L).
TEST(UnitPlaceholders, EveryTokenNamesAndFactors) {
    const struct {
        const char* token;
        const char* english;
        const char* si;
        const char* other;
        long double si_to_english;
        const char* charted_english;
        long double charted_si_to_english;
    } cases[] = {
        {"F", "lbs", "kN", "F", 224.8089237L, "lbs", 224.8089237L},
        {"F1", "kips", "kN", "F", 0.2248089237L, "kips", 0.2248089237L},
        {"F2", "tons", "kN", "F", 0.1124044745L, "tons", 0.1124044745L},
        {"F4", "lb-sec2/in", "Mg", "M", 5.7101483L, "lbs4", 224.8089237L},
        {"F5", "sec", "sec", "T", 1.0L, "lbs5", 224.8089237L},
        {"F6", "slug", "Mg", "F", 68.364249L, "lbs6", 224.8089237L},
        {"L", "in", "m", "L", 39.37007874L, "in", 39.37007874L},
        {"L1", "in", "mm", "L", 0.03937007874L, "in", 0.03937007874L},
        {"L2", "ft", "m", "L", 3.280839895L, "ft", 3.280839895L},
        {"L3", "rad", "rad", "L", 1.0L, "in3", 39.37007874L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(UnitNames(c.token, 1), QString(c.english));
        EXPECT_EQ(UnitNames(c.token, 2), QString(c.si));
        EXPECT_EQ(UnitNames(c.token, 3), QString(c.other));
        EXPECT_EQ(UnitNames(c.token, 1, UnitTokenSet::Charted), QString(c.charted_english));
        EXPECT_NEAR(static_cast<double>(ConversionFactor(2, 1, c.token) / c.si_to_english), 1.0,
                    1e-15);
        EXPECT_NEAR(static_cast<double>(ConversionFactor(1, 2, c.token) * c.si_to_english), 1.0,
                    1e-15);
        EXPECT_NEAR(static_cast<double>(ConversionFactor(2, 1, c.token, UnitTokenSet::Charted) /
                                        c.charted_si_to_english),
                    1.0, 1e-15);
    }
}

struct NameCase {
    const char* placeholder;
    int units;
    UnitTokenSet tokens;
    const char* expected;
};

TEST(UnitPlaceholders, UnitNamesPerSystem) {
    const UnitTokenSet full = UnitTokenSet::Full;
    const UnitTokenSet chart = UnitTokenSet::Charted;
    const NameCase cases[] = {
        {"F/L2^3", 1, full, "lbs/ft^3"},
        {"F/L2^3", 2, full, "kN/m^3"},
        {"F/L2^3", 3, full, "F/L^3"},
        {"F-L/RAD.", 1, full, "lbs-in/RAD."},
        {"F-L^2", 2, full, "kN-m^2"},
        {"F1-L1", 1, full, "kips-in"},
        {"F1-L1", 2, full, "kN-mm"},
        {"F2/L3", 1, full, "tons/rad"},
        // A name inserted for one token is not searched again by that token, nor does an English
        // name contain a later token.
        {"F4/L", 1, full, "lb-sec2/in/in"},
        {"F4", 3, full, "M"},
        {"F5", 3, full, "T"},
        {"F6", 2, full, "Mg"},
        {"SEE NOTES", 1, full, "SEE NOTES"},
        {"SEE NOTES", 2, full, "SEE NOTES"},
        {"", 2, full, ""},
        {"f-l/L2", 1, full, "f-l/ft"},  // tokens are upper case only
        // The charted tables do not know F4, F5, F6 or L3: "F" and "L" take their places.
        {"F4/L3", 1, chart, "lbs4/in3"},
        {"F/L2^3", 2, chart, "kN/m^3"},
        {"F1-L1", 1, chart, "kips-in"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(UnitNames(c.placeholder, c.units, c.tokens), QString(c.expected))
            << c.placeholder << " in system " << c.units;
    }
}

struct FactorCase {
    const char* placeholder;
    int from;
    int to;
    UnitTokenSet tokens;
    long double expected;
};

TEST(UnitPlaceholders, ConversionFactors) {
    const UnitTokenSet full = UnitTokenSet::Full;
    const UnitTokenSet chart = UnitTokenSet::Charted;
    const FactorCase cases[] = {
        // pounds per cubic foot → kN/m³
        {"F/L2^3", 1, 2, full, kL2 * kL2 * kL2 / kF},
        {"F/L2^3", 2, 1, full, kF / (kL2 * kL2 * kL2)},
        {"L2", 1, 2, full, 1 / kL2},          // feet → metres
        {"L1", 1, 2, full, 1 / kL1},          // inches → millimetres
        {"F-L^2", 2, 1, full, kF * kL * kL},  // kN·m² → lbs·in²
        {"F-L", 2, 1, full, kF * kL},
        {"F-L/RAD.", 2, 1, full, kF * kL},  // the text after "/" has no token
        {"F/L", 1, 2, full, kL / kF},
        {"F/L2^2", 1, 2, full, kL2 * kL2 / kF},
        {"F/L^3", 2, 1, full, kF / (kL * kL * kL)},
        {"F/L2", 2, 1, full, kF / kL2},
        {"F1/L1^2", 2, 1, full, kF1 / (kL1 * kL1)},
        {"F2", 2, 1, full, kF2},
        {"F4", 2, 1, full, kF4},
        {"F^2", 2, 1, full, kF * kF},
        {"L3", 2, 1, full, 1.0L},
        // A length part without an exponent digit counts as the first power.
        {"L2^", 2, 1, full, kL2},
        {"SEE NOTES", 1, 2, full, 1.0L},
        {"f-l/L2", 1, 2, full, kL2},
        {"", 1, 2, full, 1.0L},
        {"F/L2^3", 1, 1, full, 1.0L},
        {"F/L2^3", 1, 3, full, 1.0L},
        {"F/L2^3", 3, 2, full, 1.0L},
        // Charted: F4 is read as F followed by one separator character, L3 as L.
        {"F4", 2, 1, chart, kF},
        {"L3", 2, 1, chart, kL},
        {"F1-L2", 2, 1, chart, kF1 * kL2},
    };
    for (const FactorCase& c : cases) {
        const long double factor = ConversionFactor(c.from, c.to, c.placeholder, c.tokens);
        EXPECT_NEAR(static_cast<double>(factor / c.expected), 1.0, 1e-15)
            << c.placeholder << " " << c.from << "→" << c.to;
    }
}

TEST(UnitPlaceholders, EnglishToSiAndBackIsIdentity) {
    for (const char* placeholder : {"F/L2^3", "F-L^2", "F/L", "L1", "F-L/RAD.", "F/L2"}) {
        const long double value = 123.456L;
        const long double there = value * ConversionFactor(1, 2, placeholder);
        const long double back = there * ConversionFactor(2, 1, placeholder);
        EXPECT_NEAR(static_cast<double>(back), static_cast<double>(value), 1e-12) << placeholder;
    }
}

TEST(UnitPlaceholders, LabelNamesReplaceOneForceAndOneLengthToken) {
    const struct {
        const char* placeholder;
        int units;
        const char* expected;
    } cases[] = {
        {"F/L2^2", 1, "lbs/ft^2"},
        {"F/L2^2", 2, "kN/m^2"},
        {"F/L2^2", 3, "F/L2^2"},  // shown unchanged
        {"L2", 1, "ft"},
        {"F-L/RAD.", 1, "lbs-in/RAD."},
        {"F1-L1", 2, "kN-mm"},
        // Only the first force token found is replaced, in all its occurrences.
        {"F6/F", 1, "slug/F"},
        {"L2/L", 2, "m/L"},
        {"", 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LabelUnitNames(c.placeholder, c.units), QString(c.expected))
            << c.placeholder << " in system " << c.units;
    }
}

}  // namespace

// Unit placeholders: short texts such as "F/L2^3" naming the dimension of a quantity with force
// tokens F, F1, F2, F4, F5, F6 and length tokens L, L1, L2, L3. They give column captions, label
// captions and the factors by which stored values change when the units system changes.
// Units systems: 1 English (pounds, inches, feet), 2 SI (kilonewtons, metres), 3 other (F, L).
#pragma once

#include <QString>

// Which tokens are recognised. The charted tables know only F, F1, F2, L, L1 and L2.
enum class UnitTokenSet { Full, Charted };

// The placeholder with its tokens replaced by the names of the given units system
// ("F/L2^3" → "lbs/ft^3" in English units, "kN/m^3" in SI units).
QString UnitNames(const QString& placeholder, int units, UnitTokenSet tokens = UnitTokenSet::Full);

// The factor by which a value in units system `from` is multiplied to express it in system `to`.
// Only changes between English (1) and SI (2) convert; every other pair gives 1.
long double ConversionFactor(int from, int to, const QString& placeholder,
                             UnitTokenSet tokens = UnitTokenSet::Full);

// The units text of a numeric field's label: a simpler substitution than UnitNames. For systems
// 1 and 2 one force token (the first of F6, F5, F4, F2, F1 present, else every "F") and one length
// token (the first of L2, L1, L3 present, else every "L") are replaced; system 3 shows the
// placeholder unchanged.
QString LabelUnitNames(const QString& placeholder, int units);

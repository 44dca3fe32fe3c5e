// Conversion between the model's base units and the units a dialog field shows.
#include "StorageUnits.h"

#include <cmath>

#include "NumberFormat.h"

namespace {

constexpr int kEnglish = 1;
// Significant digits a double holds faithfully.
constexpr int kModelDigits = 15;
constexpr long double kInchesPerFoot = 12.0L;
constexpr long double kSquareInchesPerSquareFoot = 144.0L;

enum class Shown { AsStored, Feet, PerSquareFoot };

Shown ShownAs(const QString& placeholder, int units) {
    if (units != kEnglish) {
        return Shown::AsStored;
    }
    if (placeholder == QLatin1String("L2")) {
        return Shown::Feet;
    }
    if (placeholder == QLatin1String("F/L2^2")) {
        return Shown::PerSquareFoot;
    }
    return Shown::AsStored;
}

}  // namespace

long double ToModelPrecision(long double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    long double rounded = value;
    // Read with the program's own decimal reader: the C library's follows the user's locale.
    if (ParseDecimal(FormatGeneral(value, kModelDigits), u'.', rounded) != ParseResult::Ok) {
        return value;
    }
    return rounded;
}

long double ShownValue(long double stored, const QString& placeholder, int units) {
    switch (ShownAs(placeholder, units)) {
        case Shown::Feet:
            return stored / kInchesPerFoot;
        case Shown::PerSquareFoot:
            return stored * kSquareInchesPerSquareFoot;
        case Shown::AsStored:
            break;
    }
    return stored;
}

long double StoredValue(long double shown, const QString& placeholder, int units) {
    switch (ShownAs(placeholder, units)) {
        case Shown::Feet:
            return shown * kInchesPerFoot;
        case Shown::PerSquareFoot:
            return shown / kSquareInchesPerSquareFoot;
        case Shown::AsStored:
            break;
    }
    return shown;
}

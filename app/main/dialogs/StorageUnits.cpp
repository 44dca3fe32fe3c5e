// Conversion between the model's base units and the units a dialog field shows.
#include "StorageUnits.h"

#include <charconv>
#include <cmath>

#include "NumberFormat.h"

namespace {

constexpr int kEnglish = 1;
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

long double FromModel(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    long double decimal = value;
    // Read with the program's own decimal reader: the C library's follows the user's locale.
    if (ParseDecimal(QString::fromLatin1(text, result.ptr - text), u'.', decimal) !=
        ParseResult::Ok) {
        return value;
    }
    return decimal;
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

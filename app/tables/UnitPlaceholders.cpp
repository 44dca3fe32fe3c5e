// Names and SI-to-English factors of the unit tokens.
#include "UnitPlaceholders.h"

#include <array>
#include <cmath>

namespace {

struct Token {
    const char* token;
    const char* english;
    const char* si;
    const char* other;
};

// One SI unit expressed in the English unit of the same token.
constexpr long double kForceFactor[] = {
    224.8089237L,   // F: kN → lbs
    0.2248089237L,  // F1: kN → kips
    0.1124044745L,  // F2: kN → tons
    1.0L,           // (no F3)
    5.7101483L,     // F4: Mg → lb-sec2/in (mass)
    1.0L,           // F5: sec → sec (time)
    68.364249L,     // F6: Mg → slug
};
constexpr long double kLengthFactor[] = {
    39.37007874L,    // L: m → in
    0.03937007874L,  // L1: mm → in
    3.280839895L,    // L2: m → ft
    1.0L,            // L3: rad → rad
};

// Replacement order: longer force tokens before "F", longer length tokens before "L".
constexpr std::array<Token, 10> kFullOrder{{
    {"F2", "tons", "kN", "F"},
    {"F1", "kips", "kN", "F"},
    {"F4", "lb-sec2/in", "Mg", "M"},
    {"F5", "sec", "sec", "T"},
    {"F6", "slug", "Mg", "F"},
    {"F", "lbs", "kN", "F"},
    {"L3", "rad", "rad", "L"},
    {"L2", "ft", "m", "L"},
    {"L1", "in", "mm", "L"},
    {"L", "in", "m", "L"},
}};
constexpr std::array<Token, 6> kChartedOrder{{
    {"F2", "tons", "kN", "F"},
    {"F1", "kips", "kN", "F"},
    {"F", "lbs", "kN", "F"},
    {"L2", "ft", "m", "L"},
    {"L1", "in", "mm", "L"},
    {"L", "in", "m", "L"},
}};

const char* NameIn(const Token& t, int units) {
    switch (units) {
        case 1:
            return t.english;
        case 2:
            return t.si;
        default:
            return t.other;
    }
}

template <std::size_t N>
QString Replace(QString text, const std::array<Token, N>& order, int units) {
    // QString::replace scans left to right and does not search the inserted text again.
    for (const Token& t : order) {
        text.replace(QLatin1String(t.token), QLatin1String(NameIn(t, units)));
    }
    return text;
}

int DigitAt(const QString& s, int index) {
    if (index >= s.size()) {
        return -1;
    }
    const QChar c = s[index];
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : -1;
}

bool ForceDigitKnown(int digit, UnitTokenSet tokens) {
    if (tokens == UnitTokenSet::Charted) {
        return digit >= 0 && digit <= 2;
    }
    return digit == 0 || digit == 1 || digit == 2 || digit == 4 || digit == 5 || digit == 6;
}

bool LengthDigitKnown(int digit, UnitTokenSet tokens) {
    return digit >= 0 && digit <= (tokens == UnitTokenSet::Charted ? 2 : 3);
}

// Factor of one side of the placeholder (numerator or denominator): force part × length part.
long double SideFactor(QString side, UnitTokenSet tokens) {
    long double force = 1.0L;
    if (side.startsWith(u'F')) {
        // "F" without a known digit is the plain force token, read as "F0".
        if (!ForceDigitKnown(DigitAt(side, 1), tokens)) {
            side.insert(1, u'0');
        }
        const int digit = DigitAt(side, 1);
        int exponent = 1;
        int consumed = 3;  // the token and one separator character
        if (side.size() > 2 && side[2] == u'^') {
            const int e = DigitAt(side, 3);
            exponent = e >= 0 ? e : 1;
            consumed = 5;  // token, "^", exponent and one separator character
        }
        force = std::pow(kForceFactor[digit], static_cast<long double>(exponent));
        side = side.mid(consumed);
    }
    long double length = 1.0L;
    if (side.startsWith(u'L')) {
        if (!LengthDigitKnown(DigitAt(side, 1), tokens)) {
            side.insert(1, u'0');
        }
        const int digit = DigitAt(side, 1);
        // The exponent is the character after "Ln^". A part of exactly three characters ("L2^")
        // has no exponent digit and counts as the first power, as does a non-digit there.
        const int e = DigitAt(side, 3);
        const int exponent = e >= 0 ? e : 1;
        length = std::pow(kLengthFactor[digit], static_cast<long double>(exponent));
    }
    return force * length;
}

}  // namespace

QString UnitNames(const QString& placeholder, int units, UnitTokenSet tokens) {
    if (tokens == UnitTokenSet::Charted) {
        return Replace(placeholder, kChartedOrder, units);
    }
    return Replace(placeholder, kFullOrder, units);
}

long double ConversionFactor(int from, int to, const QString& placeholder, UnitTokenSet tokens) {
    if (!((from == 1 && to == 2) || (from == 2 && to == 1))) {
        return 1.0L;
    }
    const qsizetype slash = placeholder.indexOf(u'/');
    const long double numerator =
        SideFactor(slash < 0 ? placeholder : placeholder.left(slash), tokens);
    const long double denominator =
        slash < 0 ? 1.0L : SideFactor(placeholder.mid(slash + 1), tokens);
    // The factors take an SI value to English units.
    return from == 1 ? denominator / numerator : numerator / denominator;
}

QString LabelUnitNames(const QString& placeholder, int units) {
    if (units != 1 && units != 2) {
        return placeholder;
    }
    const bool english = units == 1;
    QString text = placeholder;
    struct Name {
        const char* token;
        const char* english;
        const char* si;
    };
    static constexpr Name kForces[] = {{"F6", "slug", "Mg"},       {"F5", "sec", "sec"},
                                       {"F4", "lb-sec2/in", "Mg"}, {"F2", "tons", "kN"},
                                       {"F1", "kips", "kN"},       {"F", "lbs", "kN"}};
    static constexpr Name kLengths[] = {
        {"L2", "ft", "m"}, {"L1", "in", "mm"}, {"L3", "rad", "rad"}, {"L", "in", "m"}};
    for (const Name& n : kForces) {
        if (text.contains(QLatin1String(n.token)) || n.token[1] == '\0') {
            text.replace(QLatin1String(n.token), QLatin1String(english ? n.english : n.si));
            break;
        }
    }
    for (const Name& n : kLengths) {
        if (text.contains(QLatin1String(n.token)) || n.token[1] == '\0') {
            text.replace(QLatin1String(n.token), QLatin1String(english ? n.english : n.si));
            break;
        }
    }
    return text;
}

// The short unit texts of the report, chosen per problem by its units code.
#pragma once

#include <string>

namespace korval {

struct UnitLabels {
    std::string length;        // wide length, 3 columns: " IN", "  M", "  L"
    std::string force;         // wide force, 4 columns: " LBS", "  KN", "   F"
    std::string short_length;  // narrow length, 2 columns: "IN", " M", " L"
    std::string short_force;   // narrow force, 3 columns: "LBS", " KN", "  F"
};

// 1 English (pounds, inches), 2 SI (kilonewtons, metres), any other code consistent units F, L.
inline UnitLabels UnitLabelsFor(int units_code) {
    if (units_code == 1) {
        return {" IN", " LBS", "IN", "LBS"};
    }
    if (units_code == 2) {
        return {"  M", "  KN", " M", " KN"};
    }
    return {"  L", "   F", " L", "  F"};
}

// Unit weight of water: kN/m³ in SI, lb/in³ otherwise (also used for consistent units).
inline double UnitWeightOfWater(int units_code) { return units_code == 2 ? 9.81 : 0.036; }

}  // namespace korval

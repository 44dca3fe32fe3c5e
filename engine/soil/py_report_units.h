// Unit texts of the column headings in the soil-profile and p-y curve report sections, built from
// the narrow unit pieces of the problem: "IN", "LBS/IN**2", "LBS/IN**3", "LBS/IN" in English units.
#pragma once

#include <string>

#include "common/unit_labels.h"

namespace korval {

struct ReportUnits {
    explicit ReportUnits(const UnitLabels& u)
        : length(u.short_length),
          stress(u.short_force + "/" + u.short_length + "**2"),
          unit_weight(u.short_force + "/" + u.short_length + "**3"),
          force_per_length(u.short_force + "/" + u.short_length) {}

    std::string length;
    std::string stress;
    std::string unit_weight;
    std::string force_per_length;
};

}  // namespace korval

// From the two branches of a generated p-y curve, as the curve file carries them, to the single
// curve the solver uses.
#pragma once

#include <array>

namespace korval {

inline constexpr int kGeneratedFilePoints = 34;  // 17 excavation-side, then 17 backfill-side
inline constexpr int kAssembledPoints = 33;

struct AssembledCurve {
    std::array<double, kAssembledPoints> y{};
    std::array<double, kAssembledPoints> p{};
};

// The file's points 1..17 are the excavation side and 18..34 the backfill side, each from its
// origin with y ≥ 0. The assembled curve runs from the largest deflection towards the backfill
// (negative y) to the largest towards the excavation, with p opposing y: the backfill side
// mirrored (its points 34..18, y negated, p kept), then the excavation side's points 2..17 (y kept,
// p negated). The backfill side's origin stands for both at zero deflection, carrying +pa; the
// excavation side's origin (−pa before negation) is the same point and is not used.
AssembledCurve AssembleBranchesIntoCurve(const std::array<double, kGeneratedFilePoints>& file_y,
                                         const std::array<double, kGeneratedFilePoints>& file_p);


}  // namespace korval

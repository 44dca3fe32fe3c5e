// Lateral pressure on the wall from surcharge loads on the backfill: point, line and strip loads
// at a horizontal distance from the wall, turned into lateral pressure by elastic closed-form
// solutions normalised by the free height of the wall, and the report section that lists them.
#pragma once

#include <ostream>

#include "common/run_context.h"
#include "common/unit_labels.h"

namespace korval {

// Lateral surcharge pressure (F/L², per unit width) at depth `depth` below the top of the wall
// from every surcharge row of `soil`, with `free_height` the free height of the wall H.
//
// Each row acts as a staircase of steps H/50: its closed-form pressure is evaluated on the grid
// z_k = k·0.02·H (k = 1..50), and a depth takes the value of the deepest grid point lying above
// it (0 at or above the first grid point, the value at H below the excavation level). The rows
// add up. Without rows the result is 0; with rows and a free height of 0 or less the forms are
// undefined and the analysis stops (generator stop "5").
double LateralSurchargePressure(const SoilInput& soil, double free_height, double depth);

// Closed-form lateral pressure (F/L²) of one surcharge load at depth `depth` below the backfill
// surface, for a wall of free height `free_height` > 0 (0 for an unknown load kind):
//   point load Q:  m ≤ 0.4: 0.28·(Q/H²)·n²/(0.16 + n²)³,  m > 0.4: 1.77·(Q/H²)·m²n²/(m² + n²)³
//   line load qL:  m ≤ 0.4: 0.203·(qL/H)·n/(0.16 + n²)², m > 0.4: (4/π)·(qL/H)·m²n/(m² + n²)²
//   strip load qS: (2qS/π)·(β − sin β·cos 2α)
// with m = X/H and n = z/H. The point and line forms are the elastic (Boussinesq) solutions as
// modified by model tests for a rigid wall; the strip form is the elastic solution doubled for an
// unyielding wall, where β is the angle the strip subtends at the point and α the angle from the
// vertical to the bisector of β.
double SurchargeLoadPressure(const SurchargeLoad& load, double free_height, double depth);

// Resultant lateral force (F/L, per unit width) of every surcharge row on the layer from `top`
// down to `top` + `thickness`: each row's closed-form pressure summed over ten equal slices,
// evaluated at the bottom of each slice. This is the surcharge share of the layer force.
double SurchargeLayerForce(const SoilInput& soil, double free_height, double top, double thickness);

// The stop for surcharge loads on a wall without free height.
[[noreturn]] void StopForSurchargeWithoutFreeHeight();

// The report section "SURCHARGE INFORMATION": the uniform surface pressure and every row.
void WriteSurchargeInformation(std::ostream& out, const SoilInput& soil, const UnitLabels& labels);

}  // namespace korval

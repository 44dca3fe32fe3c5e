// Lateral pressure on the wall from surcharge loads on the backfill.
#pragma once

#include "common/run_context.h"

namespace korval {

// Lateral surcharge pressure (F/L², per unit width) at depth `depth` below the top of the wall
// from every surcharge row of `soil`, with `free_height` the free height of the wall H.
double LateralSurchargePressure(const SoilInput& soil, double free_height, double depth);

}  // namespace korval

// Report sections of the earth-pressure module: the wall and soil input after the layer
// division, the vertical stresses, the coefficients, the layer forces and the warnings.
#pragma once

#include <ostream>
#include <string_view>

#include "common/unit_labels.h"
#include "soil/earth_pressure_layers.h"

namespace korval {

// Two empty lines, a box of asterisks round the centred title (50 columns, indented 6), and an
// empty line.
void WriteBanner(std::ostream& out, std::string_view title);

void WriteWallInformation(std::ostream& out, const EarthPressureModel& model,
                          const UnitLabels& labels);
void WriteSoilInformation(std::ostream& out, const EarthPressureModel& model);
void WriteOverburdenStress(std::ostream& out, const EarthPressureModel& model,
                           const UnitLabels& labels);
void WriteCoefficients(std::ostream& out, const EarthPressureModel& model);

// The warning for a backfill slope not smaller than a layer's friction angle (also written to
// the run notes).
void WriteSlopeWarning(std::ostream& out);

void WriteLayerForces(std::ostream& out, const EarthPressureModel& model, const UnitLabels& labels);

// The water forces of the drained layers below the backfill water table and above the
// excavation level; written when the water table lies above the excavation level or matches no
// layer top.
void WriteWaterForces(std::ostream& out, const EarthPressureModel& model);

inline constexpr std::string_view kNegativeNetMessage = "Net active pressure is negative.";

}  // namespace korval

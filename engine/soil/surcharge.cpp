// Placeholder until the surcharge module lands: no surcharge pressure.
#include "soil/surcharge.h"

namespace korval {

double LateralSurchargePressure(const SoilInput&, double, double) { return 0.0; }

}  // namespace korval

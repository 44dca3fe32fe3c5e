// Placeholder until the beam-column solver lands: no solution, no results section.
#include "solver/iteration.h"

namespace korval {

void IterateProblem(RunContext&) {}

}  // namespace korval

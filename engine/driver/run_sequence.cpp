// One analysis run over the problems of a data file.
#include "driver/run_sequence.h"

namespace korval {

void RunAnalysis(const RunFiles&, const std::filesystem::path&, std::ostream*) {}

void RunFromNamesFile(std::ostream*) {}

}  // namespace korval

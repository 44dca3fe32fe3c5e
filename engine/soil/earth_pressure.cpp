// Placeholder until the earth-pressure module lands: writes an empty pressure file, so that a
// run goes on without generated earth pressure and reports none.
#include "soil/earth_pressure.h"

#include <fstream>

#include "common/case_insensitive_file.h"

namespace korval {

void GenerateEarthPressure(RunContext& ctx) {
    std::ofstream out(PrepareFileForCreation(ctx.work_dir, "bmwall.001"));
    out << 0 << '\n';
}

}  // namespace korval

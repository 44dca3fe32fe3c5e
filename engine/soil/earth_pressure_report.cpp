// Report sections of the earth-pressure module.
#include "soil/earth_pressure_report.h"

#include <string>

#include "common/record_format.h"

namespace korval {
namespace {

constexpr int kBoxWidth = 50;

// A line with each text starting at its 1-based column.
std::string Columns(std::initializer_list<std::pair<int, std::string_view>> items) {
    std::string line;
    for (const auto& [column, text] : items) {
        const std::size_t at = static_cast<std::size_t>(column - 1);
        if (line.size() < at) {
            line.resize(at, ' ');
        }
        // Each text is placed by padding the line with blanks up to its column and then
        // overwriting from there. A later text overwrites an earlier one where they overlap. For
        // example, {{25, "TOTAL"}, {37, "TOTAL UNIT"}} gives 24 blanks, TOTAL in columns 25 to 29,
        // blanks to column 36, and TOTAL UNIT from column 37.
        line.replace(at, std::min(text.size(), line.size() - at), text);
    }
    return line;
}

// The stress unit label is the force label over the short length label, squared in the same **
// notation as the unit-weight label.
std::string Stress(const UnitLabels& labels) {
    return labels.force + "/" + labels.short_length + "**2";
}

}  // namespace

void WriteBanner(std::ostream& out, std::string_view title) {
    const std::string stars(kBoxWidth, '*');
    // The box is 50 columns including both asterisk borders, so the title is centred in the 48
    // columns between them.
    const std::size_t inner = kBoxWidth - 2;
    // The blanks left of the title are half of what remains of the 48 inner columns, with the odd
    // one going left. "EFFECTIVE OVERBURDEN STRESS" (27 characters) gets 11 blanks on the left and
    // 10 on the right; a title of 48 characters or more starts at once.
    const std::size_t left = title.size() < inner ? (inner + 1 - title.size()) / 2 : 0;
    std::string middle = std::string(left, ' ') + std::string(title);
    // This pads the right side up to the inner width or cuts a longer title, so the closing
    // asterisk always lands in the box's last column.
    middle.resize(inner, ' ');
    out << "\n\n      " << stars << "\n      *" << middle << "*\n      " << stars << "\n\n";
}

void WriteWallInformation(std::ostream& out, const EarthPressureModel& model,
                          const UnitLabels& labels) {
    // The unit-weight label is force over short length cubed, used for the unit weight of water.
    const std::string unit_weight = labels.force + "/" + labels.short_length + "**3";
    WriteBanner(out, "WALL INFORMATION");
    WriteRecord(out, "(6X, 'FREE HEIGHT OF WALL                    = ', E10.3, A)",
                {model.free_height, labels.length});
    WriteRecord(out, "(6X, 'WIDTH FOR EARTH PRESSURE, WA           = ', E10.3, A)",
                {model.width_active, labels.length});
    WriteRecord(out, "(6X, 'WIDTH FOR SOIL RESISTANCE, WP          = ', E10.3, A)",
                {model.width_resistance, labels.length});
    WriteRecord(out, "(6X, 'DEPTH TO THE WATER TABLE AT BACKFILL   = ', E10.3, A)",
                {model.water_backfill, labels.length});
    WriteRecord(out, "(6X, 'DEPTH TO THE WATER TABLE AT EXCAVATION = ', E10.3, A)",
                {model.water_excavation, labels.length});
    WriteRecord(out, "(6X, 'UNIT WEIGHT OF WATER                   = ', E10.3, A)",
                {model.gamma_w, unit_weight});
    WriteRecord(out, "(6X, 'SLOPE OF THE BACKFILL (deg.)           = ', E10.3)", {model.slope});
    WriteRecord(out, "(6X, 'MODIFICATION FOR ACTIVE EARTH PRESSURE = ', E10.3)", {model.factor});
}

void WriteSoilInformation(std::ostream& out, const EarthPressureModel& model) {
    WriteBanner(out, "SOIL INFORMATION");
    // The column heads sit over the right-aligned columns of the rows below.
    if (model.units_code == 1 || model.units_code == 2) {
        // Code 2 takes the metric unit heads and code 1 the others, with the unit-weight and ZTOP
        // heads shifted one column between them. Any other units code writes the rows with no
        // heads.
        const bool si = model.units_code == 2;
        out << Columns({{25, "TOTAL"}, {37, "TOTAL UNIT"}}) << '\n';
        out << "      LAYER THICKNESS COHESION  PHI   WEIGHT   DRAINED  ZTOP\n";
        out << Columns({{8, "NO."},
                        {16, si ? "M " : "IN"},
                        {25, si ? "kPa" : "PSI"},
                        {33, "DEG"},
                        {si ? 39 : 40, si ? "kN/M^3" : "PCI"},
                        {48, "T OR F"},
                        {si ? 57 : 58, si ? " M " : "IN"}})
            << '\n';
    }
    // There is one row per layer after the division, so an input layer split at the water table or
    // the excavation level shows as two rows with the same properties and different ZTOP.
    for (int n = 1; n <= model.layer_count(); ++n) {
        const EarthPressureLayer& l = model.layer(n);
        WriteRecord(
            out, "(7X, I3, F9.1, F11.1, F6.1, F9.3, 5X, A1, F10.2)",
            {n, l.thickness, l.cohesion, l.phi, l.unit_weight, l.drained ? "T" : "F", l.ZTOP});
    }
}

void WriteOverburdenStress(std::ostream& out, const EarthPressureModel& model,
                           const UnitLabels& labels) {
    WriteBanner(out, "EFFECTIVE OVERBURDEN STRESS");
    out << "\n          DEPTH                     STRESS       \n";
    WriteRecord(out, "(16X, A, 22X, A)", {labels.length, Stress(labels)});
    for (int n = 1; n <= model.layer_count(); ++n) {
        // There is one row per layer top; for drained layers SIGVP is the effective vertical
        // stress.
        WriteRecord(out, "(12X, E10.3, 17X, E10.3)", {model.layer(n).ZTOP, model.layer(n).SIGVP});
    }
}

void WriteCoefficients(std::ostream& out, const EarthPressureModel& model) {
    WriteBanner(out, "ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT");
    out << "  LAYER         ACTIVE EARTH     PASSIVE EARTH   \n";
    out << "   NO.          COEFFICIENT      COEFFICIENT     \n";
    // Every layer is listed, including those below the excavation level.
    for (int n = 1; n <= model.layer_count(); ++n) {
        WriteRecord(out, "(10X, I2, 9X, E10.3, 8X, E10.3)",
                    {n, model.layer(n).ka, model.layer(n).kp});
    }
}

// The warning is written unconditionally; comparing φ with the slope is left to the caller.
void WriteSlopeWarning(std::ostream& out) {
    out << "\n\n**** WARNING ******\n"
           "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.\n";
}

void WriteLayerForces(std::ostream& out, const EarthPressureModel& model,
                      const UnitLabels& labels) {
    const std::string force = labels.force + "/" + labels.short_length;
    const std::string& length = labels.length;
    WriteBanner(out, "ACTIVE EARTH PRESSURE OF EACH LAYER");
    // The column heads begin in the first column; the units line and the rows are indented.
    out << " LAYER    PA1     Z1       PA2     Z2         PA3     Z3"
        << "        PA4\n";
    WriteRecord(out, "(6X, '  NO', 1X, A, 2X, A, 2X, A, 2X, A, 4X, A, 2X, A, 4X, A)",
                {force, length, force, length, force, length, force});
    // Only layers 1 to lx − 1, those above the excavation level, are listed. With lx = 0 (no layer
    // top at H) the table has its heads and no rows.
    for (int n = 1; n < model.lx; ++n) {
        const EarthPressureLayer& l = model.layer(n);
        WriteRecord(out, "(6X, I2, 3(1X, F10.2, 1X, F6.2), 1X, F10.2)",
                    {n, l.PA1, l.Z1, l.PA2, l.Z2, l.PA3, l.Z3, l.PA4});
    }
}

void WriteWaterForces(std::ostream& out, const EarthPressureModel& model) {
    WriteBanner(out, "ACTIVE WATER PRESSURE OF EACH LAYER");
    // Unlike the earth-pressure table above, this table is not indented.
    out << " LAYER    PW1     Z1       PW2     Z2\n";
    out << "  NO\n";
    for (int n = 1; n < model.lx; ++n) {
        const EarthPressureLayer& l = model.layer(n);
        // Only drained layers whose top is at or below the backfill water table get a row.
        if (l.drained && l.submerged) {
            // PW1 and PW2 are stored negative, so they are negated to print as positive pressures.
            WriteRecord(out, "(I2, 2(1X, F10.2, 1X, F6.2))", {n, -l.PW1, l.Z1, -l.PW2, l.Z2});
        }
    }
}

}  // namespace korval

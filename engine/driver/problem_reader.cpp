// Reading one problem's records from the data file into the run's storage.
#include "driver/problem_reader.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/analysis_stop.h"
#include "driver/curve_loading.h"
#include "driver/input_echo.h"
#include "driver/range_spreading.h"

namespace korval {
namespace {

std::ostream& Report(RunContext& ctx) { return *ctx.report; }

void CheckCount(int count, int capacity) {
    if (count > capacity) {
        throw AnalysisStop::StorageStop();
    }
}

// A count that is negative is as wrong as one beyond the storage; it would read nothing and
// silently drop the rest of the problem out of step.
void CheckNotNegative(int count, const char* what, const char* record, int line) {
    if (count < 0) {
        throw AnalysisStop::ErrorStop(std::string("ERROR STOP -- NEGATIVE ") + what + " IN RECORD " + record +
                                      " (LINE " + std::to_string(line) + ")");
    }
}

enum Table { kStiffness = 0, kLoads = 1, kSprings = 2 };

// A number as the engineer would recognise it in the message: "1E+300", "-2.5E+21".
std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6G", value);
    return text;
}

// What each of a layer's six soil values is, by soil type (1–3 clays, 4 sand, 5 silt, 6 strong
// rock, 7 weak rock; other codes are generated as soft clay); null where the type holds a filler.
const char* SoilValueName(int soil_type, int position) {
    const bool clay = soil_type < 4 || soil_type > 7;
    const bool rock = soil_type == 6 || soil_type == 7;
    switch (position) {
        case 0:
            return "TOTAL UNIT WEIGHT";
        case 1:
            return soil_type == 4 ? nullptr : rock ? "COMPRESSIVE STRENGTH" : "COHESION";
        case 2:
            return soil_type == 4 || soil_type == 5 ? "FRICTION ANGLE" : nullptr;
        case 3:
            return clay || soil_type == 5 ? "E50" : soil_type == 7 ? "KRM" : nullptr;
        case 4:
            return soil_type == 6   ? nullptr
                   : soil_type == 7 ? "ROCK MODULUS"
                                    : "SUBGRADE MODULUS K";
        default:
            return soil_type == 7 ? "RQD" : nullptr;
    }
}

}  // namespace

// The soil values have physical ranges that the p-y and earth-pressure methods rely on: nothing
// here is negative, a friction angle beyond 50 degrees lies outside every published sand and
// silt method (the passive wedge of a continuous wall closes at 60 degrees), and RQD is a
// percentage. Outside them the generators would take roots and powers of negative numbers.
void ProblemReader::CheckSoilValues(int soil_type, int layer_number,
                                    const std::array<double, 6>& values) const {
    for (int position = 0; position < 6; ++position) {
        const char* name = SoilValueName(soil_type, position);
        const double v = values[static_cast<std::size_t>(position)];
        if (name == nullptr) {
            continue;
        }
        std::string problem;
        if (v < 0.0) {
            problem = "CANNOT BE NEGATIVE";
        } else if (position == 2 && v > kLargestFrictionAngle) {
            problem = "LIES BEYOND " + Shown(kLargestFrictionAngle) + " DEGREES";
        } else if (position == 5 && v > 100.0) {
            problem = "LIES BEYOND 100 PERCENT";
        } else {
            continue;
        }
        throw AnalysisStop::ErrorStop("ERROR STOP -- SOIL LAYER " + std::to_string(layer_number) +
                                      " IN RECORD R13 (LINE " + std::to_string(in_.line_number()) +
                                      "): ITS " + name + " " + Shown(v) + " " + problem);
    }
}

// No stiffness, load, spring, length or soil value of a retaining wall reaches 1E20 in any
// consistent units (a thick diaphragm wall's EI in N and mm is about 1E16). Larger values are
// typing or transfer errors, and they make the finite-difference equations overflow into a
// solution that is not a number; they are refused where they are read.
double ProblemReader::ReadValue() {
    const double value = in_.ReadReal();
    if (std::fabs(value) > kLargestDataMagnitude) {
        throw AnalysisStop::ErrorStop("ERROR STOP -- THE VALUE " + Shown(value) + " IN RECORD " +
                                      in_.record() + " (LINE " + std::to_string(in_.line_number()) +
                                      ") IS BEYOND ANY PHYSICAL QUANTITY: MAGNITUDES UP TO " +
                                      Shown(kLargestDataMagnitude) + " ARE ACCEPTED");
    }
    return value;
}

void ProblemReader::CheckNode(int node, int lowest, int highest, const char* record) const {
    if (node < lowest || node > highest) {
        throw AnalysisStop::ErrorStop("ERROR STOP -- NODE " + std::to_string(node) + " OUTSIDE THE STORED NODES " +
                                      std::to_string(lowest) + " TO " + std::to_string(highest) +
                                      " IN RECORD " + record + " (LINE " + std::to_string(in_.line_number()) + ")");
    }
}

void ProblemReader::ReadControlRecord() {
    in_.BeginRecord("R2");
    ControlRecord& c = pb_.control;
    c.units_code = in_.ReadInteger();
    c.restraint_count = in_.ReadInteger();
    c.stiffness_count = in_.ReadInteger();
    c.modification_count = in_.ReadInteger();
    c.earth_pressure_option = in_.ReadInteger();
    c.py_option = in_.ReadInteger();
    c.user_curve_count = in_.ReadInteger();
    c.stage_count = in_.ReadInteger();
    c.moment_ei_count = in_.ReadInteger();
    const int line = in_.line_number();
    CheckNotNegative(c.restraint_count, "RESTRAINT COUNT", "R2", line);
    CheckNotNegative(c.stiffness_count, "STIFFNESS COUNT", "R2", line);
    CheckNotNegative(c.modification_count, "MODIFICATION COUNT", "R2", line);
    CheckNotNegative(c.user_curve_count, "USER CURVE COUNT", "R2", line);
    CheckNotNegative(c.moment_ei_count, "MOMENT-EI CURVE COUNT", "R2", line);
}

void ProblemReader::ReadGeometry() {
    in_.BeginRecord("R3");
    Geometry& g = pb_.geometry;
    g.increments = in_.ReadInteger();
    g.increment_length = ReadValue();
    g.max_deflection = ReadValue();
    g.closure_tolerance = ReadValue();
    g.free_height = ReadValue();
    const int line = in_.line_number();
    echo::WriteGeometry(Report(ctx_), pb_);
    if (g.increments > kMaxIncrements) {
        throw AnalysisStop::StorageStop();
    }
    if (g.increments < 1) {
        throw AnalysisStop::ErrorStop("ERROR STOP -- THE NUMBER OF INCREMENTS MUST BE 1 OR MORE IN RECORD R3 (LINE " +
                                      std::to_string(line) + ")");
    }
    if (!(g.increment_length > 0.0)) {
        throw AnalysisStop::ErrorStop("ERROR STOP -- THE INCREMENT LENGTH MUST BE POSITIVE IN RECORD R3 (LINE " +
                                      std::to_string(line) + ")");
    }
    // The equations divide by the fourth power of h; a spacing this fine in any units is a
    // slipped exponent, and its powers would underflow to zero.
    if (g.increment_length < kSmallestIncrementLength) {
        throw AnalysisStop::ErrorStop("ERROR STOP -- THE INCREMENT LENGTH " +
                                      Shown(g.increment_length) + " IN RECORD R3 (LINE " +
                                      std::to_string(line) + ") IS BELOW " +
                                      Shown(kSmallestIncrementLength));
    }
    const double h = g.increment_length;
    g.wall_length = g.increments * h;
    g.two_h = 2.0 * h;
    g.h_squared = h * h;
    g.h_cubed = h * h * h;
}

void ProblemReader::ReadSpecifiedPoints() {
    pb_.boundary_code.fill(1);
    const int count = pb_.control.restraint_count;
    if (count == 0) {
        echo::WriteEmptyMarker(Report(ctx_));
        return;
    }
    echo::WriteSpecifiedHeading(Report(ctx_));
    CheckCount(count, kMaxSpecifiedPoints);
    const int n = pb_.geometry.increments;
    int previous_node = -1;
    for (int k = 0; k < count; ++k) {
        in_.BeginRecord("R4");
        SpecifiedPoint& p = pb_.specified[static_cast<std::size_t>(k)];
        p.case_code = in_.ReadInteger();
        p.node = in_.ReadInteger();
        p.deflection = ReadValue();
        p.slope = ReadValue();
        echo::WriteSpecifiedRow(Report(ctx_), p);
        if (p.node < previous_node) {
            throw AnalysisStop::ErrorStop("ERROR STOP -- STATIONS NOT IN ORDER");
        }
        // The equations run over nodes −1 .. N+1; a point beyond them would set codes the solver
        // never reaches and leave its values unused.
        CheckNode(p.node, -1, n + 1, "R4");
        previous_node = p.node;
        auto code = [&](int node) -> int& { return pb_.boundary_code[static_cast<std::size_t>(Slot(node))]; };
        if (p.case_code == 2) {
            code(p.node - 1) = 3;
            code(p.node + 1) = 5;
        } else if (p.case_code >= 3) {
            code(p.node - 1) = 3;
            code(p.node) = 4;
            code(p.node + 1) = 5;
        } else {
            code(p.node) = 2;
        }
        pb_.specified_count = k + 1;
    }
}

void ProblemReader::ReadWallTables() {
    echo::WriteStiffnessHeading(Report(ctx_), pb_.labels);
    if (pb_.control.stiffness_count == 0) {
        echo::WriteEmptyMarker(Report(ctx_));
        return;
    }
    ReadRangeTable("R5", pb_.control.stiffness_count, kStiffness);

    in_.BeginRecord("R6");
    const int load_count = in_.ReadInteger();
    CheckNotNegative(load_count, "LOAD COUNT", "R6", in_.line_number());
    ReadRangeTable("R6", load_count, kLoads);

    in_.BeginRecord("R7");
    const int spring_count = in_.ReadInteger();
    CheckNotNegative(spring_count, "SPRING COUNT", "R7", in_.line_number());
    ReadRangeTable("R7", spring_count, kSprings);

    const int modifications = pb_.control.modification_count;
    CheckCount(modifications, kMaxModificationRows);
    for (int k = 0; k < modifications; ++k) {
        in_.BeginRecord("R8");
        ModificationRow& m = pb_.modifications[static_cast<std::size_t>(k)];
        m.depth = ReadValue();
        m.p_multiplier = ReadValue();
        m.y_multiplier = ReadValue();
        pb_.modification_count = k + 1;
    }
}

// Item orders differ: stiffness (from, to, mode, EI); loads (mode, from, to, Q, T, P); springs
// (from, to, mode, S, R).
void ProblemReader::ReadRangeTable(const char* record, int count, int table) {
    StationArray* stiffness[] = {&pb_.ei};
    StationArray* loads[] = {&pb_.load, &pb_.moment, &pb_.axial};
    StationArray* springs[] = {&pb_.spring, &pb_.rotational_spring};
    RangeTable spreader(table == kStiffness ? std::span<StationArray* const>(stiffness)
                        : table == kLoads   ? std::span<StationArray* const>(loads)
                                            : std::span<StationArray* const>(springs));
    const int highest = pb_.geometry.increments + 3;
    const double h = pb_.geometry.increment_length;
    for (int k = 0; k < count; ++k) {
        in_.BeginRecord(record);
        int from = 0, to = 0, mode = 0;
        double values[3] = {0.0, 0.0, 0.0};
        double shown[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};  // EI, Q, S, T, R, P
        if (table == kLoads) {
            mode = in_.ReadInteger();
            from = in_.ReadInteger();
            to = in_.ReadInteger();
        } else {
            from = in_.ReadInteger();
            to = in_.ReadInteger();
            mode = in_.ReadInteger();
        }
        const int quantities = table == kStiffness ? 1 : table == kLoads ? 3 : 2;
        for (int q = 0; q < quantities; ++q) {
            values[q] = ReadValue();
        }
        // The solver's recursion divides by the stiffness; zero is a node without stiffness.
        if (table == kStiffness) {
            CheckNotVanishing(values[0], kSmallestStiffness, "THE WALL STIFFNESS", record);
        }
        if (mode != 1 && mode != 2) {
            throw AnalysisStop::ErrorStop(std::string("ERROR STOP -- RANGE MODE ") + std::to_string(mode) +
                                          " IN RECORD " + record + " (LINE " + std::to_string(in_.line_number()) +
                                          "): 1 HOLDS A VALUE OVER ITS RANGE, 2 INTERPOLATES TO THE NEXT ROW");
        }
        CheckNode(from, -3, highest, record);
        CheckNode(to, -3, highest, record);
        const double held_ei = pb_.ei[static_cast<std::size_t>(Slot(from))];
        if (table == kStiffness) {
            shown[0] = values[0];
        } else if (table == kLoads) {
            shown[0] = held_ei;
            shown[1] = values[0];
            shown[3] = values[1];
            shown[5] = values[2];
            pb_.couples.push_back(Couple{from, values[1] / (2.0 * h)});
            values[2] = -values[2];  // the solver takes compression with the opposite sign
        } else {
            shown[0] = held_ei;
            shown[2] = values[0];
            shown[4] = values[1];
            if (k == 0) {
                pb_.supports.first_recorded = (from == to);
                pb_.supports.first_depth = from * h;
            }
            if (k == count - 1) {
                pb_.supports.last_recorded = (from == to);
                pb_.supports.last_depth = from * h;
            }
            pb_.supports.row_count = count;
        }
        echo::WriteRangeRow(Report(ctx_), spreader.KindOf(mode), from, to, mode - 1, shown);
        if (!spreader.Apply(from, to, mode, std::span<const double>(values, static_cast<std::size_t>(quantities)))) {
            throw AnalysisStop::ErrorStop("ERROR STOP -- STATIONS NOT IN ORDER");
        }
    }
}

void ProblemReader::ReadUserPressure() {
    echo::WriteSpecifiedPressureBox(Report(ctx_));
    echo::WritePressureHeading(Report(ctx_), pb_.labels);
    in_.BeginRecord("R9");
    const int count = in_.ReadInteger();
    CheckNotNegative(count, "PRESSURE ROW COUNT", "R9", in_.line_number());
    CheckCount(count, kMaxPressureRows);
    for (int k = 0; k < count; ++k) {
        in_.BeginRecord("R9");
        PressureRow& row = pb_.pressure[static_cast<std::size_t>(k)];
        row.depth = ReadValue();
        row.soil = ReadValue();
        row.total = row.soil;
        row.surcharge = 0.0;
        echo::WritePressureRow(Report(ctx_), row.depth, row.soil);
        pb_.pressure_count = k + 1;
    }
}

void ProblemReader::ReadSoilBlock() {
    SoilInput& s = pb_.soil;
    in_.BeginRecord("R10");
    WallConfiguration& w = s.wall;
    w.free_height = ReadValue();
    w.width_active = ReadValue();
    w.width_resistance = ReadValue();
    // The curve generators take depths in pile widths (x/b).
    CheckNotVanishing(w.width_resistance, kSmallestWidth, "THE WIDTH FOR SOIL RESISTANCE WP",
                      "R10");
    w.water_depth_backfill = ReadValue();
    w.water_depth_excavation = ReadValue();
    w.active_factor = ReadValue();
    w.water_switch = in_.ReadInteger();
    w.backfill_slope = ReadValue();
    // A backfill surface rises or falls at less than a right angle. Rankine's coefficient for a
    // sloping backfill, cos β·(cos β − √(cos²β − cos²φ))/(cos β + √(cos²β − cos²φ)), is negative
    // or undefined once cos β is not positive, and its square root then not a number.
    if (!(std::fabs(w.backfill_slope) < kRightAngle)) {
        throw AnalysisStop::ErrorStop("ERROR STOP -- THE BACKFILL SLOPE " +
                                      Shown(w.backfill_slope) + " DEGREES IN RECORD R10 (LINE " +
                                      std::to_string(in_.line_number()) +
                                      ") IS NOT THE SLOPE OF A BACKFILL SURFACE: IT MUST LIE "
                                      "BETWEEN -90 AND 90 DEGREES");
    }

    in_.BeginRecord("R11");
    DefaultSurcharge& d = s.default_surcharge;
    d.uniform = ReadValue();
    d.distance = ReadValue();
    d.point = ReadValue();
    d.line = ReadValue();
    d.strip = ReadValue();
    d.strip_width = ReadValue();

    // An SI file gives the surcharge distance and width in millimetres.
    const double to_length = pb_.control.units_code == 2 ? 1.0 / 1000.0 : 1.0;
    in_.BeginRecord("R12");
    const int loads = in_.ReadInteger();
    CheckNotNegative(loads, "SURCHARGE COUNT", "R12", in_.line_number());
    CheckCount(loads, kMaxSurchargeLoads);
    for (int k = 0; k < loads; ++k) {
        in_.BeginRecord("R12");
        SurchargeLoad& l = s.surcharges[static_cast<std::size_t>(k)];
        l.kind = in_.ReadInteger();
        l.magnitude = ReadValue();
        l.distance = ReadValue() * to_length;
        l.width = ReadValue() * to_length;
        s.surcharge_count = k + 1;
    }

    in_.BeginRecord("R13");
    const int layers = in_.ReadInteger();
    CheckNotNegative(layers, "SOIL LAYER COUNT", "R13", in_.line_number());
    CheckCount(layers, kMaxSoilLayers);
    double previous_bottom = 0.0;
    for (int k = 0; k < layers; ++k) {
        SoilLayerInput& layer = s.layers[static_cast<std::size_t>(k)];
        in_.BeginRecord("R13");
        layer.soil_type = in_.ReadInteger();
        layer.bottom_depth = ReadValue();
        layer.thickness = layer.bottom_depth - previous_bottom;
        previous_bottom = layer.bottom_depth;
        in_.BeginRecord("R13");
        for (double& v : layer.top) {
            v = ReadValue();
        }
        CheckSoilValues(layer.soil_type, k + 1, layer.top);
        in_.BeginRecord("R13");
        for (double& v : layer.bottom) {
            v = ReadValue();
        }
        CheckSoilValues(layer.soil_type, k + 1, layer.bottom);
        s.layer_count = k + 1;
    }
}

void ProblemReader::ReadUserCurves() {
    const int count = pb_.control.user_curve_count;
    if (count == 0) {
        return;
    }
    CheckCount(count, kMaxCurves);
    const bool generated = pb_.control.py_option == 2;
    const Geometry& g = pb_.geometry;
    echo::WriteUserCurvesBox(Report(ctx_));
    int previous_flag = 0;
    for (int c = 0; c < count; ++c) {
        UserCurveInput& u = pb_.user_curves[static_cast<std::size_t>(c)];
        in_.BeginRecord("R14");
        u.node = in_.ReadInteger();
        u.point_count = in_.ReadInteger();
        u.p_multiplier = ReadValue();
        u.y_multiplier = ReadValue();
        pb_.curve_p_multiplier = u.p_multiplier;
        pb_.curve_y_multiplier = u.y_multiplier;
        CheckNode(u.node, -3, g.increments + 3, "R14");
        CheckNotNegative(u.point_count, "POINT COUNT", "R14", in_.line_number());
        CheckCount(u.point_count, kMaxCurvePoints);
        const int flag = UserCurveContinuation(u.node, g);
        echo::WriteUserCurveHeading(Report(ctx_));
        echo::WriteUserCurveLine(Report(ctx_), generated ? 0 : 2 * previous_flag + flag + 1, u, flag);
        previous_flag = flag;
        echo::WriteUserCurvePointHeading(Report(ctx_), pb_.labels);
        for (int j = 0; j < u.point_count; ++j) {
            in_.BeginRecord("R14");
            u.y[static_cast<std::size_t>(j)] = ReadValue();
            u.p[static_cast<std::size_t>(j)] = ReadValue();
            echo::WriteUserCurvePoint(Report(ctx_), u.y[static_cast<std::size_t>(j)] * u.y_multiplier,
                                      u.p[static_cast<std::size_t>(j)] * u.p_multiplier);
        }
        pb_.user_curve_count = c + 1;
    }
}

void ProblemReader::ReadMomentEiCurves() {
    const int count = pb_.control.moment_ei_count;
    CheckCount(count, kMaxMomentEiCurves);
    for (int k = 0; k < count; ++k) {
        MomentEiCurve& m = pb_.moment_ei[static_cast<std::size_t>(k)];
        in_.BeginRecord("R15");
        m.from_node = in_.ReadInteger();
        m.to_node = in_.ReadInteger();
        m.point_count = in_.ReadInteger();
        CheckNotNegative(m.point_count, "POINT COUNT", "R15", in_.line_number());
        CheckCount(m.point_count, kMaxMomentEiPoints);
        for (int j = 0; j < m.point_count; ++j) {
            in_.BeginRecord("R15");
            m.moment[static_cast<std::size_t>(j)] = ReadValue();
            m.ei[static_cast<std::size_t>(j)] = ReadValue();
            // The rigidity of a curve point becomes the wall's stiffness at the nodes it covers.
            CheckNotVanishing(m.ei[static_cast<std::size_t>(j)], kSmallestStiffness,
                              "THE WALL STIFFNESS", "R15");
        }
        pb_.moment_ei_count = k + 1;
    }
}

// Any station value at N+1 or N+2 would act below the wall's end. The magnitudes are summed so
// that values of opposite sign cannot hide each other.
void ProblemReader::CheckNothingBeyondEnd() const {
    const Problem& pb = pb_;
    const auto at = [](const StationArray& a, int node) { return std::fabs(a[static_cast<std::size_t>(Slot(node))]); };
    const int n = pb.geometry.increments;
    double sum = 0.0;
    for (int node : {n + 1, n + 2}) {
        sum += at(pb.ei, node) + at(pb.moment, node) + at(pb.rotational_spring, node) + at(pb.axial, node);
    }
    sum += at(pb.load, n + 1) + at(pb.spring, n + 1);
    if (sum != 0.0) {
        throw AnalysisStop::ErrorStop("ERROR -- NON-ZERO TABLE 4 DATA BEYOND END");
    }
}

void ProblemReader::CheckNotVanishing(double value, double smallest, const std::string& what,
                                      const char* record) const {
    if (value != 0.0 && std::fabs(value) < smallest) {
        throw AnalysisStop::ErrorStop("ERROR STOP -- " + what + " " + Shown(value) + " IN RECORD " +
                                      record + " (LINE " + std::to_string(in_.line_number()) +
                                      ") IS BELOW " + Shown(smallest) + " (0 IS ACCEPTED)");
    }
}

int ProblemReader::ReadContinuationCode() {
    in_.BeginRecord("R16");
    return in_.ReadInteger();
}

}  // namespace korval

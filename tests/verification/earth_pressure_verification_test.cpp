// The verification record, earth pressure: Rankine's coefficients, the active pressure of a
// layered dry and of a submerged profile at chosen depths, and the lateral pressure of the
// surcharge loads, each against its hand formula evaluated here.
//
// The hand formulas use π itself; the engine converts degrees with 57.2958 per radian and writes
// π as 3.1416 (2/π as 0.6366 in the strip load), which the stated agreements allow for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/driver/test_problem.h"
#include "engine/soil/earth_test_fixtures.h"
#include "engine_results.h"
#include "figure_table.h"
#include "soil/earth_pressure_distribution.h"
#include "soil/earth_pressure_layers.h"

namespace korval {
namespace {

using testing::TestSoil;
using verification::Figure;

void Record(Figure f) {
    verification::Record(verification::Group::kEarthPressure, std::move(f));
}

constexpr double kGammaW = 9.81;  // unit weight of water, kN/m³

double Radians(double degrees) {
    return degrees * M_PI / 180.0;
}

// Rankine: Ka = tan²(45° − φ/2), Kp = tan²(45° + φ/2).
double RankineKa(double phi) {
    return std::pow(std::tan(Radians(45.0 - phi / 2.0)), 2);
}
double RankineKp(double phi) {
    return std::pow(std::tan(Radians(45.0 + phi / 2.0)), 2);
}

// The distribution the engine generates for a soil block in SI units.
PressureDistribution Generate(const SoilInput& soil) {
    EarthPressureModel model = TakeOver(soil, 2);
    ComputeStressesAndCoefficients(model);
    ComputeLayerForces(model, soil);
    return ComputeDistribution(model, soil);
}

// The distribution point at depth X (the SI distribution has a point every 0.05 m).
const PressurePoint& PointAt(const PressureDistribution& d, double x) {
    for (const PressurePoint& p : d.points) {
        if (std::fabs(p.x - x) < 1e-9) {
            return p;
        }
    }
    ADD_FAILURE() << "no distribution point at X = " << x;
    return d.points.front();
}

std::string Depth(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%g m", x);
    return text;
}

TEST(EarthPressureVerification, RankineCoefficients) {
    for (double phi : {30.0, 35.0}) {
        const EarthPressureCoefficients c = RankineCoefficients(phi, 0.0);
        const std::string angle = "φ = " + std::to_string(static_cast<int>(phi)) + "°";
        Record({"Rankine Ka, level backfill, " + angle, "tan²(45° − φ/2)", c.ka, RankineKa(phi),
                1e-5});
        Record({"Rankine Kp, level backfill, " + angle, "tan²(45° + φ/2)", c.kp, RankineKp(phi),
                1e-5});
    }
    // Rankine's active coefficient for a backfill sloping at β < φ.
    const double phi = 30.0, beta = 20.0;
    const double cb = std::cos(Radians(beta)), cp = std::cos(Radians(phi));
    const double root = std::sqrt(cb * cb - cp * cp);
    Record({"Rankine Ka, backfill sloping at β = 20°, φ = 30°",
            "cos β·(cos β − √(cos²β − cos²φ))/(cos β + √(cos²β − cos²φ))",
            RankineCoefficients(phi, beta).ka, cb * (cb - root) / (cb + root), 1e-5});
}

// Dry layers under a uniform surcharge q = 10 kPa: sand (γ = 18, φ = 30°) to 2 m, silt
// (γ = 19, c = 5 kPa, φ = 25°) to 4 m, sand (γ = 20, φ = 35°) below; excavation at 6 m.
// σa = Ka·σv − 2c·√Ka with σv = q + Σγ·t (Rankine, with Bell's cohesion term).
TEST(EarthPressureVerification, LayeredDryProfile) {
    SoilInput soil = TestSoil(
        6.0, 100.0,
        {{4, 2.0, 18.0, 0.0, 30.0}, {5, 4.0, 19.0, 5.0, 25.0}, {4, 10.0, 20.0, 0.0, 35.0}});
    const double q = 10.0;
    soil.default_surcharge.uniform = q;
    const PressureDistribution d = Generate(soil);
    const double ka1 = RankineKa(30.0), ka2 = RankineKa(25.0), ka3 = RankineKa(35.0);
    struct Case {
        double x;
        const char* layer;
        double expected;
    };
    for (const Case& c : {
             Case{0.0, "uniform surcharge at the surface, Ka·q", ka1 * q},
             Case{1.0, "sand", ka1 * (q + 18.0 * 1.0)},
             Case{3.0, "c-φ silt",
                  ka2 * (q + 18.0 * 2.0 + 19.0 * 1.0) - 2.0 * 5.0 * std::sqrt(ka2)},
             Case{5.0, "sand", ka3 * (q + 18.0 * 2.0 + 19.0 * 2.0 + 20.0 * 1.0)},
         }) {
        Record({"layered dry profile, q = 10 kPa, X = " + Depth(c.x) + " (" + c.layer + ")",
                "Ka·σv − 2c·√Ka", PointAt(d, c.x).total, c.expected, 1e-5});
    }
}

// Sand (γ = 20, φ = 30°) to 5 m over clay (γ = 18, c = 25 kPa, φ = 0) with the backfill water
// table at 2 m and the excavation-side water at 4 m; excavation at 6 m. The sand drains: its
// pressure is Ka·σv' plus the water pressure γw·(X − WT). The clay is undrained: total stress and
// no separate water pressure. Below the excavation-side water table its pressure γw·(X − WTE)
// acts back on the wall.
TEST(EarthPressureVerification, SubmergedProfile) {
    SoilInput soil = TestSoil(6.0, 2.0, {{4, 5.0, 20.0, 0.0, 30.0}, {1, 10.0, 18.0, 25.0, 0.0}});
    soil.wall.water_depth_excavation = 4.0;
    const PressureDistribution d = Generate(soil);
    const double ka = RankineKa(30.0);
    const double submerged = 20.0 - kGammaW;
    struct Case {
        double x;
        const char* where;
        const char* reference;
        double expected;
    };
    for (const Case& c : {
             Case{1.0, "sand above the water table", "Ka·γ·X", ka * 20.0 * 1.0},
             Case{3.0, "sand below the water table", "Ka·σv' + γw·(X − WT)",
                  ka * (20.0 * 2.0 + submerged * 1.0) + kGammaW * 1.0},
             Case{4.5, "sand below both water tables", "Ka·σv' + γw·(X − WT) − γw·(X − WTE)",
                  ka * (20.0 * 2.0 + submerged * 2.5) + kGammaW * 2.5 - kGammaW * 0.5},
             Case{5.5, "undrained clay below both water tables", "σv − 2c − γw·(X − WTE)",
                  20.0 * 5.0 + 18.0 * 0.5 - 2.0 * 25.0 - kGammaW * 1.5},
         }) {
        Record({"submerged profile, X = " + Depth(c.x) + " (" + c.where + ")", c.reference,
                PointAt(d, c.x).total, c.expected, 1e-5});
    }
}

// Clay (γ = 18, c = 20 kPa, φ = 0) to the excavation at 6 m: cohesion holds the soil in tension
// to the depth 2c/γ, where the pressure is zero; below it rises as γ·X − 2c.
TEST(EarthPressureVerification, TensionZoneOfAClay) {
    const PressureDistribution d = Generate(TestSoil(6.0, 100.0, {{1, 10.0, 18.0, 20.0, 0.0}}));
    Record({"clay, X = 1 m (in the tension zone, above 2c/γ = 2.22 m)", "0", PointAt(d, 1.0).total,
            0.0, 1e-12});
    Record({"clay, X = 4 m (below the tension zone)", "γ·X − 2c", PointAt(d, 4.0).total,
            18.0 * 4.0 - 2.0 * 20.0, 1e-5});
}

// Surcharge loads on the backfill of a wall of free height H = 5 m, read at X = 2.05 m. The
// engine applies each load's pressure as a staircase of steps H/50 = 0.1 m, a depth taking the
// value of the grid point above it, so the point at 2.05 m carries the pressure at z = 2 m.
// With m = X/H and n = z/H: the elastic (Boussinesq) solutions for a point and a line load as
// modified for a rigid wall by model tests (Terzaghi 1954), and Boussinesq's strip load doubled
// for an unyielding wall, with α the angle from the vertical to the bisector of β.
TEST(EarthPressureVerification, SurchargeLoads) {
    const double h = 5.0, z = 2.0, n = z / h;
    struct Case {
        const char* name;
        const char* reference;
        SurchargeLoad load;
        double expected;
    };
    const auto point_far = [&](double q, double x) {
        const double m = x / h;
        return 1.77 * q / (h * h) * m * m * n * n / std::pow(m * m + n * n, 3);
    };
    const auto point_near = [&](double q) {
        return 0.28 * q / (h * h) * n * n / std::pow(0.16 + n * n, 3);
    };
    const auto line_far = [&](double q, double x) {
        const double m = x / h;
        return 4.0 / M_PI * q / h * m * m * n / std::pow(m * m + n * n, 2);
    };
    const auto line_near = [&](double q) { return 0.203 * q / h * n / std::pow(0.16 + n * n, 2); };
    const auto strip = [&](double q, double x, double width) {
        const double near_edge = std::atan((x - width / 2.0) / z);
        const double far_edge = std::atan((x + width / 2.0) / z);
        const double beta = far_edge - near_edge;
        const double alpha = near_edge + beta / 2.0;
        return 2.0 * q / M_PI * (beta - std::sin(beta) * std::cos(2.0 * alpha));
    };
    for (const Case& c : {
             Case{"point load 100 kN at 3 m (m = 0.6)",
                  "1.77·(Q/H²)·m²n²/(m² + n²)³",
                  {1, 100.0, 3.0, 0.0},
                  point_far(100.0, 3.0)},
             Case{"point load 100 kN at 1 m (m = 0.2 ≤ 0.4)",
                  "0.28·(Q/H²)·n²/(0.16 + n²)³",
                  {1, 100.0, 1.0, 0.0},
                  point_near(100.0)},
             Case{"line load 20 kN/m at 2.5 m (m = 0.5)",
                  "(4/π)·(qL/H)·m²n/(m² + n²)²",
                  {2, 20.0, 2.5, 0.0},
                  line_far(20.0, 2.5)},
             Case{"line load 20 kN/m at 1 m (m = 0.2 ≤ 0.4)",
                  "0.203·(qL/H)·n/(0.16 + n²)²",
                  {2, 20.0, 1.0, 0.0},
                  line_near(20.0)},
             Case{"strip load 20 kPa, 2 m wide, centred 2 m from the wall",
                  "(2q/π)·(β − sin β·cos 2α)",
                  {3, 20.0, 2.0, 2.0},
                  strip(20.0, 2.0, 2.0)},
         }) {
        SoilInput soil = TestSoil(h, 100.0, {{4, 10.0, 18.0, 0.0, 30.0}});
        soil.surcharges[0] = c.load;
        soil.surcharge_count = 1;
        const PressureDistribution distribution = Generate(soil);
        const PressurePoint& p = PointAt(distribution, 2.05);
        Record({std::string(c.name) + ", z = 2 m, H = 5 m", c.reference, p.surcharge, c.expected,
                1e-4});
    }
}

// The apparent-pressure trapezoid of anchored and strutted walls (Terzaghi and Peck's envelopes
// in the trapezoidal form of Sabatini, Pass and Bachus 1999): the active force P of the
// distribution down to the excavation level, increased by 30 %, spread as a trapezoid with an
// upper ramp over b1 = 2·H1/3 (H1 the depth of the first support), a lower ramp over
// b3 = 2·Hn+1/3 (Hn+1 the height of the last support above the excavation level) and a plateau
// pmax between, so that pmax·(H − H1/3 − Hn+1/3) = 1.3·P; with one support the plateau spans H/3.
// A support at the excavation level (Hn+1 = 0) leaves no lower ramp: the plateau reaches H. The
// envelopes are drawn for supports above that level; for a support below it (Hn+1 < 0) the upper
// ramp reaches beyond 2H/3 and KORVAL keeps the ramp and a plateau down to H, with pmax such that
// the diagram still carries 1.3·P: pmax·(H − H1/3) = 1.3·P.
// A whole engine run: dry sand (γ = 18 kN/m³, φ = 30°) to 10 m, excavation at H = 6 m,
// WA = 1 m, the supports the spring table's single-node rows, the wall of 0.25 m increments
// pinned at its foot. P = Ka·γ·H²/2; the pressure rows are read at points on each part of the
// diagram, and integrated (trapezoidal rule over the rows) for the force carried.
TEST(EarthPressureVerification, ApparentPressureTrapezoidOfAnchoredWalls) {
    const double height = 6.0;
    const double force = RankineKa(30.0) * 18.0 * height * height / 2.0;
    struct Case {
        const char* name;
        std::vector<std::string> springs;
        int increments;
        double first, last;  // support depths, m
        const char* pmax_formula;
        std::vector<double> plateau, upper_ramp, lower_ramp;  // X of the rows looked at
    };
    for (const Case& c : {
             Case{"one anchor at 2 m",
                  {"8 8 1 10000 0"},
                  24,
                  2.0,
                  2.0,
                  "1.3·P/(2H/3)",
                  {3.0},
                  {0.6},
                  {5.0}},
             Case{"anchors at 1.5, 3 and 4.5 m",
                  {"6 6 1 10000 0", "12 12 1 10000 0", "18 18 1 10000 0"},
                  24,
                  1.5,
                  4.5,
                  "1.3·P/(H − H1/3 − Hn+1/3)",
                  {3.0},
                  {0.6},
                  {5.4}},
             Case{"one strut at the excavation level, 6 m",
                  {"24 24 1 10000 0"},
                  24,
                  6.0,
                  6.0,
                  "1.3·P/(H − H1/3), Hn+1 = 0",
                  {4.6, 6.0},
                  {0.6},
                  {}},
             Case{"one support below the excavation level, at 7 m",
                  {"28 28 1 10000 0"},
                  32,
                  7.0,
                  7.0,
                  "1.3·P/(H − H1/3)",
                  {5.0, 6.0},
                  {0.6, 4.0},
                  {}},
         }) {
        testing::TestProblem p;
        p.units = 2;
        p.geometry = std::to_string(c.increments) + " 0.25 100 1E-05 6";
        p.restraints = {"1 " + std::to_string(c.increments) + " 0 0"};
        p.stiffness = {"0 " + std::to_string(c.increments) + " 1 100000"};
        p.loads = {};
        p.springs = c.springs;
        p.earth_pressure_option = 3;
        p.soil_block = {"6 1 1 100 100 1 1 0",  // H, WA, WP, water tables, factor, switch, slope
                        "0 0 0 0 0 0",          // no default surcharge
                        "0",                    // no surcharge loads
                        "1",                    // one soil layer:
                        "4 10",                 // sand to 10 m
                        "18 0 30 0 0 0",        // γ, c, φ, E50, k, sixth value at its top
                        "18 0 30 0 0 0"};       // and at its bottom
        const auto problems = verification::RunAndReadResults(p.Text());
        ASSERT_EQ(problems.size(), 1u);
        const auto& rows = problems[0].pressure;
        const auto at = [&](double x) {
            for (const verification::PressureRow& row : rows) {
                if (std::fabs(row.depth - x) < 1e-9) {
                    return row.total;
                }
            }
            ADD_FAILURE() << c.name << ": no pressure row at X = " << x;
            return 0.0;
        };
        const double upper = 2.0 * c.first / 3.0;
        const double height_below = std::max(height - c.last, 0.0);  // Hn+1, no lower ramp below
        const double lower = 2.0 * height_below / 3.0;
        const double pmax = 1.3 * force / (height - c.first / 3.0 - height_below / 3.0);
        const std::string name =
            std::string("apparent-pressure trapezoid, ") + c.name + ", H = 6 m, P = Ka·γ·H²/2: ";
        for (double x : c.plateau) {
            Record({name + "pmax, on the plateau at X = " + Depth(x), c.pmax_formula, at(x), pmax,
                    1e-5});
        }
        for (double x : c.upper_ramp) {
            Record({name + "upper ramp, X = " + Depth(x), "pmax·X/b1, b1 = 2·H1/3", at(x),
                    pmax * x / upper, 1e-5});
        }
        for (double x : c.lower_ramp) {
            Record({name + "lower ramp, X = " + Depth(x), "pmax·(H − X)/b3, b3 = 2·Hn+1/3", at(x),
                    pmax * (height - x) / lower, 1e-5});
        }
        // The force carried: the rows, every 0.2 m, are exact on the linear pieces; a corner of
        // the diagram between two rows (4/3 m and 10/3 m for the anchor at 2 m, 14/3 m for the
        // support at 7 m) is cut by up to pmax·Δ²/(8·b), Δ = 0.2 m and b the length of the ramp
        // that ends there: under 0.1 % of the force each.
        double carried = 0.0;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            carried +=
                0.5 * (rows[i].total + rows[i - 1].total) * (rows[i].depth - rows[i - 1].depth);
        }
        Record({name + "force carried, ∫p dX to H", "1.3·P", carried, 1.3 * force, 5e-3});
    }
}

}  // namespace
}  // namespace korval

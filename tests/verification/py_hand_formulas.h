// The published p-y formulas the verification cases evaluate by hand, shared by the cases of single
// layers and those of layered soils, group reduction and the active-pressure shift. Each is
// written from the method's paper, independently of the engine's code.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace korval::verification {

inline double Radians(double degrees) {
    return degrees * M_PI / 180.0;
}

// Matlock (1970), soft clay under static loading: Np = 3 + γ'x/c + J·x/b with J = 0.5, at most 9;
// pu = Np·c·b (kN/m) at depth x below the soil surface.
inline double MatlockUltimate(double c, double gamma, double b, double x) {
    return std::min(3.0 + gamma * x / c + 0.5 * x / b, 9.0) * c * b;
}

// Matlock's curve: p = 0.5·pu·(y/y50)^(1/3) up to pu at 8·y50.
inline double MatlockCurve(double pu, double y50, double y) {
    return y >= 8.0 * y50 ? pu : 0.5 * pu * std::cbrt(y / y50);
}

// Sand, Reese, Cox and Koop (1974), static loading. The wedge and flow resistances with
// α = φ/2, β = 45° + φ/2, K0 = 0.4, Ka = tan²(45° − φ/2); ps the smaller.
struct SandResistance {
    double phi, gamma, b, k;
    double Wedge(double x) const {
        const double f = Radians(phi), a = f / 2.0, be = M_PI / 4.0 + f / 2.0, k0 = 0.4;
        const double ka = std::pow(std::tan(M_PI / 4.0 - f / 2.0), 2);
        return gamma * x *
               (k0 * x * std::tan(f) * std::sin(be) / (std::tan(be - f) * std::cos(a)) +
                std::tan(be) / std::tan(be - f) * (b + x * std::tan(be) * std::tan(a)) +
                k0 * x * std::tan(be) * (std::tan(f) * std::sin(be) - std::tan(a)) - ka * b);
    }
    double Flow(double x) const {
        const double f = Radians(phi), be = M_PI / 4.0 + f / 2.0, k0 = 0.4;
        const double ka = std::pow(std::tan(M_PI / 4.0 - f / 2.0), 2);
        return ka * b * gamma * x * (std::pow(std::tan(be), 8) - 1.0) +
               k0 * b * gamma * x * std::tan(f) * std::pow(std::tan(be), 4);
    }
    double Ps(double x) const { return std::min(Wedge(x), Flow(x)); }
};

// The method's empirical factors A (to pu) and B (to pm) read off its curves against x/b, static
// loading, linear between the tabulated ratios and constant beyond x/b = 6.
inline double SandFactor(const std::array<double, 10>& factor, double x_over_b) {
    constexpr std::array<double, 10> ratio = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
    if (x_over_b >= ratio.back()) {
        return factor.back();
    }
    std::size_t i = 1;
    while (ratio[i] <= x_over_b) {
        ++i;
    }
    const double t = (x_over_b - ratio[i - 1]) / (ratio[i] - ratio[i - 1]);
    return factor[i - 1] + t * (factor[i] - factor[i - 1]);
}
inline double FactorA(double x_over_b) {
    return SandFactor({2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88}, x_over_b);
}
inline double FactorB(double x_over_b) {
    return SandFactor({2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50}, x_over_b);
}

// The sand's four-segment curve through pm at ym = b/60 and pu at yu = 3b/80: a parabola
// C·y^(1/n) ending at pm with the slope of the straight line from pm to pu, that line, then pu;
// never above the initial line with the modulus given.
inline double FourSegmentCurve(double pu, double pm, double b, double initial_modulus, double y) {
    const double ym = b / 60.0, yu = 3.0 * b / 80.0;
    const double m = (pu - pm) / (yu - ym);
    const double n = pm / (m * ym);
    const double c = pm / std::pow(ym, 1.0 / n);
    double p = 0.0;
    if (y > yu) {
        p = pu;
    } else if (y > ym) {
        p = pm + m * (y - ym);
    } else {
        p = c * std::pow(y, 1.0 / n);
    }
    return std::min(p, initial_modulus * y);
}

}  // namespace korval::verification

// A data file composed in a test: one problem's records from a few fields, so that each test
// states only what it is about.
#pragma once

#include <string>
#include <vector>

namespace korval::testing {

struct TestProblem {
    std::string title = "Test wall";
    int units = 1;
    std::string geometry = "10 12 100 1E-05 60";
    std::vector<std::string> restraints;
    std::vector<std::string> stiffness = {"0 10 1 1.0E+09"};
    std::vector<std::string> loads = {"1 0 0 1000 0 0"};
    std::vector<std::string> springs = {"10 10 1 1.0E+06 0"};
    std::vector<std::string> modifications;
    int earth_pressure_option = 0;
    std::vector<std::string> pressure;    // R9 rows
    std::vector<std::string> soil_block;  // R10 .. R13 lines as written
    int py_option = 0;
    std::vector<std::vector<std::string>> user_curves;  // heading line, then point lines
    int stage_count = 1;
    std::vector<std::vector<std::string>> moment_ei;    // heading line, then point lines
    int continuation = 0;

    // Overrides for counts that disagree with the lines given (for storage-limit tests).
    int restraint_count = -1;
    int stiffness_count = -1;
    int user_curve_count = -1;

    std::string Text() const {
        std::string s = title + "\n";
        auto line = [&s](const std::string& l) { s += l + "\n"; };
        auto count = [](int given, std::size_t actual) { return given >= 0 ? given : static_cast<int>(actual); };
        line(std::to_string(units) + " " + std::to_string(count(restraint_count, restraints.size())) + " " +
             std::to_string(count(stiffness_count, stiffness.size())) + " " + std::to_string(modifications.size()) +
             " " + std::to_string(earth_pressure_option) + " " + std::to_string(py_option) + " " +
             std::to_string(count(user_curve_count, user_curves.size())) + " " + std::to_string(stage_count) + " " +
             std::to_string(moment_ei.size()));
        line(geometry);
        for (const auto& l : restraints) line(l);
        if (count(stiffness_count, stiffness.size()) > 0) {
            for (const auto& l : stiffness) line(l);
            line(std::to_string(loads.size()));
            for (const auto& l : loads) line(l);
            line(std::to_string(springs.size()));
            for (const auto& l : springs) line(l);
            for (const auto& l : modifications) line(l);
            if (earth_pressure_option == 1) {
                line(std::to_string(pressure.size()));
                for (const auto& l : pressure) line(l);
            }
            for (const auto& l : soil_block) line(l);
        }
        for (const auto& c : user_curves)
            for (const auto& l : c) line(l);
        for (const auto& c : moment_ei)
            for (const auto& l : c) line(l);
        line(std::to_string(continuation));
        return s;
    }
};

}  // namespace korval::testing

// Printing a run's summary.
#include "core/summary_output.h"

#include <cmath>
#include <cstdio>

namespace korval::cli {
namespace {


// JSON has no form for NaN or infinity, so a non-finite value becomes null; a finite one keeps ten
// significant digits, e.g. 0.1 prints as "0.1" and 1e-20 as "1e-20".
std::string JsonNumber(double v) {
    if (!std::isfinite(v)) {
        return "null";
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

// Writes nothing for an extreme that was not found. `what` carries its own trailing spaces, so the
// three values start in one column; the value takes `unit` and the depth always takes the length
// unit.
void PrintExtreme(std::ostream& out, const char* what, const Extreme& e, const char* unit, const char* length) {
    if (e.present) {
        out << "      " << what << ShortNumber(e.value) << ' ' << unit << " at depth " << ShortNumber(e.depth) << ' '
            << length << '\n';
    }
}

// An extreme that was not found is null rather than an object, so a script can tell a missing
// result from a value of zero.
std::string JsonExtreme(const Extreme& e) {
    if (!e.present) {
        return "null";
    }
    return "{\"value\": " + JsonNumber(e.value) + ", \"depth\": " + JsonNumber(e.depth) + "}";
}

}  // namespace

// Four significant digits: 12345.6 prints as "1.235e+04" and 0.000123456 as "0.0001235"; 32 bytes
// hold any "%.4g" output of a double.
std::string ShortNumber(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", v);
    return buffer;
}

// The data file's path heads the entry. A run that was not performed ends after the error line, so
// neither its problems nor its output paths are printed.
void PrintText(std::ostream& out, const FileResult& r) {
    out << r.files.data.string() << '\n';
    if (!r.error.empty()) {
        out << "  not analysed: " << r.error << '\n';
        return;
    }
    for (const ProblemSummary& pb : r.summary.problems) {
        out << "  problem " << pb.number;
        if (!pb.title.empty()) {
            out << " (" << pb.title << ")";
        }
        out << ": ";
        // A stop message outranks everything else for the problem: nothing more is printed for it.
        if (!pb.stop.empty()) {
            out << "stopped -- " << pb.stop << '\n';
            continue;
        }
        if (!pb.solved) {
            out << "no results\n";
            continue;
        }
        // The clauses that follow add conditions besides the one Outcome() names. An exceeded
        // deflection is added only for a wall not in equilibrium, and "not closed" only when the
        // wall is out of equilibrium or the deflection was exceeded.
        out << pb.Outcome() << " after " << pb.iterations << (pb.iterations == 1 ? " iteration" : " iterations");
        if (!pb.equilibrium.empty() && pb.beyond_max_count > 0) {
            out << ", maximum allowable deflection exceeded";
        }
        if ((pb.beyond_max_count > 0 || !pb.equilibrium.empty()) && pb.not_closed) {
            out << ", not closed within tolerance";
        }
        if (pb.off_curve) {
            out << ", deflection off the curves";
        }
        out << '\n';
        // `equilibrium` holds the verdict, a colon and the reason, so this reads "wall
        // unrestrained: ..." or "wall unstable: ...".
        if (!pb.equilibrium.empty()) {
            out << "      wall " << pb.equilibrium << '\n';
        }
        const UnitNames u = UnitNamesFor(pb.units_code);
        PrintExtreme(out, "largest deflection ", pb.deflection, u.length, u.length);
        PrintExtreme(out, "largest moment     ", pb.moment, u.moment, u.length);
        PrintExtreme(out, "largest shear      ", pb.shear, u.force, u.length);
        // Counts appear only when the plot-data block was read. With curves generated, 7 in all
        // and 3 from the user, this prints "4 generated, 3 user". Without generated curves,
        // GeneratedCurves() is 0 and every curve counts as the user's.
        if (pb.plot_read) {
            out << "      p-y curves: " << pb.GeneratedCurves() << " generated, "
                << pb.curves_total - pb.GeneratedCurves() << " user\n";
        }
    }
    // Checked once per file, after all its problems.
    if (!r.summary.ended) {
        out << "  the report has no closing line: the run did not finish\n";
    }
    out << "  outputs: " << r.files.report.string() << ", " << r.files.plot.string() << ", "
        << r.files.notes.string() << '\n';
}

// The JSON text is built by hand, so every string goes through JsonString. Entries follow the
// order of `results`, each on a new line and each after the first preceded by a comma.
void PrintJson(std::ostream& out, const std::vector<FileResult>& results, bool full) {
    out << "{\"files\": [";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const FileResult& r = results[i];
        out << (i ? ",\n" : "\n") << "  {\"data\": " << JsonString(r.files.data.string());
        if (!r.error.empty()) {
            out << ", \"performed\": false, \"error\": " << JsonString(r.error) << "}";
            continue;
        }
        // Only with `full` does the entry carry "results_error", null when the results were read.
        out << ", \"performed\": true, \"report\": " << JsonString(r.files.report.string())
            << ", \"plot\": " << JsonString(r.files.plot.string())
            << ", \"notes\": " << JsonString(r.files.notes.string())
            << ", \"ended\": " << (r.summary.ended ? "true" : "false")
            << (full ? ", \"results_error\": " +
                           (r.results_error.empty() ? "null" : JsonString(r.results_error))
                     : std::string())
            << ", \"problems\": [";
        // The results file lists the problems whose report section began, in order; a stop outside
        // any problem comes last in the summary and has none.
        auto results_of = [&](std::size_t k) {
            // Without `full` the "results" key is left out entirely. With it, the key is null when
            // no results were read or when there is no results entry at index k.
            if (full) {
                out << ", \"results\": ";
                if (r.results && k < r.results->problems.size()) {
                    PrintResultsJson(out, r.results->problems[k], 6);
                } else {
                    out << "null";
                }
            }
        };
        for (std::size_t k = 0; k < r.summary.problems.size(); ++k) {
            const ProblemSummary& pb = r.summary.problems[k];
            const UnitNames u = UnitNamesFor(pb.units_code);
            out << (k ? "," : "") << "\n    {\"number\": " << pb.number << ", \"title\": " << JsonString(pb.title);
            // A stopped problem, or one without results, gets only "stopped" ("no results" when
            // there is no message) and none of the result keys.
            if (!pb.stop.empty() || !pb.solved) {
                out << ", \"stopped\": " << JsonString(pb.stop.empty() ? "no results" : pb.stop);
                results_of(k);
                out << "}";
                continue;
            }
            // "stopped" is null here, so every problem object carries that key.
            out << ", \"stopped\": null, \"iterations\": " << pb.iterations << ", \"outcome\": "
                << JsonString(pb.Outcome()) << ", \"not_closed\": " << (pb.not_closed ? "true" : "false")
                << ", \"max_deflection_exceeded_at\": " << pb.beyond_max_count
                << ", \"off_curves\": " << (pb.off_curve ? "true" : "false") << ", \"equilibrium\": "
                << (pb.equilibrium.empty() ? "null" : JsonString(pb.equilibrium)) << ", \"units\": {\"code\": "
                << pb.units_code << ", \"length\": " << JsonString(u.length) << ", \"force\": "
                << JsonString(u.force) << ", \"moment\": " << JsonString(u.moment) << "}"
                << ", \"max_deflection\": " << JsonExtreme(pb.deflection)
                << ", \"max_moment\": " << JsonExtreme(pb.moment) << ", \"max_shear\": " << JsonExtreme(pb.shear);
            if (pb.plot_read) {
                out << ", \"curves\": {\"generated\": " << pb.GeneratedCurves()
                    << ", \"user\": " << pb.curves_total - pb.GeneratedCurves() << "}";
            }
            results_of(k);
            out << "}";
        }
        out << "]}";
    }
    // With no results at all, the output is {"files": [ then a newline, then ]}.
    out << "\n]}\n";
}

}  // namespace korval::cli

// Reading the engine's results file, and printing it as JSON and CSV.
#include "core/run_results.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "core/run_summary.h"

namespace korval::cli {
namespace {

// The items of one line of the file, read in order; any failure names the line.
class LineItems {
public:
    // Keeps a view into the caller's line, so that text must outlive the object; `number` is the
    // line's number and only goes into messages.
    LineItems(std::string_view line, int number) : rest_(line), number_(number) {}

    // Skips leading blanks and returns the text up to the next blank, or an empty view when
    // nothing is left. Only the space character separates words, so a tab stays inside a word. For
    // example, "  12 3.5" gives "12" and leaves " 3.5".
    std::string_view Word() {
        while (!rest_.empty() && rest_.front() == ' ') {
            rest_.remove_prefix(1);
        }
        const std::size_t end = rest_.find(' ');
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
        return word;
    }
    // The whole word must parse as a number, so "1.5x" and an empty word are refused. from_chars
    // also accepts "inf" and "nan", which the finite check then rejects. Failures are thrown as a
    // plain std::string that ReadLine wraps.
    double Real() {
        const std::string_view w = Word();
        double v = 0.0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (w.empty() || ec != std::errc() || end != w.data() + w.size()) {
            throw Damaged("a number is missing or damaged");
        }
        if (!std::isfinite(v)) {
            throw Damaged("a value is not a finite number (" + std::string(w) + ")");
        }
        return v;
    }
    // By default it accepts 0 to 1000000, and callers raise or lower the bounds where a field
    // needs it. For example, "-1" throws unless `lowest` is negative, and "2.0" throws because the
    // whole word must be an integer.
    long long Integer(long long lowest = 0, long long highest = 1000000) {
        const std::string_view w = Word();
        long long v = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (w.empty() || ec != std::errc() || end != w.data() + w.size() || v < lowest ||
            v > highest) {
            throw Damaged("a count or number is missing or out of range");
        }
        return v;
    }
    // Only "0" or "1" are accepted; any other word throws through Integer.
    bool Flag() { return Integer(0, 1) == 1; }
    // Drops only the one blank after the last word read, so a warning keeps its inner and later
    // spacing as written.
    std::string_view Rest() const { return rest_.empty() ? rest_ : rest_.substr(1); }
    // Trailing blanks are allowed, because Word then returns an empty view; any further word makes
    // the line damaged.
    void End() {
        if (!Word().empty()) {
            throw Damaged("the line holds more items than it should");
        }
    }
    // Builds the message but does not throw it; callers throw it, mostly as a std::string.
    std::string Damaged(const std::string& what) const {
        return "line " + std::to_string(number_) + " of the results file: " + what;
    }

private:
    std::string_view rest_;
    int number_;
};

// Its own type lets ReadRunResultsFile catch only results-file damage and pass any other exception
// on; it carries the finished message.
struct DamagedLine {
    std::string message;
};

// The first word chooses the record. Every record but PROBLEM is appended to the last problem
// read, and each record is checked to have no extra items unless it returns early.
void ReadLine(std::string_view line, int number, RunResults& run) {
    LineItems items(line, number);
    const std::string_view key = items.Word();
    // Called after a line's values have been read, so on a line placed before any PROBLEM a
    // damaged number is reported first.
    auto current = [&]() -> ProblemResults& {
        if (run.problems.empty()) {
            throw DamagedLine{items.Damaged("results before the first problem")};
        }
        return run.problems.back();
    };
    try {
        if (key == "PROBLEM") {
            // The units code may be negative, down to -1000000, while its upper bound keeps the
            // default.
            run.problems.emplace_back().units_code = static_cast<int>(items.Integer(-1000000));
        } else if (key == "PRESSURE") {
            PressureResult r;
            r.depth = items.Real();
            r.total = items.Real();
            r.soil = items.Real();
            r.surcharge = items.Real();
            current().pressure.push_back(r);
        } else if (key == "CURVE") {
            CurveResult c;
            c.node = static_cast<int>(items.Integer(-1000000));
            c.user = items.Flag();
            c.depth = items.Real();
            // The point count is capped at 10000, and then `count` (y, p) pairs follow on the same
            // line. y is read into a local first because the order in which function arguments are
            // evaluated is unspecified, so two Real() calls inside one emplace_back could swap y
            // and p.
            const long long count = items.Integer(0, 10000);
            for (long long j = 0; j < count; ++j) {
                const double y = items.Real();
                c.points.emplace_back(y, items.Real());
            }
            current().curves.push_back(std::move(c));
        } else if (key == "MONITOR") {
            MonitorResult m;
            m.iteration = static_cast<int>(items.Integer());
            m.off_curve = items.Flag();
            m.not_closed = static_cast<int>(items.Integer());
            m.largest_change = items.Real();
            for (double& w : m.top) {
                w = items.Real();
            }
            current().monitor.push_back(m);
        } else if (key == "NODE") {
            NodeResult r;
            r.node = static_cast<int>(items.Integer());
            for (double* v :
                 {&r.depth, &r.deflection, &r.slope, &r.moment, &r.shear, &r.net_reaction, &r.ei}) {
                *v = items.Real();
            }
            current().nodes.push_back(r);
        } else if (key == "SPRING") {
            SpringResult s;
            s.node = static_cast<int>(items.Integer());
            s.stiffness = items.Real();
            s.force = items.Real();
            s.beyond = items.Flag();
            const long long count = items.Integer(0, 10000);
            for (long long j = 0; j < count; ++j) {
                // Curve numbers start at 1. The local keeps the number read before its weight, for
                // the same argument-order reason as above.
                const int curve = static_cast<int>(items.Integer(1));
                s.curves.emplace_back(curve, items.Real());
            }
            current().springs.push_back(std::move(s));
        } else if (key == "LOADED") {
            LoadedNodeResult l;
            l.node = static_cast<int>(items.Integer());
            for (double* v : {&l.load, &l.couple, &l.moment_above, &l.moment_below, &l.shear_above,
                              &l.shear_below}) {
                *v = items.Real();
            }
            current().loaded.push_back(l);
        } else if (key == "WARNING") {
            // A warning is free text, so End is skipped to let it hold any number of words.
            current().warnings.emplace_back(items.Rest());
            return;
        } else if (key == "SOLVED") {
            current().solved = true;
        } else if (key == "END" && line == "END OF RESULTS") {
            run.complete = true;
            return;
        } else {
            // At most 40 characters of the line are quoted, so the message stays short.
            throw DamagedLine{
                items.Damaged("an unknown line \"" + std::string(line.substr(0, 40)) + "\"")};
        }
        items.End();
    } catch (const std::string& message) {
        throw DamagedLine{message};
    }
}

// Starts a new line and indents it by `n` blanks.
void Indent(std::ostream& out, int n) {
    out << '\n' << std::string(static_cast<std::size_t>(n), ' ');
}

// One JSON array of objects, an object a line.
template <typename Rows, typename Row>
void JsonArray(std::ostream& out, const char* name, const Rows& rows, int indent, Row&& row) {
    // An empty array comes out as "[]" on the same line. Otherwise each row sits on its own line
    // at indent+2, and the closing bracket on a line at `indent`.
    out << JsonString(name) << ": [";
    bool first = true;
    for (const auto& r : rows) {
        out << (first ? "" : ",");
        Indent(out, indent + 2);
        row(r);
        first = false;
    }
    if (!first) {
        Indent(out, indent);
    }
    out << ']';
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

// A column with a unit gets it in brackets, and the line ends in CRLF. For example,
// {"node",""},{"depth","m"} gives "node,depth (m)\r\n".
std::string Header(std::initializer_list<std::pair<const char*, std::string>> columns) {
    std::string line;
    for (const auto& [name, unit] : columns) {
        line += line.empty() ? "" : ",";
        line += name;
        if (!unit.empty()) {
            line += " (" + unit + ")";
        }
    }
    return line + "\r\n";
}

}  // namespace

// to_chars without a format gives the shortest text that reads back to the same double. The values
// come from Real(), which refuses non-finite numbers, so "inf" and "nan" never reach JSON this
// way.
std::string FullNumber(double v) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20 || c >= 0x80) {
                    // The report is a byte file (the silt table carries a code-page byte); keep
                    // the JSON valid whatever the byte.
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// Splits on '\n' and drops one trailing '\r'. The first line must be exactly the header, and an
// empty text reports that no file was written. A file without its closing line is not an error;
// `complete` stays false for the caller to check.
std::optional<RunResults> ReadRunResultsFile(const std::string& text, std::string& error) {
    RunResults run;
    std::size_t start = 0;
    int number = 0;
    bool headed = false;
    try {
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            std::string_view line(text.data() + start, end - start);
            // On the last line this can pass the end of the text, which ends the loop; a final
            // newline therefore adds no empty line, while an empty line inside the file reaches
            // ReadLine and is reported as unknown.
            start = end + 1;
            ++number;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (!headed) {
                if (line != "KORVAL RESULTS 1") {
                    error = "the engine's results file is not one this korval reads";
                    return std::nullopt;
                }
                headed = true;
                continue;
            }
            // Any line after "END OF RESULTS", even an empty one, is damage.
            if (run.complete) {
                throw DamagedLine{"line " + std::to_string(number) +
                                  " of the results file: data after its end"};
            }
            ReadLine(line, number, run);
        }
    } catch (const DamagedLine& damaged) {
        error = damaged.message;
        return std::nullopt;
    }
    if (!headed) {
        error = "the engine wrote no results file";
        return std::nullopt;
    }
    return run;
}

// Members appear in a fixed order, each at indent+2, with the closing brace at `indent`, so the
// object can be nested as a member's value.
void PrintResultsJson(std::ostream& out, const ProblemResults& pb, int indent) {
    const int in = indent + 2;
    const auto n = [](double v) { return FullNumber(v); };
    out << '{';
    Indent(out, in);
    out << "\"solved\": " << Bool(pb.solved) << ',';
    Indent(out, in);
    JsonArray(out, "nodes", pb.nodes, in, [&](const NodeResult& r) {
        out << "{\"node\": " << r.node << ", \"depth\": " << n(r.depth)
            << ", \"deflection\": " << n(r.deflection) << ", \"slope\": " << n(r.slope)
            << ", \"moment\": " << n(r.moment) << ", \"shear\": " << n(r.shear)
            << ", \"net_reaction\": " << n(r.net_reaction) << ", \"ei\": " << n(r.ei) << '}';
    });
    out << ',';
    Indent(out, in);
    JsonArray(out, "loaded_nodes", pb.loaded, in, [&](const LoadedNodeResult& l) {
        out << "{\"node\": " << l.node << ", \"load\": " << n(l.load)
            << ", \"couple\": " << n(l.couple) << ", \"moment_above\": " << n(l.moment_above)
            << ", \"moment_below\": " << n(l.moment_below)
            << ", \"shear_above\": " << n(l.shear_above)
            << ", \"shear_below\": " << n(l.shear_below) << '}';
    });
    out << ',';
    Indent(out, in);
    JsonArray(out, "springs", pb.springs, in, [&](const SpringResult& s) {
        out << "{\"node\": " << s.node << ", \"stiffness\": " << n(s.stiffness)
            << ", \"force\": " << n(s.force) << ", \"beyond_curve\": " << Bool(s.beyond)
            << ", \"curves\": [";
        for (std::size_t i = 0; i < s.curves.size(); ++i) {
            out << (i ? ", " : "") << "{\"curve\": " << s.curves[i].first
                << ", \"weight\": " << n(s.curves[i].second) << '}';
        }
        out << "]}";
    });
    out << ',';
    Indent(out, in);
    JsonArray(out, "pressure", pb.pressure, in, [&](const PressureResult& r) {
        out << "{\"depth\": " << n(r.depth) << ", \"total\": " << n(r.total)
            << ", \"soil\": " << n(r.soil) << ", \"surcharge\": " << n(r.surcharge) << '}';
    });
    out << ',';
    Indent(out, in);
    // The file holds no curve number, so curves are numbered from 1 in the order they were read.
    int curve_number = 0;
    JsonArray(out, "curves", pb.curves, in, [&](const CurveResult& c) {
        out << "{\"curve\": " << ++curve_number
            << ", \"source\": " << (c.user ? "\"user\"" : "\"generated\"")
            << ", \"node\": " << c.node << ", \"depth\": " << n(c.depth) << ", \"points\": [";
        for (std::size_t j = 0; j < c.points.size(); ++j) {
            out << (j ? ", " : "") << '[' << n(c.points[j].first) << ", " << n(c.points[j].second)
                << ']';
        }
        out << "]}";
    });
    out << ',';
    Indent(out, in);
    JsonArray(out, "monitor", pb.monitor, in, [&](const MonitorResult& m) {
        out << "{\"iteration\": " << m.iteration << ", \"off_curve\": " << Bool(m.off_curve)
            << ", \"not_closed\": " << m.not_closed
            << ", \"largest_change\": " << n(m.largest_change) << ", \"deflections_1_to_5\": [";
        for (std::size_t i = 0; i < m.top.size(); ++i) {
            out << (i ? ", " : "") << n(m.top[i]);
        }
        out << "]}";
    });
    out << ',';
    Indent(out, in);
    JsonArray(out, "warnings", pb.warnings, in, [&](const std::string& w) { out << JsonString(w); });
    Indent(out, indent);
    out << '}';
}

// Each row gives the node number and then the seven values in header order. With units code 2 the
// EI column reads "EI (kN-m2)".
std::string NodesCsv(const ProblemResults& pb) {
    const UnitNames u = UnitNamesFor(pb.units_code);
    std::ostringstream out;
    out << Header({{"node", ""},
                   {"depth", u.length},
                   {"deflection", u.length},
                   {"slope", "rad"},
                   {"moment", u.moment},
                   {"shear", u.force},
                   {"net reaction", u.force},
                   {"EI", std::string(u.force) + "-" + u.length + "2"}});
    for (const NodeResult& r : pb.nodes) {
        out << r.node;
        for (double v : {r.depth, r.deflection, r.slope, r.moment, r.shear, r.net_reaction, r.ei}) {
            out << ',' << FullNumber(v);
        }
        out << "\r\n";
    }
    return out.str();
}

std::string SpringsCsv(const ProblemResults& pb) {
    const UnitNames u = UnitNamesFor(pb.units_code);
    std::ostringstream out;
    out << Header({{"node", ""},
                   {"depth", u.length},
                   {"deflection", u.length},
                   {"spring stiffness", std::string(u.force) + "/" + u.length},
                   {"spring force", u.force},
                   {"beyond curve", ""},
                   {"curves (number:weight)", ""}});
    for (const SpringResult& s : pb.springs) {
        // The spring's node number is used as an index into `nodes`, not matched against
        // NodeResult::node. An index outside the vector leaves depth and deflection empty.
        const bool known = s.node >= 0 && static_cast<std::size_t>(s.node) < pb.nodes.size();
        out << s.node << ','
            << (known ? FullNumber(pb.nodes[static_cast<std::size_t>(s.node)].depth) : "") << ','
            << (known ? FullNumber(pb.nodes[static_cast<std::size_t>(s.node)].deflection) : "")
            << ',' << FullNumber(s.stiffness) << ',' << FullNumber(s.force) << ','
            << (s.beyond ? "yes" : "no") << ",\"";
        for (std::size_t i = 0; i < s.curves.size(); ++i) {
            out << (i ? " " : "") << s.curves[i].first << ':' << FullNumber(s.curves[i].second);
        }
        out << "\"\r\n";
    }
    return out.str();
}

}  // namespace korval::cli

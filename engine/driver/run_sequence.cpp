// One analysis run over the problems of a data file: the order in which records are read, loads
// and curves are built and the solution is invoked, and how a run ends, normally or at a stop.
#include "driver/run_sequence.h"

#include <clocale>
#include <cmath>
#include <fstream>
#include <memory>
#include <new>
#include <vector>

#include "common/analysis_stop.h"
#include "common/case_insensitive_file.h"
#include "common/free_format_reader.h"
#include "common/output_file.h"
#include "common/record_format.h"
#include "common/run_context.h"
#include "driver/curve_loading.h"
#include "driver/earth_pressure_loading.h"
#include "driver/input_echo.h"
#include "driver/names_file.h"
#include "driver/problem_reader.h"
#include "driver/run_results_file.h"
#include "driver/run_summary_file.h"
#include "soil/earth_pressure.h"
#include "soil/soil_resistance.h"
#include "solver/equilibrium.h"
#include "solver/iteration.h"
#include "solver/plot_data_writer.h"

namespace korval {
namespace {

constexpr std::size_t kTitleKept = 70;
constexpr std::size_t kTitleField = 80;

// The title: its first 70 characters in an 80-column field padded with blanks.
std::string KeptTitle(const std::string& line) {
    std::string title = line.substr(0, kTitleKept);
    title.resize(kTitleField, ' ');
    return title;
}

// The results of a completed problem, kept for the plot-data file: nodes 0 .. N+1.
ResultBlock CompletedResults(const Problem& pb) {
    ResultBlock block;
    block.units_code = pb.control.units_code;
    if (pb.results.size() >= 2) {
        block.rows.assign(pb.results.begin() + 1, pb.results.end());
    }
    return block;
}

class RunSequence {
public:
    RunSequence(RunContext& ctx, FreeFormatReader& in, RunSummaryFile& summary)
        : ctx_(ctx), in_(in), reader_(ctx, in), summary_(summary) {}

    // Steps 4–20 for every problem; returns when the continuation code ends the run.
    void AnalyseProblems() {
        for (;;) {
            AnalyseOneProblem();
            int code = reader_.ReadContinuationCode();
            const int stages = ctx_.problem.control.stage_count;
            if (code == stages) {
                code = 0;
            }
            if (code == 0) {
                return;
            }
            // A staged file numbers its problems as stages and its plot data as stage blocks; a
            // long-term problem in their midst would shift every later stage's number and leave
            // a file that no reader can interpret.
            if (code == 9 && stages > 1) {
                throw AnalysisStop::ErrorStop(
                    "ERROR STOP -- A LONG-TERM PROBLEM CANNOT FOLLOW A CONSTRUCTION STAGE: "
                    "CONTINUATION CODE 9 IN RECORD R16 (LINE " +
                    std::to_string(in_.line_number()) + ") OF STAGE " +
                    std::to_string(ctx_.problem_counter) + " OF " + std::to_string(stages));
            }
            ctx_.case_code = (code == 9) ? 2 : stages;
            const PhaseClock clock(PhaseSlot(ctx_.phase_times, &PhaseTimes::results));
            WriteResultSection(*ctx_.plot, ctx_.case_code, ctx_.last_results);
        }
    }

private:
    void AnalyseOneProblem() {
        const std::string title = KeptTitle(in_.ReadTextLine("R1"));
        ++ctx_.problem_counter;
        if (ctx_.problem_counter == 1) {
            ctx_.first_title = title;
        }
        // Reset in place: a fresh Problem assigned over the old one would be built as a temporary
        // of some 250 kB and copied, twice the memory traffic of a small problem's whole analysis.
        // (Default-initialised: every member has its initialiser, and value-initialisation would
        // clear the whole object once more before running them.)
        std::destroy_at(&ctx_.problem);
        ::new (static_cast<void*>(&ctx_.problem)) Problem;
        Problem& pb = ctx_.problem;
        pb.title = title;
        reader_.ReadControlRecord();
        std::ostream& report = *ctx_.report;

        if (ctx_.problem_counter >= 2) {
            WriteRecord(report, "(/)");
        }
        echo::WriteBanner(report);
        echo::WriteTitleHeading(report, ctx_);

        pb.labels = UnitLabelsFor(pb.control.units_code);
        pb.earth_pressure_generation = pb.control.earth_pressure_option >= 2 ? 1 : 0;
        pb.curve_generation = pb.control.py_option == 2 ? 1 : 0;
        echo::WriteControlParameters(report, pb);
        summary_.BeginProblem(echo::TitleHeading(ctx_), pb.curve_generation == 1, pb.control.user_curve_count);
        if (ctx_.details != nullptr) {
            ctx_.details->problems.emplace_back().units_code = pb.control.units_code;
        }

        reader_.ReadGeometry();
        reader_.ReadSpecifiedPoints();
        reader_.ReadWallTables();
        if (ProblemDetails* details = CurrentDetails(ctx_.details)) {
            for (int node = 0; node <= pb.geometry.increments && Slot(node) < kStationSlots;
                 ++node) {
                details->wall_loads.push_back(pb.load[Slot(node)]);
            }
        }
        if (pb.control.stiffness_count > 0) {
            BuildEarthPressure();
            reader_.CheckNothingBeyondEnd();
        } else {
            // Without wall tables no earth pressure is read; the plot-data file still needs its
            // (empty) pressure section to stay readable.
            WritePressureSection(*ctx_.plot, {});
        }
        BuildCurves();
        summary_.CurveSection(pb.control.units_code, pb.curve_count);
        reader_.ReadMomentEiCurves();

        pb.deflection.fill(0.0);
        echo::WriteTitleHeading(report, ctx_);
        WriteRecord(*ctx_.notes, "(/, /, /, '     ITERATION MONITOR DATA', /, '     ----------------------')");
        IterateProblem(ctx_);
        summary_.Solved(pb.outcome);
        if (const std::string verdict = EquilibriumVerdictLine(pb.equilibrium, pb.labels); !verdict.empty()) {
            summary_.Unbalanced(verdict);
        }
        ctx_.last_results = CompletedResults(pb);
        summary_.ResultsBlock(ctx_.last_results);
    }

    // Earth pressure along the wall, and the soil records that the generators need.
    void BuildEarthPressure() {
        Problem& pb = ctx_.problem;
        const int option = pb.control.earth_pressure_option;
        if (option <= 0) {
            WritePressureSection(*ctx_.plot, {});
            if (pb.control.py_option != 2) {
                return;
            }
        }
        if (option == 1) {
            reader_.ReadUserPressure();
        }
        if (option >= 2 || pb.control.py_option == 2) {
            reader_.ReadSoilBlock();
        }
        if (option <= 0) {
            return;  // soil records only for the p-y generator; the wall carries no earth pressure
        }
        const PhaseClock clock(PhaseSlot(ctx_.phase_times, &PhaseTimes::earth_pressure));
        std::vector<PressurePlotRow> plot_rows;
        if (option >= 2) {
            GenerateEarthPressure(ctx_);
            echo::WritePressureHeading(*ctx_.report, pb.labels);
            plot_rows = LoadGeneratedPressure(ctx_);
        } else {
            plot_rows = PrepareUserPressure(ctx_);
        }
        WritePressureSection(*ctx_.plot, plot_rows);
        if (ProblemDetails* details = CurrentDetails(ctx_.details)) {
            for (const PressurePlotRow& r : plot_rows) {
                details->pressure.push_back(PressureEntry{r.depth, r.total, r.soil, r.surcharge});
            }
        }
        DistributePressureOntoNodes(pb);
    }

    void BuildCurves() {
        Problem& pb = ctx_.problem;
        reader_.ReadUserCurves();
        const PhaseClock clock(PhaseSlot(ctx_.phase_times, &PhaseTimes::curves));
        if (pb.control.py_option == 2) {
            GenerateSoilResistanceCurves(ctx_);
            // The generator's profile takes the wall configuration's free height for the rest of
            // the problem.
            pb.geometry.free_height = pb.soil.wall.free_height;
            LoadCurveFile(ctx_);
        } else {
            KeepUserCurves(ctx_);
        }
    }

    RunContext& ctx_;
    FreeFormatReader& in_;
    ProblemReader reader_;
    RunSummaryFile& summary_;
};

// Step 21: the closing line, the last completed problem's results, and the files closed by
// their owners.
void EndRun(RunContext& ctx) {
    const PhaseClock clock(PhaseSlot(ctx.phase_times, &PhaseTimes::results));
    echo::WriteEndOfAnalysis(*ctx.report);
    ResultBlock block = ctx.last_results;
    if (block.rows.empty()) {
        block.units_code = ctx.problem.control.units_code;
    }
    WriteResultSection(*ctx.plot, ctx.case_code, block);
}

// The C library's numeric conventions held at the classic ones for the run and restored after
// it. The desktop program's windowing toolkit switches its process to the user's locale, where the
// C library reads and writes a decimal comma; every file the engine reads or writes uses a full
// stop. The engine runs on the caller's only thread and is not re-entrant, so the switch is safe.
class ClassicNumericLocale {
public:
    ClassicNumericLocale() {
        if (const char* current = std::setlocale(LC_NUMERIC, nullptr)) {
            previous_ = current;
        }
        std::setlocale(LC_NUMERIC, "C");
    }
    ~ClassicNumericLocale() {
        if (!previous_.empty()) {
            std::setlocale(LC_NUMERIC, previous_.c_str());
        }
    }
    ClassicNumericLocale(const ClassicNumericLocale&) = delete;
    ClassicNumericLocale& operator=(const ClassicNumericLocale&) = delete;

private:
    std::string previous_;
};

// A run's state ends with the run: freed when it was allocated for it, only destroyed when it was
// built in the caller's storage.
struct EndRunState {
    bool allocated = true;
    void operator()(RunContext* ctx) const {
        if (allocated) {
            delete ctx;
        } else {
            std::destroy_at(ctx);
        }
    }
};

// Default-initialised (every member has its initialiser; value-initialisation would clear the
// whole object once more before running them).
std::unique_ptr<RunContext, EndRunState> NewRunState(RunStateStorage* storage) {
    if (storage == nullptr) {
        return {new RunContext, EndRunState{true}};
    }
    return {::new (storage->Bytes()) RunContext, EndRunState{false}};
}

}  // namespace

static_assert(alignof(RunContext) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
              "the run state's storage is allocated as bytes with the default alignment");

RunStateStorage::RunStateStorage()
    : bytes_(std::make_unique_for_overwrite<std::byte[]>(sizeof(RunContext))) {}

void RunAnalysis(const RunFiles& files, const std::filesystem::path& work_dir,
                 std::ostream* console, PhaseTimes* phase_times, RunStateStorage* storage) {
    const ClassicNumericLocale classic_numbers;
    std::ifstream data(files.data, std::ios::binary);
    OutputFile report(files.report);
    if (!report) {
        if (console) {
            *console << " THE REPORT FILE " << files.report.string() << " CANNOT BE CREATED\n";
        }
        return;
    }
    OutputFile plot(files.plot);
    OutputFile notes(files.notes);
    if (!plot || !notes) {
        const std::string which = !plot ? files.plot.string() : files.notes.string();
        if (console) {
            *console << " THE OUTPUT FILE " << which << " CANNOT BE CREATED\n";
        }
        const std::string stop = "\n\n     ERROR STOP -- THE OUTPUT FILE " + which + " CANNOT BE CREATED\n";
        report << stop;
        echo::WriteEndOfAnalysis(report);
        if (!files.summary.empty()) {
            RunSummaryFile summary;
            summary.Stop(stop);
            summary.Ended();
            summary.Write(files.summary);
        }
        return;
    }

    const auto ctx = NewRunState(storage);
    ctx->report = &report;
    ctx->plot = &plot;
    ctx->notes = &notes;
    ctx->console = console;
    ctx->work_dir = work_dir;
    ctx->phase_times = phase_times;
    DetailedResults details;
    if (!files.results.empty()) {
        ctx->details = &details;
    }
    RunSummaryFile summary;
    const auto write_stop = [&report, &summary](const std::string& text) {
        report << text;
        summary.Stop(text);
    };

    if (!data) {
        const std::string message = "ERROR STOP -- THE DATA FILE " + files.data.string() + " CANNOT BE OPENED";
        if (console) {
            *console << ' ' << message << '\n';
        }
        write_stop(AnalysisStop::ErrorStop(message).report_text());
    } else {
        FreeFormatReader in(data);
        try {
            RunSequence(*ctx, in, summary).AnalyseProblems();
        } catch (const AnalysisStop& stop) {
            write_stop(stop.report_text());
        } catch (const std::bad_alloc&) {
            write_stop(AnalysisStop::ErrorStop("ERROR STOP -- NOT ENOUGH MEMORY FOR THE ANALYSIS").report_text());
        } catch (const std::exception& e) {
            write_stop(AnalysisStop::ErrorStop(std::string("ERROR STOP -- INTERNAL ERROR: ") + e.what()).report_text());
        }
    }
    EndRun(*ctx);
    summary.Ended();
    if (!files.summary.empty() && !summary.Write(files.summary) && console) {
        *console << " THE SUMMARY FILE " << files.summary.string() << " CANNOT BE WRITTEN\n";
    }
    if (!files.results.empty() && !WriteRunResultsFile(files.results, details) && console) {
        *console << " THE RESULTS FILE " << files.results.string() << " CANNOT BE WRITTEN\n";
    }
}

void RunFromNamesFile(std::ostream* console) {
    const std::optional<RunFiles> files = ReadNamesFile(std::filesystem::current_path());
    if (!files) {
        if (console) {
            *console << " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n"
                     << " BEFORE COMPUTATION.  TRY IT AGAIN!\n";
        }
        return;
    }
    RunAnalysis(*files, std::filesystem::current_path(), console);
}

}  // namespace korval

// `korval plot`: reads the problem and its plot data as the desktop program does after a run and
// saves one graph, or the side view of the wall, as a picture file.
#include "plot/plot_command.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <charconv>
#include <memory>
#include <optional>

#include "FileKind.h"
#include "GraphPicture.h"
#include "LoadStageFile.h"
#include "SideViewPainter.h"
#include "StagedText.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "TResultGraphs.h"

namespace {

// The ranges for width, height, ppi and stage are enforced in Parse.
struct TPlotArguments {
    std::string input;
    std::string graph;
    std::string out;
    double width = 6;  // inches, as the desktop program's save dialog proposes
    double height = 4;
    int ppi = 72;
    int stage = 1;
};

// Carriage returns become spaces, so that on a terminal the text after one cannot overwrite the
// start of its line.
std::string ForConsole(std::string message) {
    for (char& c : message) {
        if (c == '\r') {
            c = ' ';
        }
    }
    return message;
}

// from_chars must consume the whole text: "6" and "6.5" parse as doubles, while "6in" and "" fail;
// as an int, "72.0" fails.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// A usage error's message, or nothing when the arguments are sound.
std::optional<std::string> Parse(const std::vector<std::string>& args, TPlotArguments& a) {
    // A word that does not start with "--" is the input. Every option takes the next word as its
    // value, even when that word starts with "--".
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word.rfind("--", 0) != 0) {
            if (!a.input.empty()) {
                return "more than one input file: " + a.input + " and " + word;
            }
            a.input = word;
            continue;
        }
        if (i + 1 == args.size()) {
            return word + " needs a value";
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (word == "--graph") {
            a.graph = value;
        } else if (word == "--out") {
            a.out = value;
        } else if (word == "--width") {
            ok = ParseNumber(value, a.width) && a.width >= 1 && a.width <= 100;
        } else if (word == "--height") {
            ok = ParseNumber(value, a.height) && a.height >= 1 && a.height <= 100;
        } else if (word == "--ppi") {
            ok = ParseNumber(value, a.ppi) && a.ppi >= 10 && a.ppi <= 2400;
        } else if (word == "--stage") {
            ok = ParseNumber(value, a.stage) && a.stage >= 1 && a.stage <= 5;
        } else {
            return "unknown option " + word;
        }
        if (!ok) {
            return "bad value for " + word + ": " + value +
                   " (width and height 1 to 100 inches, ppi 10 to 2400, stage 1 to 5)";
        }
    }
    if (a.input.empty()) {
        return "no data file or plot-data file given";
    }
    if (a.graph.empty()) {
        return "no --graph given";
    }
    if (a.out.empty()) {
        return "no --out picture file given";
    }
    // The suffix is compared in lower case, so "OUT.PNG" is accepted.
    const QString suffix = QFileInfo(QString::fromStdString(a.out)).suffix().toLower();
    if (suffix != u"png" && suffix != u"svg" && suffix != u"pdf" && suffix != u"bmp") {
        return "the picture file must end in .png, .svg, .pdf or .bmp: " + a.out;
    }
    return std::nullopt;
}

// Painting needs a GUI application; without a display it runs offscreen.
std::unique_ptr<QGuiApplication> EnsureApplication() {
    // An application that already exists is reused and null is returned, so that nothing is
    // destroyed when the caller's pointer goes.
    if (QCoreApplication::instance()) {
        return nullptr;
    }
    // The offscreen platform is set only when the user has not named a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Static, because QGuiApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "korval";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// "wall" and unknown names give null. Plot handles "wall" separately, and RunPlotCommand rejects
// unknown names before calling Plot.
TGraphPlot* GraphNamed(TResultGraphs& graphs, const std::string& name) {
    if (name == "deflection")
        return &graphs.pltDef;
    if (name == "moment")
        return &graphs.pltMom;
    if (name == "shear")
        return &graphs.pltShear;
    if (name == "reaction")
        return &graphs.pltSoil;
    if (name == "dms")
        return &graphs.pltDMS;
    if (name == "py")
        return &graphs.pltPY;
    if (name == "pressure")
        return &graphs.pltLD;
    if (name == "combined")
        return &graphs.PltCombine;
    return nullptr;
}

// Thrown from Plot and ReadProblem; RunPlotCommand catches it, prints the message and returns 1.
struct TFailure {
    std::string message;
};

// Reads the data file into the model, at construction stage `stage` of a staged problem.
void ReadProblem(const std::filesystem::path& data, int stage, TProgramData& model,
                 TProblemTables& tables) {
    // CreateFromFile returns a message only on failure.
    const int kind = DetectFileKind(data);
    if (const auto message = model.CreateFromFile(data, kind)) {
        throw TFailure{data.string() + ": " + ForConsole(*message)};
    }
    // Stage 1 is what CreateFromFile has already read.
    if (stage == 1) {
        return;
    }
    // A file with 2 stages asked for stage 3 gives "... has 2 construction stages; there is no
    // stage 3".
    if (stage > model.StageCount) {
        throw TFailure{data.string() + " has " + std::to_string(model.StageCount) +
                       " construction stage" + (model.StageCount == 1 ? "" : "s") +
                       "; there is no stage " + std::to_string(stage)};
    }
    // When the file's lines cannot be read, the list of stages is empty, and the check below
    // reports that the stage cannot be found.
    const std::vector<std::string> stages =
        StageTexts(ReadTextLines(data).value_or(std::vector<std::string>()));
    if (static_cast<int>(stages.size()) < stage) {
        throw TFailure{data.string() + ": stage " + std::to_string(stage) + " cannot be found"};
    }
    // StageCount is saved here and restored after LoadStageText, so the model keeps the file's
    // stage count.
    const int stage_count = model.StageCount;
    model.CurrentStage = stage;
    model.CurrentLayout = kind == 1;
    if (const auto message =
            LoadStageText(model, tables, stages[static_cast<std::size_t>(stage - 1)])) {
        throw TFailure{data.string() + ", stage " + std::to_string(stage) + ": " +
                       ForConsole(*message)};
    }
    model.StageCount = stage_count;
}

int Plot(const TPlotArguments& a, std::ostream& out) {
    namespace fs = std::filesystem;
    const fs::path input(a.input);
    const bool plot_given =
        QFileInfo(QString::fromStdString(a.input)).suffix().toLower() == u"kv4p";
    // Both names are derived from the input: "w.kv4p" and "w.kv4d" each give w.kv4d and w.kv4p.
    const fs::path data = fs::path(input).replace_extension(".kv4d");
    const fs::path plot = fs::path(input).replace_extension(".kv4p");
    if (!fs::is_regular_file(input)) {
        throw TFailure{"no such file: " + a.input};
    }

    TProblemTables tables;
    TProgramData model(tables);
    model.Create();
    const bool have_data = fs::is_regular_file(data);
    if (have_data) {
        ReadProblem(data, a.stage, model, tables);
    } else if (a.graph == "wall" || !plot_given) {
        throw TFailure{"no data file " + data.string()};
    }

    TResultGraphs graphs;
    const bool need_plot = a.graph != "wall";
    if (need_plot && !fs::is_regular_file(plot)) {
        throw TFailure{"no plot data " + plot.string() +
                       ": analyse the data file first (korval run " + data.string() + ")"};
    }
    const QString plot_name = QString::fromStdString(plot.string());
    // For "wall" the plot data are optional; when present they supply the pressure row count.
    bool plot_read = fs::is_regular_file(plot) && graphs.ReadPlotData(plot_name, false, model);
    // Without its data file the plot data still say their units, which the combined pressure
    // graph's depths depend on.
    if (plot_read && !have_data && !graphs.Blocks().empty() &&
        graphs.Blocks().front().units != model.UnitsSystem()) {
        // The model takes the units of the first block, and the file is read again so that its
        // data are taken in those units.
        model.SetUnits(graphs.Blocks().front().units);
        plot_read = graphs.ReadPlotData(plot_name, false, model);
    }
    if (need_plot && !plot_read) {
        throw TFailure{plot.string() +
                       " is not a complete plot-data file; analyse the data file again"};
    }

    const QString out_name = QString::fromStdString(a.out);
    QString error;
    if (a.graph == "wall") {
        // Without plot data the side view is drawn with 0 pressure rows.
        const int rows = plot_read ? graphs.LargestPressureRowCount() : 0;
        // A wall that cannot be drawn is found before any file is written.
        QImage probe(8, 8, QImage::Format_RGB32);
        {
            QPainter painter(&probe);
            if (const auto message = RenderSideView(painter, probe.size(), model, tables, rows)) {
                throw TFailure{ForConsole(message->toStdString())};
            }
        }
        error = SavePicture(out_name, a.width, a.height, a.ppi, QStringLiteral("Soil-Pile Profile"),
                            [&](QPainter& painter, const QRect& area) {
                                RenderSideView(painter, area.size(), model, tables, rows);
                            });
    } else {
        TGraphPlot& graph = *GraphNamed(graphs, a.graph);
        // A graph needs at least two points to draw a line.
        if (graph.PointCount() < 2) {
            throw TFailure{"the plot data " + plot.string() + " hold no " + a.graph +
                           " graph (the problem has no such results)"};
        }
        TPictureRequest request;
        request.width_inches = a.width;
        request.height_inches = a.height;
        request.pixels_per_inch = a.ppi;
        error = SaveGraphPicture(graph, out_name, request);
    }
    if (!error.isEmpty()) {
        throw TFailure{a.out + ": " + ForConsole(error.toStdString())};
    }
    out << "korval: wrote " << a.out << " (" << a.graph << ", " << a.width << " x " << a.height
        << " in at " << a.ppi << " ppi)\n";
    return 0;
}

}  // namespace

// This order is also the order of the list given for an unknown graph name.
const std::vector<std::string>& PlotGraphNames() {
    static const std::vector<std::string> names = {
        "deflection", "moment", "shear", "reaction", "dms", "py", "pressure", "combined", "wall"};
    return names;
}

int RunPlotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TPlotArguments arguments;
    if (const auto usage = Parse(args, arguments)) {
        err << "korval plot: " << *usage << " (korval --help)\n";
        return 2;
    }
    // Builds "deflection, moment, ..." for the message while checking the name.
    bool known = false;
    std::string names;
    for (const std::string& name : PlotGraphNames()) {
        known = known || name == arguments.graph;
        names += (names.empty() ? "" : ", ") + name;
    }
    if (!known) {
        err << "korval plot: there is no graph " << arguments.graph << "; the graphs are " << names
            << '\n';
        return 1;
    }
    // The application is held until RunPlotCommand returns, so painting in Plot has one; it is
    // null when an application already existed.
    const std::unique_ptr<QGuiApplication> application = EnsureApplication();
    try {
        return Plot(arguments, out);
    } catch (const TFailure& failure) {
        err << "korval plot: " << failure.message << '\n';
        return 1;
    }
}

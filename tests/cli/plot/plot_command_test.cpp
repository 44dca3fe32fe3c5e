// `korval plot`: pictures of an analysed problem written at the size asked for, in every format,
// and clear refusals — with nothing written — for everything it cannot draw.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <filesystem>
#include <sstream>
#include <string>

#include "../../app/test_application.h"
#include "plot/plot_command.h"
#include "support/engine_run.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using korval::testing::ReadFile;
using korval::testing::RunEngineOnText;
using korval::testing::SourcePath;
using korval::testing::TempDir;
using korval::testing::WriteFile;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the plot command inside the test process, catching what it prints in string streams.
// `TestApplication()` is called on each call, before any drawing.
Result Plot(std::vector<std::string> args) {
    TestApplication();
    std::ostringstream out;
    std::ostringstream err;
    Result r;
    r.status = RunPlotCommand(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// An example and its plot data, as `korval run` leaves them.
class PlotCommandTest : public ::testing::Test {
  protected:
    // Writes the example and, beside it, the `.kv4p` plot data from analysing its text in the
    // engine. This is the pair that `korval run` would leave, made without starting the program.
    fs::path Analysed(const char* example) {
        const std::string text = ReadFile(SourcePath(std::string("examples/") + example));
        const fs::path data = dir / example;
        WriteFile(data, text);
        WriteFile(fs::path(data).replace_extension(".kv4p"), RunEngineOnText(text).plot);
        return data;
    }
    TempDir dir;
};

TEST_F(PlotCommandTest, WritesEachFormatAtTheSizeAskedFor) {
    const fs::path data = Analysed("anchored_soldier_pile_clay_english.kv4d");
    const fs::path png = dir / "dms.png";
    Result r = Plot({data.string(), "--graph", "dms", "--out", png.string(), "--width", "5",
                     "--height", "3", "--ppi", "100"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image(QString::fromStdString(png.string()));
    EXPECT_EQ(image.size(), QSize(500, 300));
    // Not blank: the black frames of the panels are there.
    int black = 0;
    // Row 150 is the middle of the image, which crosses the frame of every panel.
    for (int x = 0; x < image.width(); ++x) {
        black += image.pixelColor(x, 150) == QColor(Qt::black) ? 1 : 0;
    }
    EXPECT_GE(black, 6);  // the left and right frame of each of the three panels

    const fs::path bmp = dir / "py.bmp";
    // The plot-data file may be named in place of the data file.
    ASSERT_EQ(Plot({(dir / "anchored_soldier_pile_clay_english.kv4p").string(), "--graph", "py",
                    "--out", bmp.string()})
                  .status,
              0);
    // With no size given, the picture is 6 × 4 inches at 72 ppi: 432 × 288 pixels.
    EXPECT_EQ(QImage(QString::fromStdString(bmp.string())).size(), QSize(6 * 72, 4 * 72));
    const fs::path svg = dir / "wall.svg";
    ASSERT_EQ(Plot({data.string(), "--graph", "wall", "--out", svg.string()}).status, 0);
    EXPECT_NE(ReadFile(svg).find("<svg"), std::string::npos);
    const fs::path pdf = dir / "moment.pdf";
    ASSERT_EQ(Plot({data.string(), "--graph", "moment", "--out", pdf.string()}).status, 0);
    // A PDF must start with the `%PDF` header.
    EXPECT_EQ(ReadFile(pdf).rfind("%PDF", 0), 0u);
}

TEST_F(PlotCommandTest, AStagedProblemDrawsTheStageAskedFor) {
    const fs::path data = Analysed("staged_anchored_sheet_pile_sand_over_clay_si.kv4d");
    const fs::path stage1 = dir / "stage1.png";
    const fs::path stage3 = dir / "stage3.png";
    ASSERT_EQ(Plot({data.string(), "--graph", "wall", "--out", stage1.string()}).status, 0);
    ASSERT_EQ(
        Plot({data.string(), "--graph", "wall", "--stage", "3", "--out", stage3.string()}).status,
        0);
    // The third stage is excavated deeper: its picture differs from the first.
    EXPECT_NE(QImage(QString::fromStdString(stage1.string())),
              QImage(QString::fromStdString(stage3.string())));
    const Result r = Plot(
        {data.string(), "--graph", "wall", "--stage", "4", "--out", (dir / "none.png").string()});
    // The example has three stages, so asking for stage 4 is refused with status 1 and no file.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("there is no stage 4"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "none.png"));
}

TEST_F(PlotCommandTest, RefusesWhatItCannotDrawAndWritesNothing) {
    const fs::path data = Analysed("anchored_soldier_pile_clay_english.kv4d");
    const fs::path plot = fs::path(data).replace_extension(".kv4p");
    const fs::path out = dir / "out.png";
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {"UnknownGraph",
         {data.string(), "--graph", "bending", "--out", out.string()},
         1,
         "there is no graph bending"},
        {"UnknownFormat",
         {data.string(), "--graph", "dms", "--out", (dir / "out.jpg").string()},
         2,
         ".png, .svg, .pdf or .bmp"},
        {"BadSize",
         {data.string(), "--graph", "dms", "--out", out.string(), "--width", "0"},
         2,
         "bad value for --width"},
        {"NoGraph", {data.string(), "--out", out.string()}, 2, "no --graph"},
        {"MissingFile",
         {(dir / "nothing.kv4d").string(), "--graph", "dms", "--out", out.string()},
         1,
         "no such file"},
    };
    // Problems with the file or the graph name give status 1. Malformed options give 2. In no case
    // is `out.png` created.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Plot(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out));
    }

    // Plot data cut short, and plot data missing: the engineer is told to analyse again.
    const std::string whole = ReadFile(plot);
    // Half the plot data is kept, so the file is cut short in the middle.
    WriteFile(plot, whole.substr(0, whole.size() / 2));
    Result r = Plot({data.string(), "--graph", "deflection", "--out", out.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not a complete plot-data file"), std::string::npos) << r.err;
    // With the plot data gone altogether, the message must point the engineer to `korval run`.
    fs::remove(plot);
    r = Plot({data.string(), "--graph", "deflection", "--out", out.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("korval run"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(PlotCommandTest, AProblemWithoutEarthPressureHasNoPressureGraph) {
    // A problem with the earth pressure switched off writes no pressure rows: the same plot data
    // with an empty pressure section.
    const fs::path data = Analysed("cantilever_sheet_pile_sand_si.kv4d");
    const fs::path plot = fs::path(data).replace_extension(".kv4p");
    std::string text = ReadFile(plot);
    // Replace the pressure section of the only block by an empty one.
    const std::size_t first_line_end = text.find('\n');
    const int rows = std::stoi(text.substr(0, first_line_end));
    std::size_t cut = first_line_end + 1;
    for (int i = 0; i < rows; ++i) {
        cut = text.find('\n', cut) + 1;
    }
    WriteFile(plot, "0\n" + text.substr(cut));
    const Result r =
        Plot({data.string(), "--graph", "pressure", "--out", (dir / "p.png").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("hold no pressure graph"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "p.png"));
    // Only the pressure graph is refused. The other graphs of the same plot data still draw.
    EXPECT_EQ(
        Plot({data.string(), "--graph", "deflection", "--out", (dir / "d.png").string()}).status,
        0);
}

}  // namespace

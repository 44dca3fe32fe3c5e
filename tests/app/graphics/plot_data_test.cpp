// Reading the plot-data file into the result graphs: the distribution of every section, the
// conversions of English units, the captions, the completion of short stages, the soil column of
// the three-panel graph, and the refusal of damaged files without a crash or a huge allocation.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../test_application.h"
#include "TGraphPainter.h"
#include "TGridTable.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "TResultGraphs.h"
#include "UserPrompts.h"

namespace {

// A problem block of a plot-data file, written as the engine lays it out.
struct PyCurve {
    // The depth written before a curve's point count; it becomes the curve's Value and the number
    // in names such as "Depth2.75".
    double depth;
    std::vector<std::array<double, 2>> points;
};
struct Block {
    // Each pressure row becomes one point of the pressure curve; an empty list writes a zero
    // count.
    std::vector<std::array<double, 4>> pressure;  // depth, total, soil, surcharge
    // Written twice, in the curve header and in the results header. 1 means English units, with
    // depths in inches.
    int units = 2;
    std::vector<PyCurve> curves;
    // Case codes 2 and 3 appear here with several blocks, giving Short-Term/Long-Term or Stage
    // names.
    int case_code = 1;
    std::vector<std::array<double, 5>> rows;  // depth, deflection, moment, shear, reaction
};

// Each block is laid out in this order: the pressure count and rows, then "units curve-count",
// then each curve's "depth count" and points, then "case rows units", then the result rows. Blocks
// follow one another with no separator.
std::string Text(const std::vector<Block>& blocks) {
    std::ostringstream out;
    // Ten significant digits keep values such as 0.001·k close enough that the tests can compare
    // read-back points exactly.
    out.precision(10);
    for (const Block& b : blocks) {
        out << b.pressure.size() << '\n';
        for (const auto& r : b.pressure) {
            out << "  " << r[0] << "  " << r[1] << "  " << r[2] << "  " << r[3] << '\n';
        }
        out << b.units << ' ' << b.curves.size() << '\n';
        for (const PyCurve& c : b.curves) {
            out << ' ' << c.depth << ' ' << c.points.size() << '\n';
            for (const auto& p : c.points) {
                out << p[0] << ' ' << p[1] << '\n';
            }
        }
        out << b.case_code << ' ' << b.rows.size() << ' ' << b.units << '\n';
        for (const auto& r : b.rows) {
            out << ' ' << r[0] << ' ' << r[1] << ' ' << r[2] << ' ' << r[3] << ' ' << r[4] << '\n';
        }
    }
    return out.str();
}

// Result rows of a wall of `rows` − 2 increments of length h; the values tell the block apart.
std::vector<std::array<double, 5>> Rows(int rows, double h, double stage) {
    std::vector<std::array<double, 5>> result;
    for (int k = 0; k < rows; ++k) {
        // For Rows(12, 0.5, 0), row 5 is depth 2.5, deflection 0.005, moment 5, shear −5 and
        // reaction −2.5. The stage term makes the rows of different blocks differ.
        result.push_back({k * h, stage + 0.001 * k, 10 * stage + k, 100 * stage - k, -k * 0.5});
    }
    return result;
}

class PlotData : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApplication();
        ASSERT_TRUE(dir.isValid());
        model.Create();
        // Only the first of the three handlers is set, and it collects message texts. TearDown
        // installs an empty set again.
        UserPrompts::Install({[this](QWidget*, const QString& text) { messages << text; }, {}, {}});
    }
    void TearDown() override { UserPrompts::Install({}); }

    // Every call writes the same file name and truncates it, so each Read sees only the newest
    // text.
    QString Write(const std::string& text) {
        const QString name = dir.filePath(QStringLiteral("wall.kv4p"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return name;
    }
    // With report false the reader must fail without a message, as it does when a data file is
    // being opened.
    bool Read(const std::string& text, bool report = true) {
        return graphs.ReadPlotData(Write(text), report, model);
    }

    QTemporaryDir dir;
    TProblemTables tables;
    // Members are built in declaration order, so tables exists before model is given it.
    TProgramData model{tables};
    TResultGraphs graphs;
    QStringList messages;
};

// With no pressure rows and no curves, the pressure, combined and p-y graphs stay empty and cannot
// be drawn. The five result graphs still get one curve of twelve points.
TEST_F(PlotData, WithoutPressureAndCurvesOnlyTheResultGraphsAreFilled) {
    model.SetUnits(2);
    Block b;
    b.rows = Rows(12, 0.5, 0);
    ASSERT_TRUE(Read(Text({b})));
    EXPECT_EQ(graphs.pltLD.PointCount(), 0);
    EXPECT_EQ(graphs.PltCombine.PointCount(), 0);
    EXPECT_EQ(graphs.pltPY.CurveCount(), 0);
    EXPECT_FALSE(graphs.pltLD.IsDrawable());
    EXPECT_FALSE(graphs.pltPY.IsDrawable());
    for (TGraphPlot* g :
         {&graphs.pltDef, &graphs.pltMom, &graphs.pltShear, &graphs.pltSoil, &graphs.pltDMS}) {
        EXPECT_EQ(g->CurveCount(), 1) << g->Caption().toStdString();
        EXPECT_EQ(g->PointCount(), 12) << g->Caption().toStdString();
        EXPECT_TRUE(g->IsDrawable());
    }
    // Row 5: depth 2.5, deflection 0.005, moment 5, shear −5, reaction −2.5.
    auto at = [](const TGraphPlot& g, TCurveList list = TCurveList::Panel1) {
        const TFloatPoint& p = g.Point(0, 5, list);
        return std::array<double, 2>{static_cast<double>(p.X), static_cast<double>(p.Y)};
    };
    // Every result graph puts depth on Y: deflection, moment, shear and reaction on X. In the
    // three-panel graph, Panel2 holds moment and Panel3 holds shear.
    EXPECT_EQ(at(graphs.pltDef), (std::array<double, 2>{0.005, 2.5}));
    EXPECT_EQ(at(graphs.pltMom), (std::array<double, 2>{5, 2.5}));
    EXPECT_EQ(at(graphs.pltShear), (std::array<double, 2>{-5, 2.5}));
    EXPECT_EQ(at(graphs.pltSoil), (std::array<double, 2>{-2.5, 2.5}));
    EXPECT_EQ(at(graphs.pltDMS, TCurveList::Panel2), (std::array<double, 2>{5, 2.5}));
    EXPECT_EQ(at(graphs.pltDMS, TCurveList::Panel3), (std::array<double, 2>{-5, 2.5}));
    EXPECT_TRUE(graphs.pltDMS.ShowThree());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PlotData, ThreeStagesOfDifferentLengthEndInRepeatedLastPoints) {
    model.SetUnits(2);
    std::vector<Block> blocks(3);
    // Stages of 82, 82 and 90 rows; the longest, 90, sets the point count of every curve.
    const int rows[3] = {82, 82, 90};
    for (int s = 0; s < 3; ++s) {
        blocks[s].case_code = 3;
        blocks[s].pressure = {{0, 1, 1, 0}, {1.0 + s, 5, 5, 0}};
        blocks[s].rows = Rows(rows[s], 0.1, s + 1);
    }
    ASSERT_TRUE(Read(Text(blocks)));
    EXPECT_EQ(graphs.LargestResultRowCount(), 90);
    ASSERT_EQ(graphs.Blocks().size(), 3u);
    struct Target {
        TGraphPlot* graph;
        TCurveList list;
    };
    const Target targets[] = {
        {&graphs.pltDef, TCurveList::Panel1},   {&graphs.pltMom, TCurveList::Panel1},
        {&graphs.pltShear, TCurveList::Panel1}, {&graphs.pltSoil, TCurveList::Panel1},
        {&graphs.pltDMS, TCurveList::Panel1},   {&graphs.pltDMS, TCurveList::Panel2},
        {&graphs.pltDMS, TCurveList::Panel3}};
    for (const Target& t : targets) {
        SCOPED_TRACE(t.graph->Caption().toStdString() + " list " +
                     std::to_string(static_cast<int>(t.list)));
        ASSERT_EQ(t.graph->CurveCount(t.list), 3);
        for (int c = 0; c < 3; ++c) {
            const std::vector<TFloatPoint>& points = t.graph->Curve(c, t.list).Points;
            ASSERT_EQ(points.size(), 90u);
            // Index 81 is depth 8.1 for the 82-row stages, and 89 is 8.9. The shorter stages get
            // 90 − 82 = 8 copies of row 81.
            const int last = rows[c] - 1;
            // The curve's own last row (8.1 m for the first two stages, 8.9 m for the third)…
            EXPECT_NEAR(static_cast<double>(points[last].Y), last * 0.1, 1E-12);
            // …and eight copies of it after.
            for (int j = last + 1; j < 90; ++j) {
                EXPECT_EQ(points[j].X, points[last].X);
                EXPECT_EQ(points[j].Y, points[last].Y);
            }
        }
    }
    EXPECT_EQ(graphs.pltDef.Curve(0).Name(), QStringLiteral("Stage: 1"));
    EXPECT_EQ(graphs.pltMom.Curve(1).Name(), QStringLiteral("Stage: 2"));
    EXPECT_EQ(graphs.pltDMS.Curve(2).Name(), QStringLiteral("Stage: 3"));
    // Earth pressure: one curve per stage, each as read.
    ASSERT_EQ(graphs.pltLD.CurveCount(), 3);
    // The third block's second pressure row lies at depth 1 + 2 = 3.
    EXPECT_EQ(graphs.pltLD.Point(2, 1).Y, 3);
    // Pressure curves are not given stage names and keep the "Curve #" default.
    EXPECT_EQ(graphs.pltLD.Curve(2).Name(), QStringLiteral("Curve #3"));
}

TEST_F(PlotData, ShorterPressureTablesEndInTheirLastRowAndPyCurvesComeFromTheLastBlock) {
    // English: pressure depths in inches are shown in feet.
    std::vector<Block> blocks(2);
    // English files give depths in inches, so 120, 240 and 360 are shown as 10, 20 and 30 ft.
    blocks[0].units = blocks[1].units = 1;
    blocks[0].case_code = blocks[1].case_code = 2;
    blocks[0].pressure = {{0, 0, 1E-7, 0}, {120, 50, 50, 0}, {240, 80, 80, 0}};
    blocks[1].pressure = {{0, 0, 1E-7, 0}, {360, 90, 90, 0}};
    blocks[0].curves = {{100, {{-1, 5}, {0, 0}, {1, -5}}}, {200, {{-1, 9}, {1, -9}}}};
    blocks[1].curves = {{300, {{-2, 7}, {2, -7}}}, {400, {{-2, 8}, {0, 0}, {2, -8}}}};
    blocks[0].rows = Rows(4, 12, 1);
    blocks[1].rows = Rows(4, 12, 2);
    ASSERT_TRUE(Read(Text(blocks)));
    ASSERT_EQ(graphs.pltLD.CurveCount(), 2);
    const std::vector<TFloatPoint>& second = graphs.pltLD.Curve(1).Points;
    ASSERT_EQ(second.size(), 3u);
    // The second block has two pressure rows against the first block's three. Its row at 360 in
    // (30 ft) is repeated to reach three points.
    EXPECT_EQ(second[1].X, 90);
    EXPECT_EQ(second[1].Y, 30);
    EXPECT_EQ(second[2].X, 90);  // filled up with the last row
    EXPECT_EQ(second[2].Y, 30);
    EXPECT_EQ(graphs.pltLD.Point(0, 2).Y, 20);  // the first block keeps all its rows
    // The second block's curves replace the first's, each with its own point count.
    ASSERT_EQ(graphs.pltPY.CurveCount(), 2);
    EXPECT_EQ(graphs.pltPY.Curve(0).Points.size(), 2u);
    EXPECT_EQ(graphs.pltPY.Curve(1).Points.size(), 3u);
    EXPECT_EQ(graphs.pltPY.Curve(1).Name(), QStringLiteral("Depth400"));
}

// Within one block, p-y curves are padded to the longest: the two-point curve repeats its last
// point, (0.2, −40), as its third point.
TEST_F(PlotData, PyCurvesOfTheFirstBlockAreFilledUpToTheLongest) {
    model.SetUnits(2);
    Block b;
    b.curves = {{2.75, {{-0.1, 30}, {0, 0}, {0.1, -30}}}, {3.5, {{-0.2, 40}, {0.2, -40}}}};
    b.rows = Rows(3, 1, 0);
    ASSERT_TRUE(Read(Text({b})));
    ASSERT_EQ(graphs.pltPY.CurveCount(), 2);
    const std::vector<TFloatPoint>& filled = graphs.pltPY.Curve(1).Points;
    ASSERT_EQ(filled.size(), 3u);
    EXPECT_NEAR(static_cast<double>(filled[2].X), 0.2, 1E-12);
    EXPECT_EQ(filled[2].Y, -40);
    EXPECT_EQ(graphs.pltPY.Curve(0).Name(), QStringLiteral("Depth2.75"));
    EXPECT_EQ(graphs.pltPY.Curve(0).Value, 2.75L);
}

// Depths of 120 in become 10 ft and moments and shears are divided by 1000 (250 000 to 250 and
// −3000 to −3), while reaction stays as read. In the combined graph, curve 2 at depth 10 has X 10,
// the only value of 10 in that pressure row.
TEST_F(PlotData, EnglishUnitsShowFeetKipsAndTheirCaptions) {
    Block b;
    b.units = 1;
    b.pressure = {{0, 10, 10, 0}, {120, 30, 20, 10}};
    b.curves = {{120, {{-1, 50}, {1, -50}}}};
    b.rows = {{0, 1.5, 0, 0, 0}, {120, 0.8, 250000, -3000, 12}, {240, 0.1, 0, 0, 0}};
    ASSERT_TRUE(Read(Text({b})));
    const TFloatPoint& def = graphs.pltDef.Point(0, 1);
    EXPECT_EQ(def.Y, 10);
    EXPECT_EQ(graphs.pltMom.Point(0, 1).X, 250);
    EXPECT_EQ(graphs.pltShear.Point(0, 1).X, -3);
    EXPECT_EQ(graphs.pltSoil.Point(0, 1).X, 12);  // the reaction is not converted
    EXPECT_EQ(graphs.pltLD.Point(0, 1).Y, 10);
    EXPECT_EQ(graphs.PltCombine.Point(2, 1).Y, 10);
    EXPECT_EQ(graphs.PltCombine.Point(2, 1).X, 10);
    // The trailing space is part of the expected name.
    EXPECT_EQ(graphs.PltCombine.Curve(1).Name(), QStringLiteral("from Soils "));

    // Deflection stays in inches while depth is shown in feet, matching the conversions above.
    EXPECT_EQ(graphs.pltDef.ShownXCaption(0), QStringLiteral("Deflection (in)"));
    EXPECT_EQ(graphs.pltDef.ShownYCaption(0), QStringLiteral("Depth (ft)"));
    EXPECT_EQ(graphs.pltMom.ShownXCaption(0), QStringLiteral("Bending Moment (in-kips)"));
    EXPECT_EQ(graphs.pltShear.ShownXCaption(0), QStringLiteral("Shear (kips)"));
    EXPECT_EQ(graphs.pltSoil.ShownXCaption(0), QStringLiteral("Reaction (lbs)"));
    EXPECT_EQ(graphs.pltPY.ShownXCaption(0), QStringLiteral("y (in)"));
    EXPECT_EQ(graphs.pltPY.ShownYCaption(0), QStringLiteral("p (lbs/in)"));
    EXPECT_EQ(graphs.pltLD.ShownXCaption(0), QStringLiteral("Distributed load (lbs/in)"));
    EXPECT_EQ(graphs.PltCombine.ShownYCaption(0), QStringLiteral("Depth (ft)"));
    EXPECT_EQ(graphs.pltDMS.ShownXCaption(1), QStringLiteral("Bending Moment (in-kips)"));
    EXPECT_EQ(graphs.pltDMS.ShownXCaption(2), QStringLiteral("Shear (kips)"));
    EXPECT_EQ(graphs.pltDMS.ShownYCaption(2), QStringLiteral("Depth (ft)"));
}

TEST_F(PlotData, SiUnitsCaptions) {
    model.SetUnits(2);
    Block b;
    b.curves = {{3, {{-0.01, 50}, {0.01, -50}}}};
    b.rows = Rows(3, 1, 0);
    ASSERT_TRUE(Read(Text({b})));
    EXPECT_EQ(graphs.pltDef.ShownXCaption(0), QStringLiteral("Deflection (m)"));
    EXPECT_EQ(graphs.pltDef.ShownYCaption(0), QStringLiteral("Depth (m)"));
    EXPECT_EQ(graphs.pltMom.ShownXCaption(0), QStringLiteral("Bending Moment (m-kN)"));
    EXPECT_EQ(graphs.pltShear.ShownXCaption(0), QStringLiteral("Shear (kN)"));
    EXPECT_EQ(graphs.pltPY.ShownXCaption(0), QStringLiteral("y (m)"));
    EXPECT_EQ(graphs.pltPY.ShownYCaption(0), QStringLiteral("p (kN/m)"));
    EXPECT_EQ(graphs.PltCombine.ShownYCaption(0), QStringLiteral("Depth (m)"));
    // Reading sets units system 2 on every graph, not only on those checked by caption.
    for (TGraphPlot* g : graphs.All()) {
        EXPECT_EQ(g->Units(), 2);
    }
}

// In system 3 the placeholders stay as the letters L and F.
TEST_F(PlotData, ConsistentUnitsNameTheirTokensNotMetres) {
    model.SetUnits(3);
    Block b;
    b.units = 3;
    b.curves = {{3, {{-0.01, 50}, {0.01, -50}}}};
    b.rows = Rows(3, 1, 0);
    ASSERT_TRUE(Read(Text({b})));
    EXPECT_EQ(graphs.pltDef.ShownXCaption(0), QStringLiteral("Deflection (L)"));
    EXPECT_EQ(graphs.pltDef.ShownYCaption(0), QStringLiteral("Depth (L)"));
    EXPECT_EQ(graphs.pltMom.ShownXCaption(0), QStringLiteral("Bending Moment (L-F)"));
    EXPECT_EQ(graphs.pltShear.ShownXCaption(0), QStringLiteral("Shear (F)"));
    EXPECT_EQ(graphs.pltPY.ShownYCaption(0), QStringLiteral("p (F/L)"));
}

TEST_F(PlotData, ShortAndLongTermCurvesAreNamedSo) {
    // Continuation code 9 with two blocks names the curves Short-Term and Long-Term instead of
    // stages.
    model.ContinuationCode = 9;
    std::vector<Block> blocks(2);
    for (Block& b : blocks) {
        b.units = 1;
        b.case_code = 2;
        b.rows = Rows(5, 12, 1);
    }
    ASSERT_TRUE(Read(Text(blocks)));
    for (TGraphPlot* g :
         {&graphs.pltDef, &graphs.pltMom, &graphs.pltShear, &graphs.pltSoil, &graphs.pltDMS}) {
        ASSERT_EQ(g->CurveCount(), 2);
        EXPECT_EQ(g->Curve(0).Name(), QStringLiteral("Short-Term"));
        EXPECT_EQ(g->Curve(1).Name(), QStringLiteral("Long-Term"));
    }
}

TEST_F(PlotData, TheThreePanelGraphGetsTheSoilLayersAndTheWall) {
    // English: 30 increments of 12 in (30 ft), excavation at 10 ft; layers in feet as the table
    // holds them.
    model.Increments = 30;
    model.IncrementLength = 12;
    model.FreeHeight = 120;
    TGridTable& soil = tables.NewSoil();
    soil.SetRowCount(4);
    // Column 0 holds the soil type and column 1 the layer's bottom depth in feet. The test expects
    // types 2, 4, 5 and 7 to appear as kinds 1, 7, 8 and 10 with their names.
    const int types[4] = {2, 4, 5, 7};
    const double bottoms[4] = {8, 15, 22, 60};
    for (int i = 0; i < 4; ++i) {
        soil.Cells(0, i).SetAsInteger(types[i]);
        soil.Cells(1, i).SetAsFloat(bottoms[i]);
    }
    Block b;
    b.units = 1;
    b.rows = Rows(32, 12, 0);
    ASSERT_TRUE(Read(Text({b})));
    const TGraphPlot& dms = graphs.pltDMS;
    ASSERT_EQ(dms.CurveCount(TCurveList::Layers), 6);
    EXPECT_EQ(dms.WallLineCount(), 4);
    struct Expected {
        long double kind, depth;
        const char* name;
    };
    // Four layer entries are followed by two "PILE" entries of kind 0: one at the wall's 30 ft
    // bottom and one at the 10 ft excavation depth.
    const Expected expected[6] = {{1, 8, " CLAY "},      {7, 15, " SAND "}, {8, 22, " SILT "},
                                  {10, 60, "WEAK ROCK"}, {0, 30, "PILE"},   {0, 10, "PILE"}};
    for (int i = 0; i < 6; ++i) {
        const TLine& entry = dms.Curve(i, TCurveList::Layers);
        ASSERT_EQ(entry.Points.size(), 1u);
        EXPECT_EQ(entry.Points[0].X, expected[i].kind) << i;
        EXPECT_EQ(entry.Points[0].Y, expected[i].depth) << i;
        EXPECT_EQ(entry.Name(), QString::fromLatin1(expected[i].name)) << i;
    }
}

TEST_F(PlotData, AWallOfThreeHundredIncrementsKeepsAllItsRows) {
    model.SetUnits(2);
    Block b;
    // 302 rows at 0.05 m; the last depth is 301 · 0.05 = 15.05, and no row may be dropped.
    b.rows = Rows(302, 0.05, 0);
    ASSERT_TRUE(Read(Text({b})));
    ASSERT_EQ(graphs.Blocks().size(), 1u);
    EXPECT_EQ(graphs.Blocks()[0].results.size(), 302u);
    EXPECT_NEAR(static_cast<double>(graphs.Blocks()[0].results[301].depth), 15.05, 1E-12);
    EXPECT_EQ(graphs.pltDef.PointCount(), 302);
}

TEST_F(PlotData, AFileCutShortInTheSecondBlockFailsWithTheMessageAndKeepsTheFirst) {
    model.SetUnits(2);
    std::vector<Block> blocks(2);
    for (Block& b : blocks) {
        b.case_code = 2;
        b.pressure = {{0, 1, 1, 0}, {2, 5, 5, 0}};
        b.rows = Rows(20, 0.5, 1);
    }
    const std::string whole = Text(blocks);
    // Cut after the second block's pressure rows.
    const std::string first_block = Text({blocks[0]});
    // Thirty characters past the first block end inside the second block. The cut file fails as a
    // whole, but the first block's 20 rows stay in the graphs, the last at depth 19 · 0.5 = 9.5.
    const std::string cut = whole.substr(0, first_block.size() + 30);
    EXPECT_FALSE(Read(cut));
    ASSERT_EQ(messages.size(), 1);
    // The message is compared exactly as the reader spells it.
    EXPECT_EQ(messages[0], QStringLiteral("An error occured in running the main program."));
    EXPECT_EQ(graphs.pltDef.Curve(0).Points.size(), 20u);
    EXPECT_EQ(graphs.pltDef.Point(0, 19).Y, 9.5L);

    // Not asked for a message (opening a data file): none, and still a failure.
    messages.clear();
    // The same cut file read without reporting still fails and adds no message.
    EXPECT_FALSE(Read(cut, false));
    EXPECT_TRUE(messages.isEmpty());
    // The whole file reads.
    EXPECT_TRUE(Read(whole));
}

// A missing file fails with exactly one message when reporting is on.
TEST_F(PlotData, AMissingFileFails) {
    EXPECT_FALSE(graphs.ReadPlotData(dir.filePath(QStringLiteral("none.kv4p")), true, model));
    EXPECT_EQ(messages.size(), 1);
}

// Damaged files: every one is refused, quickly and without allocating what its counts ask for.
struct DamagedCase {
    const char* name;
    const char* text;
};

class DamagedFile : public PlotData, public ::testing::WithParamInterface<DamagedCase> {};

// Each damaged text fails with exactly one message. The huge counts must be refused before
// anything of their size is allocated.
TEST_P(DamagedFile, IsRefused) {
    EXPECT_FALSE(Read(GetParam().text));
    EXPECT_EQ(messages.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamagedCase{"HugePressureCount", "2000000000\n 0 0 0 0\n2 0\n1 1 2\n0 0 0 0 0\n"},
        DamagedCase{"HugeCurveCount", "0\n2 2000000000\n 1 1\n 0 0\n1 1 2\n0 0 0 0 0\n"},
        DamagedCase{"HugePointCount", "0\n2 1\n 1.5 2000000000\n0 0\n1 1 2\n0 0 0 0 0\n"},
        DamagedCase{"HugeRowCount", "0\n2 0\n1 2000000000 2\n0 0 0 0 0\n"},
        DamagedCase{"HugeCaseCode", "0\n2 0\n2000000000 1 2\n0 0 0 0 0\n"},
        DamagedCase{"NegativeRowCount", "0\n2 0\n1 -5 2\n0 0 0 0 0\n"},
        DamagedCase{"NotANumber", "1\n 0 nan 0 0\n2 0\n1 1 2\n0 0 0 0 0\n"},
        DamagedCase{"Infinity", "0\n2 0\n1 1 2\n0 inf 0 0 0\n"},
        DamagedCase{"BeyondDoubleRange", "0\n2 0\n1 1 2\n0 1E999 0 0 0\n"},
        DamagedCase{"CountWithFraction", "0\n2 0\n1 1.5 2\n0 0 0 0 0\n"}, DamagedCase{"Empty", ""},
        // A failed engine run: an incomplete block and a results section without rows, where
        // the reader then takes words of the wrong kind.
        DamagedCase{"IncompleteBlock", "3\n 0 1 1 0\n 1 2 2 0\n1 0\n0\n"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(PlotData, ShortCurvesFilledBeyondTheGraphsBoundAreRefused) {
    // 60 000 curves of no points and one of 20 points: filling every curve up to 20 points would
    // need 1.2 million points although the file holds only a few.
    std::ostringstream text;
    // 60 001 curves, the first with 20 points and the other 60 000 with none. Padding them all to
    // 20 would need 1 200 020 points.
    text << "0\n2 60001\n1 20\n";
    for (int i = 0; i < 20; ++i) {
        text << "0 0\n";
    }
    for (int i = 0; i < 60000; ++i) {
        text << "1 0\n";
    }
    text << "1 1 2\n0 0 0 0 0\n";
    EXPECT_FALSE(Read(text.str()));
}

// Fuzz-style: a valid three-stage file cut at every word and with words replaced by numbers that
// make bad counts. Every reading ends (no crash, no hang, no huge allocation); a complete one
// leaves every curve of a result panel with the same number of points.
TEST_F(PlotData, DamagedVersionsOfAValidFileNeverBreakTheReader) {
    model.SetUnits(2);
    std::vector<Block> blocks(3);
    for (int s = 0; s < 3; ++s) {
        blocks[s].case_code = 3;
        blocks[s].pressure = {{0, 1, 1, 0}, {1, 5, 5, 0}, {2, 6, 6, 0}};
        blocks[s].curves = {{2, {{-1, 5}, {0, 0}, {1, -5}}}, {3, {{-1, 6}, {1, -6}}}};
        blocks[s].rows = Rows(6 + s, 0.5, s);
    }
    std::vector<std::string> words;
    std::istringstream split(Text(blocks));
    // The text is split into whitespace-separated words so every cut falls between two numbers.
    for (std::string word; split >> word;) {
        words.push_back(word);
    }
    // A new line after every fifth word changes the original layout. The complete text must still
    // read, so acceptance does not depend on the original line breaks.
    auto join = [](const std::vector<std::string>& list, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += list[i] + (i % 5 == 4 ? "\n" : " ");
        }
        return text;
    };
    auto check_complete = [this] {
        for (TGraphPlot* g : graphs.All()) {
            for (TCurveList list : {TCurveList::Panel1, TCurveList::Panel2, TCurveList::Panel3}) {
                // The p-y graph is skipped because its curves keep their own point counts; empty
                // lists have nothing to compare.
                if (g == &graphs.pltPY || g->CurveCount(list) == 0) {
                    continue;
                }
                const std::size_t points = g->Curve(0, list).Points.size();
                for (int c = 0; c < g->CurveCount(list); ++c) {
                    ASSERT_EQ(g->Curve(c, list).Points.size(), points)
                        << g->Caption().toStdString();
                }
            }
        }
    };
    // Every proper prefix fails, including the empty one at cut 0.
    for (std::size_t cut = 0; cut < words.size(); ++cut) {
        ASSERT_FALSE(Read(join(words, cut), false)) << "cut after " << cut << " words";
    }
    ASSERT_TRUE(Read(join(words, words.size()), false));
    check_complete();

    const char* replacements[] = {"0",      "-1",  "1",           "2147483647", "99999",
                                  "12",     "3.5", "1E308",       "-1E308",     "x",
                                  "1E-300", "2",   "-2147483648", "11",         "4"};
    // A fixed seed makes the 400 trials the same on every run, so a failure can be reproduced.
    std::mt19937 random(20130413);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<std::string> damaged = words;
        // Each trial replaces one to three randomly chosen words with a value from the table, and
        // the same word may be hit twice.
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < changes; ++k) {
            damaged[random() % damaged.size()] = replacements[random() % std::size(replacements)];
        }
        // A replacement can still leave a valid file; then the graphs must be consistent and must
        // paint.
        if (Read(join(damaged, damaged.size()), false)) {
            check_complete();
            // Whatever was read paints (or cannot be scaled, and a window would close).
            QImage image(300, 200, QImage::Format_RGB32);
            QPainter painter(&image);
            for (TGraphPlot* g : graphs.All()) {
                // Graphs for which no full view can be made are skipped instead of painted.
                if (const std::optional<TPanelViews> views = FullViews(*g)) {
                    TGraphPainter(*g).Paint(painter, image.rect(), *views, {});
                }
            }
        }
        // Whether the read succeeded or not, no graph's default list may hold more points than
        // kMaxListPoints.
        for (TGraphPlot* g : graphs.All()) {
            long long points = 0;
            for (int c = 0; c < g->CurveCount(); ++c) {
                points += static_cast<long long>(g->Curve(c).Points.size());
            }
            ASSERT_LE(points, TResultGraphs::kMaxListPoints) << trial;
        }
    }
}

TEST_F(PlotData, EveryReadingStartsFromEmptyGraphs) {
    model.SetUnits(2);
    std::vector<Block> staged(3);
    for (Block& b : staged) {
        b.case_code = 3;
        b.rows = Rows(6, 1, 1);
    }
    // A staged read is done first, so the next read must remove its names and its extra curves.
    ASSERT_TRUE(Read(Text(staged)));
    ASSERT_EQ(graphs.pltDef.Curve(0).Name(), QStringLiteral("Stage: 1"));
    // The problem is analysed again without stages: no stage names or curves are left over.
    Block single;
    single.rows = Rows(6, 1, 1);
    ASSERT_TRUE(Read(Text({single})));
    ASSERT_EQ(graphs.pltDef.CurveCount(), 1);
    // After the single-block read, the curve is named "Load #1" instead of keeping "Stage: 1".
    EXPECT_EQ(graphs.pltDef.Curve(0).Name(), QStringLiteral("Load #1"));
    EXPECT_EQ(graphs.pltDMS.CurveCount(TCurveList::Panel2), 1);
}

TEST_F(PlotData, ReadsTheEnginesOwnFile) {
    // A plot-data file as the engine writes it for a small cantilever in SI units: fixed
    // layouts, 0.100E-06 for a zero soil part, and generated curves with fixed headings.
    const std::string text =
        "3\n"
        "   0.000E+00   0.000E+00   0.100E-06   0.000E+00\n"
        "   0.100E+01   0.500E+01   0.500E+01   0.000E+00\n"
        "   0.200E+01   0.100E+02   0.100E+02   0.000E+00\n"
        "2 1\n"
        "       2.50     3\n"
        "-1.00000000E-02 3.00000000E+01\n"
        "0.00000000E+00 0.00000000E+00\n"
        "1.00000000E-02 -3.00000000E+01\n"
        "1 4 2\n"
        "     0.0000E+00    0.1200E-01    0.0000E+00    0.0000E+00    0.0000E+00\n"
        "     0.1000E+01    0.8000E-02    0.2500E+01    0.5000E+01   -0.1000E+01\n"
        "     0.2000E+01    0.3000E-02    0.4000E+01    0.1000E+01   -0.2000E+01\n"
        "     0.3000E+01    0.0000E+00    0.0000E+00    0.0000E+00    0.0000E+00\n";
    model.SetUnits(2);
    // The engine's fixed-width E-notation must read. The 0.100E-06 soil part sits in the first
    // pressure row, and deflection 0.8000E-02 at row 1 becomes 0.008.
    ASSERT_TRUE(Read(text));
    EXPECT_EQ(graphs.pltLD.PointCount(), 3);
    // Depth 2.50 gives Value 2.5, which prints as "2.5" in the name.
    EXPECT_EQ(graphs.pltPY.Curve(0).Name(), QStringLiteral("Depth2.5"));
    EXPECT_NEAR(static_cast<double>(graphs.pltDef.Point(0, 1).X), 0.008, 1E-15);
    EXPECT_TRUE(graphs.pltDef.IsDrawable());
}

}  // namespace

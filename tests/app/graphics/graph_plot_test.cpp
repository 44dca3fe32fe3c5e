// The graph description: curve lists and point counts, curve names, unit names per units system,
// the Units clamp, the palette, the listing of at most twenty curves and the window hook.
#include <gtest/gtest.h>

#include "TGraphPlot.h"

namespace {

TEST(TGraphPlot, CurvesAndPointsGrowWithZerosAndShrinkAtTheEnd) {
    TGraphPlot graph;
    EXPECT_EQ(graph.PointCount(), 0);
    graph.SetCurveCount(TCurveList::Panel1, 3);
    // Setting the point count of a list resizes every curve in that list; new points start at
    // zero.
    graph.SetPointCount(TCurveList::Panel1, 4);
    EXPECT_EQ(graph.CurveCount(), 3);
    EXPECT_EQ(graph.PointCount(), 4);
    // Each new curve's Value is its 1-based position, so index 2 holds 3.
    EXPECT_EQ(graph.Curve(2).Value, 3);  // the 1-based position
    EXPECT_EQ(graph.Point(1, 3).X, 0);
    graph.Point(0, 1) = {2.5L, 7};
    // Shrinking cuts points off the end only, so point 1 keeps the value set above.
    graph.SetPointCount(TCurveList::Panel1, 2);
    EXPECT_EQ(graph.Point(0, 1).X, 2.5L);
    EXPECT_EQ(graph.Curve(2).Points.size(), 2u);
    graph.SetCurveCount(TCurveList::Panel1, 1);
    EXPECT_EQ(graph.CurveCount(), 1);
    // The other lists are separate.
    EXPECT_EQ(graph.CurveCount(TCurveList::Layers), 0);
    graph.SetCurveCount(TCurveList::Panel3, 2);
    // A curve records the list it belongs to, and IndexOf gives its position within that list.
    EXPECT_EQ(graph.Curve(1, TCurveList::Panel3).List(), TCurveList::Panel3);
    EXPECT_EQ(graph.IndexOf(graph.Curve(1, TCurveList::Panel3)), 1);
    // Out of range is an error, not a stray read.
    EXPECT_THROW(graph.Curve(5), std::out_of_range);
    EXPECT_THROW(graph.Point(0, 2), std::out_of_range);
}

// Only the first curve decides: the second curve's five points do not make the graph drawable
// while the first has one point.
TEST(TGraphPlot, DrawableWhenTheFirstCurveHasMoreThanOnePoint) {
    TGraphPlot graph;
    EXPECT_FALSE(graph.IsDrawable());
    graph.SetCurveCount(TCurveList::Panel1, 2);
    graph.Curve(1).Points.resize(5);
    graph.Curve(0).Points.resize(1);
    EXPECT_FALSE(graph.IsDrawable());
    graph.Curve(0).Points.resize(2);
    EXPECT_TRUE(graph.IsDrawable());
}

// A name is chosen in this order: ExplicitName, then the LineNames entry at the curve's index,
// then the curve name followed by Value. Value prints with up to 15 significant digits, so 1/3
// becomes 0.333333333333333.
TEST(TLine, NameFromExplicitNameLineNamesOrCurveNameAndValue) {
    TGraphPlot graph;
    graph.SetCurveName(QStringLiteral("Depth"));
    graph.SetCurveCount(TCurveList::Panel1, 3);
    graph.Curve(0).Value = 120;
    graph.Curve(1).Value = 2.75L;
    graph.Curve(2).Value = 1.0L / 3;
    EXPECT_EQ(graph.Curve(0).Name(), QStringLiteral("Depth120"));
    EXPECT_EQ(graph.Curve(1).Name(), QStringLiteral("Depth2.75"));
    EXPECT_EQ(graph.Curve(2).Name(), QStringLiteral("Depth0.333333333333333"));
    // Two line names cover indices 0 and 1 only, so curve 2 still falls back to the curve name and
    // Value.
    graph.LineNames = {QStringLiteral("first"), QStringLiteral("second")};
    EXPECT_EQ(graph.Curve(1).Name(), QStringLiteral("second"));
    EXPECT_EQ(graph.Curve(2).Name(), QStringLiteral("Depth0.333333333333333"));
    graph.Curve(1).ExplicitName = QStringLiteral("Stage: 2");
    EXPECT_EQ(graph.Curve(1).Name(), QStringLiteral("Stage: 2"));
    // The default prefix of a new graph.
    TGraphPlot plain;
    plain.SetCurveCount(TCurveList::Panel1, 2);
    // Without a curve name set, the prefix is "Curve #" and Value is the 1-based position.
    EXPECT_EQ(plain.Curve(1).Name(), QStringLiteral("Curve #2"));
}

TEST(TGraphPlot, LegendTextPassesThroughTheEvent) {
    TGraphPlot graph;
    graph.SetCurveCount(TCurveList::Panel1, 2);
    EXPECT_EQ(graph.LegendText(1), QStringLiteral("Curve #2"));
    // The hook receives the default text by reference and may replace it. An index it leaves alone
    // keeps "Curve #n".
    graph.onGetCaption = [](TGraphPlot&, int index, QString& text) {
        if (index == 1) {
            text = QStringLiteral("after excavation");
        }
    };
    EXPECT_EQ(graph.LegendText(0), QStringLiteral("Curve #1"));
    EXPECT_EQ(graph.LegendText(1), QStringLiteral("after excavation"));
}

// The default is 1. Anything below 1 clamps to 1 and anything above 3 clamps to 3, so 0, −4 and 7
// never pass through.
TEST(TGraphPlot, UnitsClampToTheThreeSystems) {
    TGraphPlot graph;
    EXPECT_EQ(graph.Units(), 1);
    graph.SetUnits(0);
    EXPECT_EQ(graph.Units(), 1);
    graph.SetUnits(-4);
    EXPECT_EQ(graph.Units(), 1);
    graph.SetUnits(2);
    EXPECT_EQ(graph.Units(), 2);
    graph.SetUnits(7);
    EXPECT_EQ(graph.Units(), 3);
}

// One row of the table: a caption placeholder, a units system, and the text it must become.
struct UnitCase {
    const char* placeholder;
    int units;
    const char* names;
};

class UnitNamesTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitNamesTest, MostSpecificTokenReplaced) {
    const UnitCase& c = GetParam();
    EXPECT_EQ(TGraphPlot::UnitNames(QString::fromLatin1(c.placeholder), c.units),
              QString::fromLatin1(c.names));
}

// A plain token takes the system's base unit (L is in), and a digit selects a variant: L2 is ft,
// L1 in system 2 is mm, F2 is tons. System 3 leaves the text unchanged, and an empty placeholder
// stays empty.
INSTANTIATE_TEST_SUITE_P(Cases, UnitNamesTest,
                         ::testing::Values(UnitCase{"F/L", 1, "lbs/in"}, UnitCase{"F/L", 2, "kN/m"},
                                           UnitCase{"L", 1, "in"}, UnitCase{"L2", 1, "ft"},
                                           UnitCase{"L2", 2, "m"}, UnitCase{"L1", 2, "mm"},
                                           UnitCase{"F1-L", 1, "kips-in"},
                                           UnitCase{"F2/L2", 1, "tons/ft"},
                                           UnitCase{"F1/L1", 2, "kN/mm"}, UnitCase{"F", 2, "kN"},
                                           UnitCase{"F/L", 3, "F/L"}, UnitCase{"", 1, ""}));

// Units are added in parentheses only to a caption whose units text holds a placeholder: X with
// "L" in system 2 shows "(m)". The Y and third-panel captions already carry their units and are
// shown as written.
TEST(TGraphPlot, CaptionsShowUnitNamesOnlyWithAPlaceholder) {
    TGraphPlot graph;
    graph.SetXCaption(QStringLiteral("Deflection"));
    graph.SetXUnits(QStringLiteral("L"));
    graph.SetYCaption(QStringLiteral("Depth (ft)"));
    graph.SetXCaption3(QStringLiteral("Shear (kN)"));
    graph.SetUnits(2);
    EXPECT_EQ(graph.ShownXCaption(0), QStringLiteral("Deflection (m)"));
    EXPECT_EQ(graph.ShownYCaption(0), QStringLiteral("Depth (ft)"));
    EXPECT_EQ(graph.ShownXCaption(2), QStringLiteral("Shear (kN)"));
}

// The palette has seventeen entries, so index 17 is index 0 again and 20 is index 3.
TEST(TGraphPlot, PaletteOfSeventeenColoursRepeats) {
    EXPECT_EQ(TGraphPlot::PaletteColor(0), QColor(0, 0, 0));
    EXPECT_EQ(TGraphPlot::PaletteColor(1), QColor(0, 0, 255));
    EXPECT_EQ(TGraphPlot::PaletteColor(2), QColor(255, 0, 0));
    EXPECT_EQ(TGraphPlot::PaletteColor(3), QColor(0, 128, 0));
    EXPECT_EQ(TGraphPlot::PaletteColor(13), QColor(192, 192, 192));
    EXPECT_EQ(TGraphPlot::PaletteColor(16), QColor(0, 255, 255));
    EXPECT_EQ(TGraphPlot::PaletteColor(17), QColor(0, 0, 0));
    EXPECT_EQ(TGraphPlot::PaletteColor(20), QColor(0, 128, 0));
}

// With LimitListed on by default, ListCurves marks the first twenty curves and clears the
// twenty-first. Turning the limit off lists all curves.
TEST(TGraphPlot, AtMostTwentyCurvesListedWhenTheLimitIsSet) {
    TGraphPlot graph;
    EXPECT_TRUE(graph.LimitListed);
    graph.SetCurveCount(TCurveList::Panel1, 21);
    for (int i = 0; i < 21; ++i) {
        // Alternating leftover flags show that ListCurves sets every flag itself instead of
        // keeping old ones.
        graph.Curve(i).Listed = i % 2 == 0;  // as left by an earlier window
    }
    graph.ListCurves();
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(graph.Curve(i).Listed) << i;
    }
    EXPECT_FALSE(graph.Curve(20).Listed);
    graph.LimitListed = false;
    graph.ListCurves();
    EXPECT_TRUE(graph.Curve(20).Listed);
}

TEST(TGraphPlot, ShowOpensThroughTheInstalledWindowFactory) {
    TGraphPlot graph;
    graph.Show();  // nothing installed: nothing happens
    TGraphPlot* shown = nullptr;
    // The factory is static and shared by every graph. Show passes it the graph being shown.
    TGraphPlot::SetWindowFactory([&shown](TGraphPlot& g) { shown = &g; });
    graph.Show();
    EXPECT_EQ(shown, &graph);
    // Clearing the factory keeps it from reaching later tests.
    TGraphPlot::SetWindowFactory({});
}

}  // namespace

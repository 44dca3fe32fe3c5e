// The arithmetic of the graphs on its own: range rounding, ticks, layout, value–pixel mapping,
// markers, the legend box of a picture and zooming. Expected values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GraphGeometry.h"

namespace {

// ---- Range of a panel

struct RangeCase {
    const char* name;
    long double min, max;
    long double expected_min, expected_max, expected_step;
};

class RoundRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RoundRangeTest, RoundsOutwardsToTheStep) {
    const RangeCase& c = GetParam();
    const std::optional<TRoundedRange> range = RoundRange(c.min, c.max);
    ASSERT_TRUE(range.has_value());
    EXPECT_NEAR(static_cast<double>(range->min), static_cast<double>(c.expected_min), 1E-12);
    EXPECT_NEAR(static_cast<double>(range->max), static_cast<double>(c.expected_max), 1E-12);
    EXPECT_NEAR(static_cast<double>(range->step), static_cast<double>(c.expected_step), 1E-15);
}

// λ = log10(span); s = 10^floor(λ), a tenth of that when the fraction of λ is below log10 3.
INSTANTIATE_TEST_SUITE_P(Cases, RoundRangeTest,
                         ::testing::Values(
                             // all at zero: widened by 0.01, λ = log10 0.02 = −1.70, s = 0.01 / 10
                             RangeCase{"AllZero", 0, 0, -0.01L, 0.01L, 0.001L},
                             // λ = 0.398 < 0.477: s = 0.1; 2.5 is on the grid and stays
                             RangeCase{"ZeroToTwoAndAHalf", 0, 2.5L, 0, 2.5L, 0.1L},
                             // λ = 0.602: s = 1
                             RangeCase{"ZeroToFour", 0, 4, 0, 4, 1},
                             // λ = log10 1.428 = 0.155: s = 0.1, 1.428 rounds up to 1.5
                             RangeCase{"DeflectionInInches", 0, 1.428L, 0, 1.5L, 0.1L},
                             // span 104.2, λ = 2.018: s = 10; −1.2 floors to −10, 103 ceils to 110
                             RangeCase{"NegativeAndPositive", -1.2L, 103, -10, 110, 10},
                             // span 0.032, λ = −1.495, fraction 0.505 ≥ log10 3: s = 0.01
                             RangeCase{"SmallDeflectionInMetres", -0.0018L, 0.0302L, -0.01L, 0.04L,
                                       0.01L}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(RoundRange, FailsWhereNoStepCanBeFound) {
    EXPECT_FALSE(RoundRange(0, std::numeric_limits<long double>::infinity()).has_value());
    EXPECT_FALSE(RoundRange(std::numeric_limits<long double>::quiet_NaN(), 1).has_value());
    // A span so small that its decade step underflows to zero.
    EXPECT_FALSE(RoundRange(0, std::numeric_limits<long double>::denorm_min()).has_value());
}

TEST(PanelRange, CoversEveryPointOfEveryCurveListedOrNotAndZero) {
    TGraphPlot graph;
    graph.SetCurveCount(TCurveList::Panel1, 2);
    graph.Curve(0).Points = {{0.5L, 2}, {0.8L, 3}};
    graph.Curve(1).Points = {{-3.6L, 9.2L}};
    graph.Curve(1).Listed = false;
    const std::optional<TViewRange> range = PanelRange(graph, TCurveList::Panel1);
    ASSERT_TRUE(range.has_value());
    // x: −3.6..0.8, span 4.4, s = 1 → −4..1; y: 0..9.2, λ = 0.96, s = 1 → 0..10
    EXPECT_NEAR(static_cast<double>(range->x.min), -4, 1E-12);
    EXPECT_NEAR(static_cast<double>(range->x.max), 1, 1E-12);
    EXPECT_NEAR(static_cast<double>(range->y.min), 0, 1E-12);
    EXPECT_NEAR(static_cast<double>(range->y.max), 10, 1E-12);
}

TEST(FullViews, ThreePanelsEachWithTheirOwnRange) {
    TGraphPlot graph;
    graph.SetShowThree(true);
    graph.SetCurveCount(TCurveList::Panel1, 1);
    graph.SetCurveCount(TCurveList::Panel2, 1);
    graph.SetCurveCount(TCurveList::Panel3, 1);
    graph.Curve(0, TCurveList::Panel1).Points = {{0.9L, 20}};
    graph.Curve(0, TCurveList::Panel2).Points = {{-40, 20}};
    graph.Curve(0, TCurveList::Panel3).Points = {{7, 20}};
    const std::optional<TPanelViews> views = FullViews(graph);
    ASSERT_TRUE(views.has_value());
    EXPECT_EQ(views->count, 3);
    EXPECT_NEAR(static_cast<double>(views->panel[0].x.max), 0.9, 1E-12);
    EXPECT_NEAR(static_cast<double>(views->panel[1].x.min), -40, 1E-12);
    EXPECT_NEAR(static_cast<double>(views->panel[2].x.max), 7, 1E-12);
    // A point that cannot be scaled makes the whole graph unscalable: the window closes.
    graph.Curve(0, TCurveList::Panel3).Points = {{std::numeric_limits<long double>::max(), 1},
                                                 {-std::numeric_limits<long double>::max(), 1}};
    EXPECT_FALSE(FullViews(graph).has_value());
}

// ---- Ticks

struct TickCase {
    const char* name;
    long double min, max;
    int pixels;
    double spacing;
    long double major;
    long long first, last;
};

class AxisTicksTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(AxisTicksTest, MajorStepOneTwoOrFiveAndMinorFifths) {
    const TickCase& c = GetParam();
    const TTicks ticks = AxisTicks({c.min, c.max}, c.pixels, c.spacing);
    ASSERT_FALSE(ticks.Empty());
    EXPECT_NEAR(static_cast<double>(ticks.major), static_cast<double>(c.major), 1E-12);
    EXPECT_NEAR(static_cast<double>(ticks.minor), static_cast<double>(c.major / 5), 1E-12);
    EXPECT_EQ(ticks.first, c.first);
    EXPECT_EQ(ticks.last, c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisTicksTest,
    ::testing::Values(
        // n = 600/90 = 6, t = 4/6 = 0.667, g = 0.1, k = 6 → 5g = 0.5, minor 0.1: ticks 0..40
        TickCase{"FiveTimes", 0, 4, 600, 90, 0.5L, 0, 40},
        // n = 5, t = 0.5, g = 0.1, k = 5 → 0.5
        TickCase{"ZeroToTwoAndAHalf", 0, 2.5L, 450, 90, 0.5L, 0, 25},
        // n = 4, t = 27.5, g = 10, k = 2 → 20, minor 4: −10/4 → −2, 100/4 → 25
        TickCase{"TwoTimes", -10, 100, 360, 90, 20, -2, 25},
        // n = 10, t = 1, g = 1, k = 1 → 1, minor 0.2
        TickCase{"OneTimes", 0, 10, 900, 90, 1, 0, 50},
        // n = 3, t = 0.0333, g = 0.01, k = 3 → 0.02, minor 0.004: −0.01/0.004 → −2, 0.09 → 22
        TickCase{"SmallValues", -0.01L, 0.09L, 280, 90, 0.02L, -2, 22},
        // n = 1, t = 9.5, g = 1, k = 9 → 10, minor 2
        TickCase{"TenTimes", 0, 9.5L, 100, 90, 10, 0, 4}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(AxisTicks, NoneWhenTheAxisIsShorterThanOneLabelSpacing) {
    EXPECT_TRUE(AxisTicks({0, 4}, 80, 90).Empty());
    EXPECT_TRUE(AxisTicks({0, 4}, 0, 90).Empty());
    EXPECT_TRUE(AxisTicks({1, 1}, 600, 90).Empty());
}

TEST(TickLabel, FourSignificantDigitsInPlainDecimalsAndNoNegativeZero) {
    EXPECT_EQ(TickLabel(0.30000000000000004L, 0.1L), QStringLiteral("0.3"));
    EXPECT_EQ(TickLabel(-70000, 2000), QStringLiteral("-70000"));
    EXPECT_EQ(TickLabel(123456, 1000), QStringLiteral("123500"));
    EXPECT_EQ(TickLabel(0.0015L, 0.0001L), QStringLiteral("0.0015"));
    EXPECT_EQ(TickLabel(2E8L, 1E7L), QStringLiteral("2e+08"));
    EXPECT_EQ(TickLabel(2E-5L, 1E-6L), QStringLiteral("2e-05"));
    EXPECT_EQ(TickLabel(-2.5E-17L, 0.1L), QStringLiteral("0"));
    EXPECT_EQ(TickLabel(-12.5L, 2.5L), QStringLiteral("-12.5"));
}

// ---- Layout

TEST(LayoutGraph, MarginsFromTextHeightAndResolution) {
    TLayoutInput in;
    in.client = {0, 0, 960, 720};
    in.dpi_x = 96;
    in.dpi_y = 96;
    in.text_height = 16;
    // f = 16, D = 96: left 2f + D/8 + f/8 = 32 + 12 + 2 = 46; right 960 − 24 − 8 = 928;
    // top with x on top 32 + 12 + 2 = 46; bottom 720 − 24 − 8 = 688.
    TGraphLayout layout = LayoutGraph(in);
    EXPECT_EQ(layout.panel_count, 1);
    EXPECT_EQ(layout.plot[0], (TPixelRect{46, 46, 928, 688}));
    EXPECT_FALSE(layout.has_layers);

    // x at the bottom: top f/2 + D/4 = 8 + 24 = 32; bottom 720 − 32 − 12 − 2 = 674.
    in.x_on_top = false;
    EXPECT_EQ(LayoutGraph(in).plot[0], (TPixelRect{46, 32, 928, 674}));

    // A title at the bottom lifts the bottom by f; at the top it lowers the top by f/8 + f = 18.
    in.title = true;
    in.title_at_top = false;
    EXPECT_EQ(LayoutGraph(in).plot[0].bottom, 658);
    in.x_on_top = true;
    in.title_at_top = true;
    EXPECT_EQ(LayoutGraph(in).plot[0].top, 64);
}

TEST(LayoutGraph, LayerColumnAndThreePanels) {
    TLayoutInput in;
    in.client = {100, 50, 1060, 770};  // a rectangle inside a page
    in.dpi_x = 96;
    in.dpi_y = 96;
    in.text_height = 16;
    in.layers = true;
    TGraphLayout layout = LayoutGraph(in);
    // The plot's right edge 1028 moves left by D to 932; the column from 932 + D/5 = 951.2.
    EXPECT_EQ(layout.plot[0], (TPixelRect{146, 96, 932, 738}));
    ASSERT_TRUE(layout.has_layers);
    EXPECT_EQ(layout.layers, (TPixelRect{951, 96, 1028, 738}));

    in.three = true;
    layout = LayoutGraph(in);
    // Each panel (932 − 146 − 64 − 48) / 3 = 224.67 wide, 2f + D/4 = 56 apart.
    ASSERT_EQ(layout.panel_count, 3);
    EXPECT_EQ(layout.plot[0], (TPixelRect{146, 96, 371, 738}));
    EXPECT_EQ(layout.plot[1], (TPixelRect{427, 96, 651, 738}));
    EXPECT_EQ(layout.plot[2], (TPixelRect{707, 96, 932, 738}));
    EXPECT_EQ(PanelAt(layout, QPoint(500, 400)), 1);
    EXPECT_EQ(PanelAt(layout, QPoint(400, 400)), -1);  // between panels
    EXPECT_EQ(PanelAt(layout, QPoint(932, 738)), 2);   // the frame belongs to the panel
}

// ---- Mapping

TEST(TPanelMapping, DepthGrowsDownwardsWithXOnTopAndUpwardsOtherwise) {
    const TPixelRect rect{100, 50, 500, 450};
    const TViewRange view{{-1, 3}, {0, 20}};
    const TPanelMapping depth(rect, view, true);
    EXPECT_EQ(depth.RoundedX(-1), 100);
    EXPECT_EQ(depth.RoundedX(0), 200);
    EXPECT_EQ(depth.RoundedX(3), 500);
    EXPECT_EQ(depth.RoundedY(0), 50);
    EXPECT_EQ(depth.RoundedY(5), 150);
    EXPECT_EQ(depth.RoundedY(20), 450);
    const TPanelMapping upwards(rect, view, false);
    EXPECT_EQ(upwards.RoundedY(0), 450);
    EXPECT_EQ(upwards.RoundedY(5), 350);

    // Back from pixels: the read-out and the zoom rectangle.
    for (const TPanelMapping* map : {&depth, &upwards}) {
        for (long double x : {-1.0L, 0.37L, 2.5L}) {
            EXPECT_NEAR(static_cast<double>(map->ValueX(map->PixelX(x))), static_cast<double>(x),
                        1E-12);
        }
        for (long double y : {0.0L, 7.3L, 20.0L}) {
            EXPECT_NEAR(static_cast<double>(map->ValueY(map->PixelY(y))), static_cast<double>(y),
                        1E-12);
        }
    }
    EXPECT_NEAR(static_cast<double>(depth.ValueY(250)), 10, 1E-12);
    EXPECT_NEAR(static_cast<double>(upwards.ValueY(250)), 10, 1E-12);
    EXPECT_NEAR(static_cast<double>(upwards.ValueY(350)), 5, 1E-12);
}

TEST(ReadoutTitle, CaptionAndFiveSignificantDigits) {
    EXPECT_EQ(ReadoutTitle(QStringLiteral("Deflection vs Depth"), 0.0123456L, 12.345678L),
              QStringLiteral("Deflection vs Depth X: 0.012346 Y: 12.346"));
}

// ---- Clipping

TEST(ClipPolyline, KeepsInsidePartsAndCutsAtTheEdges) {
    const TPixelRect rect{0, 0, 100, 100};
    // In, out through the right edge, back in: two parts meeting the edge at x = 100.
    const auto parts = ClipPolyline({{10, 10}, {50, 50}, {150, 50}, {50, 90}}, rect);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], (std::vector<QPoint>{{10, 10}, {50, 50}, {100, 50}}));
    EXPECT_EQ(parts[1], (std::vector<QPoint>{{100, 70}, {50, 90}}));
    // Wholly outside: nothing.
    EXPECT_TRUE(ClipPolyline({{-10, -10}, {-5, 200}}, rect).empty());
    // Crossing the whole rectangle.
    const auto across = ClipPolyline({{-50, 50}, {150, 50}}, rect);
    ASSERT_EQ(across.size(), 1u);
    EXPECT_EQ(across[0], (std::vector<QPoint>{{0, 50}, {100, 50}}));
}

// ---- Markers

TEST(Markers, ShapeByCurvePositionRepeatingAfterTen) {
    EXPECT_EQ(MarkerCorners(1), 3);
    EXPECT_EQ(MarkerCorners(2), 4);
    EXPECT_EQ(MarkerCorners(5), 5);
    EXPECT_EQ(MarkerCorners(10), 10);
    EXPECT_EQ(MarkerCorners(11), 3);
    EXPECT_EQ(MarkerCorners(12), 4);
    EXPECT_EQ(MarkerCorners(20), 10);

    const double d = 96;  // corners d/32 = 3 pixels from the centre
    auto near = [](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) < 1E-9 && std::abs(a.y() - b.y()) < 1E-9;
    };
    // Curve 1: a triangle pointing down (one corner straight below the centre).
    const std::vector<QPointF> triangle = MarkerOutline(1, d, d);
    ASSERT_EQ(triangle.size(), 3u);
    EXPECT_TRUE(near(triangle[0], QPointF(0, 3)));
    EXPECT_TRUE(near(triangle[1], QPointF(-3 * std::sqrt(3.0) / 2, -1.5)));
    EXPECT_TRUE(near(triangle[2], QPointF(3 * std::sqrt(3.0) / 2, -1.5)));
    // Curve 11 repeats curve 1.
    const std::vector<QPointF> eleventh = MarkerOutline(11, d, d);
    ASSERT_EQ(eleventh.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(eleventh[i], triangle[i]));
    }
    // Curve 2: a square with sides along the axes.
    const std::vector<QPointF> square = MarkerOutline(2, d, d);
    ASSERT_EQ(square.size(), 4u);
    const double h = 3 / std::sqrt(2.0);
    EXPECT_TRUE(near(square[0], QPointF(h, -h)));
    EXPECT_TRUE(near(square[2], QPointF(-h, h)));
    // Curve 10: a decagon with one corner straight up, all corners 3 pixels out.
    const std::vector<QPointF> decagon = MarkerOutline(10, d, d);
    ASSERT_EQ(decagon.size(), 10u);
    EXPECT_TRUE(near(decagon[0], QPointF(0, -3)));
    EXPECT_TRUE(near(decagon[1], QPointF(3 * std::sin(std::numbers::pi / 5),
                                         -3 * std::cos(std::numbers::pi / 5))));
    for (const QPointF& corner : decagon) {
        EXPECT_NEAR(std::hypot(corner.x(), corner.y()), 3, 1E-9);
    }
}

// ---- Legend in the picture

TEST(LegendGeometry, RowsMarkersAndBoxInInches) {
    // 144 ppi: 1/32 in = 4.5 px, 1/16 = 9, 1/8 = 18, 3/16 = 27.
    const TLegendGeometry legend = LegendGeometry(QPointF(200, 100), {60, 85, 40}, 20, 144, 144);
    ASSERT_EQ(legend.marker_centres.size(), 3u);
    EXPECT_DOUBLE_EQ(legend.row_height, 24.5);
    EXPECT_EQ(legend.text_top_left[0], QPointF(218, 104.5));
    EXPECT_EQ(legend.text_top_left[2], QPointF(218, 153.5));
    EXPECT_EQ(legend.marker_centres[1], QPointF(209, 139));
    EXPECT_EQ(legend.box, QRectF(200, 100, 112, 78));
}

TEST(LegendPosition, FractionsOfThePictureKeptInside) {
    const TPixelRect picture{0, 0, 800, 600};
    EXPECT_EQ(LegendTopLeft(QPointF(0.5, 0.25), picture, QSizeF(100, 50)), QPointF(400, 150));
    EXPECT_EQ(LegendTopLeft(QPointF(0.95, 0.99), picture, QSizeF(100, 50)), QPointF(700, 550));
    const TPixelRect plot{50, 40, 760, 560};
    EXPECT_EQ(DefaultLegendTopLeft(plot, picture, QSizeF(100, 50)), QPointF(660, 510));
    // A curve through the bottom right corner sends the legend to the bottom left; curves
    // through both bottom corners, to the top right.
    const std::vector<QPointF> falling{{50, 40}, {760, 560}};
    EXPECT_EQ(DefaultLegendTopLeft(plot, picture, QSizeF(100, 50), {falling}), QPointF(50, 510));
    const std::vector<QPointF> rising{{50, 560}, {400, 300}};
    EXPECT_EQ(DefaultLegendTopLeft(plot, picture, QSizeF(100, 50), {falling, rising}),
              QPointF(660, 40));
}

// ---- Zoom

TEST(ZoomToRectangle, ViewOfTheRectangleLimitedToThePlot) {
    const TViewRange full{{0, 4}, {0, 20}};
    const TPanelMapping map({100, 50, 500, 450}, full, true);
    // 200..300 px → x 1..2; 150..250 px → y 5..10 (depth grows downwards).
    std::optional<TViewRange> view = ZoomToRectangle(map, QPoint(300, 250), QPoint(200, 150), full);
    ASSERT_TRUE(view.has_value());
    EXPECT_NEAR(static_cast<double>(view->x.min), 1, 1E-12);
    EXPECT_NEAR(static_cast<double>(view->x.max), 2, 1E-12);
    EXPECT_NEAR(static_cast<double>(view->y.min), 5, 1E-12);
    EXPECT_NEAR(static_cast<double>(view->y.max), 10, 1E-12);
    // Dragged beyond the plot: cut at its edges.
    view = ZoomToRectangle(map, QPoint(20, 10), QPoint(300, 250), full);
    ASSERT_TRUE(view.has_value());
    EXPECT_NEAR(static_cast<double>(view->x.min), 0, 1E-12);
    EXPECT_NEAR(static_cast<double>(view->y.min), 0, 1E-12);
    // No width or no height: ignored.
    EXPECT_FALSE(ZoomToRectangle(map, QPoint(200, 150), QPoint(200, 300), full).has_value());
    EXPECT_FALSE(ZoomToRectangle(map, QPoint(200, 150), QPoint(300, 150), full).has_value());
    EXPECT_FALSE(ZoomToRectangle(map, QPoint(10, 10), QPoint(60, 40), full).has_value());
}

TEST(ZoomToRectangle, NarrowerThanATwentiethIsWidenedAndShiftedInside) {
    const TViewRange full{{0, 4}, {0, 20}};
    const TPanelMapping map({100, 50, 500, 450}, full, true);
    // x 2.0..2.05 (5 px) is narrower than 4/20 = 0.2: 2.025 ± 0.1.
    std::optional<TViewRange> view = ZoomToRectangle(map, QPoint(300, 150), QPoint(305, 350), full);
    ASSERT_TRUE(view.has_value());
    EXPECT_NEAR(static_cast<double>(view->x.min), 1.925, 1E-12);
    EXPECT_NEAR(static_cast<double>(view->x.max), 2.125, 1E-12);
    EXPECT_NEAR(static_cast<double>(view->y.min), 5, 1E-12);  // tall enough: kept
    // At the bottom edge (y 19.9..20, narrower than 1): widened to 1 and shifted to 19..20.
    view = ZoomToRectangle(map, QPoint(200, 448), QPoint(300, 450), full);
    ASSERT_TRUE(view.has_value());
    EXPECT_NEAR(static_cast<double>(view->y.min), 19, 1E-12);
    EXPECT_NEAR(static_cast<double>(view->y.max), 20, 1E-12);
}

TEST(ZoomOut, AroundTheClickTwiceTheViewAtMostTheFullRange) {
    const TViewRange full{{0, 4}, {0, 20}};
    // View 1..2 by 5..10, click at (1.5, 7): x 1.5 ± 1, y 7 ± 5 → 0.5..2.5, 2..12.
    TViewRange view = ZoomOut({{1, 2}, {5, 10}}, full, 1.5L, 7);
    EXPECT_NEAR(static_cast<double>(view.x.min), 0.5, 1E-12);
    EXPECT_NEAR(static_cast<double>(view.x.max), 2.5, 1E-12);
    EXPECT_NEAR(static_cast<double>(view.y.min), 2, 1E-12);
    EXPECT_NEAR(static_cast<double>(view.y.max), 12, 1E-12);
    // Near the edge the click moves inward so the view stays inside: x 0.2 → 1 ± 1.
    view = ZoomOut({{0, 1}, {0, 20}}, full, 0.2L, 3);
    EXPECT_NEAR(static_cast<double>(view.x.min), 0, 1E-12);
    EXPECT_NEAR(static_cast<double>(view.x.max), 2, 1E-12);
    // A view wider than half the full range gives the full range.
    EXPECT_NEAR(static_cast<double>(view.y.min), 0, 1E-12);
    EXPECT_NEAR(static_cast<double>(view.y.max), 20, 1E-12);
}

}  // namespace

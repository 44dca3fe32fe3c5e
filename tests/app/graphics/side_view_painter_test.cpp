// The painted side view, checked by where each element's colour lies and where no ink lies, never
// by the look of texts. The English wall of the support header over 800 × 400 pixels is 1.443
// pixels an inch both ways (view −277.2 … 277.2 by 0 … 277.2): the wall's axis is column 400,
// the top of the wall (y 24) row 35, the excavation (y 144) row 208.
#include <gtest/gtest.h>

#include <cmath>

#include "side_view_test_support.h"

using namespace side_view_test;

namespace {

const QSize kClient(800, 400);
constexpr long double kYmax = 277.2L;  // 1.05 × (24 + 240)
constexpr int kTopRow = 35;            // round(400 × 24 / 277.2)

int Row(long double y) {
    return RowOf(y, kYmax, kClient.height());
}

}  // namespace

TEST(SideViewPainter, NewProblemLeavesOnlyTheBackground) {
    Problem problem;
    const QImage image = Paint(problem, kClient);
    EXPECT_EQ(CountColour(image, DistinctStyle().background), 800 * 400);
}

TEST(SideViewPainter, WallWithoutFreeHeightLeavesOnlyTheBackground) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Model().FreeHeight = 0;
    const QImage image = Paint(problem, kClient);
    EXPECT_EQ(CountColour(image, DistinctStyle().background), 800 * 400);
}

TEST(SideViewPainter, WallFilledToScaleWithGroundAndExcavationLines) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Model().FilePressureOption = 1;  // no soil block: the lines stand alone
    problem.Model().FileCurveOption = 1;
    const TSideViewStyle style = DistinctStyle();
    const QImage image = Paint(problem, kClient);
    ASSERT_EQ(kTopRow, Row(24));
    // The wall is 6 in wide (8.7 pixels) and reaches from row 35 to row 381 (y 264).
    EXPECT_EQ(image.pixelColor(400, 200), style.wall);
    EXPECT_EQ(image.pixelColor(397, 200), style.wall);
    EXPECT_NE(image.pixelColor(410, 200), style.wall);
    EXPECT_EQ(image.pixelColor(400, Row(260)), style.wall);
    EXPECT_NE(image.pixelColor(400, Row(264) + 3), style.wall);
    // Ground behind the wall, excavation in front of it, and nothing of either on the other side.
    EXPECT_TRUE(InkNear(image, 200, kTopRow, style.ground));
    EXPECT_EQ(CountColour(image, QRect(410, kTopRow - 2, 390, 5), style.ground), 0);
    EXPECT_TRUE(InkNear(image, 600, Row(144), style.ground));
    EXPECT_EQ(CountColour(image, QRect(0, Row(144) - 2, 390, 5), style.ground), 0);
    // Without a soil block no layer and no soil text.
    EXPECT_EQ(CountColour(image, style.layer), 0);
    EXPECT_EQ(CountColour(image, style.text), 0);
}

// The picture files of the command-line tool: the same picture as the window after activation,
// and a wall that cannot be drawn reported instead of painted.
TEST(SideViewPainter, RenderedPictureIsTheWindowsPicture) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Model().ApplySprings = true;
    SetIntegerColumn(problem.Tables().SoilStrength(), 1, {3});
    const TSideViewStyle style = DistinctStyle();
    QImage rendered(kClient, QImage::Format_RGB32);
    QPainter painter(&rendered);
    EXPECT_FALSE(RenderSideView(painter, kClient, problem.Model(), problem.Tables(), 0, style));
    painter.end();
    EXPECT_EQ(rendered, Paint(problem, kClient, style));
}

TEST(SideViewPainter, RenderedPictureOfAWallWithoutSectionsIsReported) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Tables().PileSect().SetRowCount(0);
    QImage rendered(kClient, QImage::Format_RGB32);
    rendered.fill(QColor(1, 2, 3));
    QPainter painter(&rendered);
    const std::optional<QString> failure =
        RenderSideView(painter, kClient, problem.Model(), problem.Tables(), 0, DistinctStyle());
    painter.end();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, QStringLiteral("One or more Pile Types does not have any sections"));
    EXPECT_EQ(CountColour(rendered, DistinctStyle().background), 800 * 400);
}

struct GroundCase {
    const char* name;
    double slope;
    bool strokes;
    bool slope_line;
};

class SideViewGround : public ::testing::TestWithParam<GroundCase> {};

// Level ground is hatched with five strokes from (100 + 20k, 35) to (115 + 20k, 40); a sloping
// backfill is a line from the wall's top (400, 35) rising to the left at its angle.
TEST_P(SideViewGround, StrokesForLevelGroundSlopeLineForARisingBackfill) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Model().BackfillSlope = GetParam().slope;
    const TSideViewStyle style = DistinctStyle();
    const QImage image = Paint(problem, kClient);

    const QRect stroke_band(118, kTopRow + 2, 100, 5);
    if (GetParam().strokes) {
        for (int k = 1; k <= 5; ++k) {
            EXPECT_TRUE(InkNear(image, 100 + 20 * k + 6, kTopRow + 2, style.ground)) << k;
            // between the strokes the ground is bare
            EXPECT_EQ(CountColour(image, QRect(118 + 20 * k, kTopRow + 1, 2, 5), style.ground), 0)
                << k;
        }
    } else {
        EXPECT_EQ(CountColour(image, stroke_band, style.ground), 0);
    }

    const QRect above_ground(200, 0, 199, kTopRow - 1);
    if (GetParam().slope_line) {
        const double rise = 20 * std::tan(GetParam().slope * M_PI / 180);
        EXPECT_TRUE(
            InkNear(image, 380, static_cast<int>(std::lround(kTopRow - rise)), style.ground));
        const double rise_far = 100 * std::tan(GetParam().slope * M_PI / 180);
        if (kTopRow - rise_far > 1) {
            EXPECT_TRUE(InkNear(image, 300, static_cast<int>(std::lround(kTopRow - rise_far)),
                                style.ground));
        }
    } else {
        EXPECT_EQ(CountColour(image, above_ground, style.ground), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, SideViewGround,
                         ::testing::Values(GroundCase{"Level", 0, true, false},
                                           GroundCase{"Ten", 10, false, true},
                                           GroundCase{"Thirty", 30, false, true},
                                           GroundCase{"FortyFive", 45, false, true},
                                           GroundCase{"Falling", -10, false, false}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

struct LayerCase {
    const char* name;
    double bottom_ft;
    bool across;
};

class SideViewLayerLine : public ::testing::TestWithParam<LayerCase> {};

// The excavation lies at 10 ft. A layer ending above it exists behind the wall only.
TEST_P(SideViewLayerLine, AcrossWhenAtOrBelowTheExcavationElseBehindTheWallOnly) {
    Problem problem;
    BuildEnglishWall(problem);
    SetSoil(problem, {{4, GetParam().bottom_ft, 120, 32, 0}});
    const TSideViewStyle style = DistinctStyle();
    const QImage image = Paint(problem, kClient);
    const int row = Row(24 + 12 * GetParam().bottom_ft);
    EXPECT_TRUE(InkNear(image, 200, row, style.layer));
    EXPECT_TRUE(InkNear(image, 390, row, style.layer));
    const int right_side = CountColour(image, QRect(410, row - 2, 390, 5), style.layer);
    if (GetParam().across) {
        EXPECT_TRUE(InkNear(image, 600, row, style.layer));
        EXPECT_TRUE(InkNear(image, 795, row, style.layer));
    } else {
        EXPECT_EQ(right_side, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, SideViewLayerLine,
                         ::testing::Values(LayerCase{"WellAbove", 5, false},
                                           LayerCase{"JustAbove", 9.9, false},
                                           LayerCase{"JustBelow", 10.1, true},
                                           LayerCase{"Below", 15, true}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The English table gives depths in feet, the SI table in metres; drawn in the base unit, the
// two walls of the support header (the same wall in inches and in metres) give the same rows.
TEST(SideViewPainter, EnglishFeetAndSiMetresPutTheLayersAtTheSameRows) {
    const TSideViewStyle style = DistinctStyle();
    Problem english;
    BuildEnglishWall(english);
    Problem si;
    BuildSiWall(si);
    const QImage english_image = Paint(english, kClient);
    const QImage si_image = Paint(si, kClient);
    for (const QImage* image : {&english_image, &si_image}) {
        EXPECT_TRUE(InkNear(*image, 200, Row(84), style.layer));   // 5 ft, 1.5 m
        EXPECT_TRUE(InkNear(*image, 600, Row(204), style.layer));  // 15 ft, 4.5 m
        EXPECT_TRUE(InkNear(*image, 600, Row(144), style.ground));
    }
    // Feet taken for inches would put the first layer at y = 24 + 5.
    EXPECT_EQ(CountColour(english_image, QRect(150, Row(29) - 2, 200, 5), style.layer), 0);
}

TEST(SideViewPainter, SoilTextStartsAtTheLeftEdgeBelowEachLayerTop) {
    Problem problem;
    BuildEnglishWall(problem);
    const TSideViewStyle style = DistinctStyle();
    const QImage image = Paint(problem, kClient);
    // Name and parameter line (two text lines of a 10-pixel font) below the ground and below the
    // first layer's bottom, at the left edge; none in front of the wall.
    EXPECT_GT(CountColour(image, QRect(0, kTopRow, 150, 30), style.text), 0);
    EXPECT_GT(CountColour(image, QRect(0, Row(84), 150, 30), style.text), 0);
    EXPECT_EQ(CountColour(image, QRect(0, Row(84) - 12, 150, 10), style.text), 0);
    EXPECT_EQ(CountColour(image, QRect(400, 0, 400, 400), style.text), 0);
}

TEST(SideViewPainter, SoilShadingBehindTheWallAndBelowTheExcavationOnly) {
    Problem problem;
    BuildEnglishWall(problem);
    TSideViewStyle style = DistinctStyle();
    style.shade_soil = true;
    const QImage image = Paint(problem, kClient, style);
    const QColor sand = SideViewSoilTint(4);
    const QColor clay = SideViewSoilTint(1);
    EXPECT_EQ(image.pixelColor(250, Row(60)), sand);
    EXPECT_EQ(image.pixelColor(250, Row(170)), clay);
    EXPECT_EQ(image.pixelColor(600, Row(170)), clay);
    // Open air above the excavation, nothing below the last layer.
    EXPECT_EQ(image.pixelColor(600, Row(100)), style.background);
    EXPECT_EQ(image.pixelColor(250, Row(230)), style.background);
    // The lines stay on top of the tint.
    EXPECT_TRUE(InkNear(image, 250, Row(84), style.layer));
}

TEST(SideViewPainter, RestraintArrowsOnlyWhenTheyApply) {
    Problem problem;
    BuildEnglishWall(problem);
    SetIntegerColumn(problem.Tables().Soillayer(), 1, {2});  // depth 24, y 48
    const TSideViewStyle style = DistinctStyle();
    EXPECT_EQ(CountColour(Paint(problem, kClient), style.restraint), 0);

    problem.Model().ApplyRestraints = true;
    const QImage image = Paint(problem, kClient);
    const int row = Row(48);
    // Shaft from the wall to 0.52 W = 416, head strokes from the wall to (416, row ± 8).
    EXPECT_TRUE(InkNear(image, 410, row, style.restraint));
    EXPECT_TRUE(InkNear(image, 412, row - 6, style.restraint));
    EXPECT_TRUE(InkNear(image, 412, row + 6, style.restraint));
    EXPECT_EQ(CountColour(image, QRect(420, 0, 380, 400), style.restraint), 0);
    EXPECT_EQ(CountColour(image, QRect(0, 0, 398, 400), style.restraint), 0);
}

TEST(SideViewPainter, SpringsOnlyWhenTheyApplyAndAboveTheExcavation) {
    Problem problem;
    BuildEnglishWall(problem);
    SetIntegerColumn(problem.Tables().SoilStrength(), 1, {3, 15});  // y 60 and y 204
    const TSideViewStyle style = DistinctStyle();
    EXPECT_EQ(CountColour(Paint(problem, kClient), style.spring), 0);

    problem.Model().ApplySprings = true;
    const QImage image = Paint(problem, kClient);
    // A 5-pixel line from the wall to 0.6 W = 480.
    for (int dy = -2; dy <= 2; ++dy) {
        EXPECT_EQ(image.pixelColor(450, Row(60) + dy), style.spring) << dy;
    }
    EXPECT_EQ(CountColour(image, QRect(490, 0, 310, 400), style.spring), 0);
    // The node below the excavation is held by the soil: no spring drawn there.
    EXPECT_EQ(CountColour(image, QRect(0, Row(204) - 10, 800, 21), style.spring), 0);
}

struct CurveMarkPaintCase {
    const char* name;
    int pressure_rows;
    bool apply_user_curves;
    bool drawn;
};

class SideViewCurveMarkPaint : public ::testing::TestWithParam<CurveMarkPaintCase> {};

// A broken arrow from the wall to 0.45 W = 360, then from 0.43 W = 344 to 0.38 W = 304 with its
// head strokes to (320, row ± 8).
TEST_P(SideViewCurveMarkPaint, BrokenArrowAtEachCurveNode) {
    Problem problem;
    BuildEnglishWall(problem);
    SetIntegerColumn(problem.Tables().PYCurves2(), 0, {12});  // y 168
    problem.Model().ApplyUserCurves = GetParam().apply_user_curves;
    const TSideViewStyle style = DistinctStyle();
    const QImage image = Paint(problem, kClient, style, GetParam().pressure_rows);
    if (!GetParam().drawn) {
        EXPECT_EQ(CountColour(image, style.curve), 0);
        return;
    }
    const int row = Row(168);
    EXPECT_TRUE(InkNear(image, 380, row, style.curve));
    EXPECT_TRUE(InkNear(image, 320, row, style.curve));
    EXPECT_TRUE(InkNear(image, 312, row - 4, style.curve));
    EXPECT_TRUE(InkNear(image, 312, row + 4, style.curve));
    EXPECT_EQ(CountColour(image, QRect(347, row - 3, 10, 7), style.curve), 0);  // the break
    EXPECT_EQ(CountColour(image, QRect(0, 0, 300, 400), style.curve), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SideViewCurveMarkPaint,
                         ::testing::Values(CurveMarkPaintCase{"NoPlotDataNoSwitch", 0, false,
                                                              false},
                                           CurveMarkPaintCase{"OnePressureRow", 1, false, false},
                                           CurveMarkPaintCase{"PlotDataRead", 25, false, true},
                                           CurveMarkPaintCase{"SwitchOn", 0, true, true}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

struct TopViewCase {
    const char* name;
    double pressure_width;
    double curve_width;
    bool drawn;
};

class SideViewTopView : public ::testing::TestWithParam<TopViewCase> {};

// The five units stand where the top view's place puts them (worked out on its own in the
// geometry tests), whole and inside the picture, with both labels.
TEST_P(SideViewTopView, FiveUnitsAndTheLabelsWhenBothWidthsAreGiven) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Model().PressureWidth = GetParam().pressure_width;
    problem.Model().CurveWidth = GetParam().curve_width;
    const TSideViewStyle style = DistinctStyle();
    const QSize client(1200, 400);
    const QImage image = Paint(problem, client);
    const QRect right_of_the_layers(1100, 0, 100, 400);
    const QRect side_view_label(602, 3, 60, 14);
    if (!GetParam().drawn) {
        EXPECT_EQ(CountColour(image, style.top_view_fill), 0);
        EXPECT_EQ(CountColour(image, side_view_label, style.text), 0);
        return;
    }
    const TWorldWindow view = ViewWindowOf(WorldWindowOf(problem.Scene()), client);
    const QFontMetrics metrics(style.font, &image);
    const TTopViewPlace place =
        TopViewPlace(view, client, GetParam().curve_width, 2.0 * GetParam().pressure_width,
                     10 + metrics.height());
    ASSERT_GT(place.radius, 0.0L);
    const int x = PixelX(view, client, place.centre_x);
    for (int k = 0; k < 5; ++k) {
        const int y = PixelY(view, client, place.first_centre_y + k * place.spacing);
        EXPECT_EQ(image.pixelColor(x, y), style.top_view_fill) << k;
    }
    // The whole column is inside: no unit outline touches the right or bottom edge.
    EXPECT_EQ(CountColour(image, QRect(1199, 0, 1, 400), style.top_view), 0);
    EXPECT_EQ(CountColour(image, QRect(1100, 399, 100, 1), style.top_view), 0);
    EXPECT_GT(CountColour(image, right_of_the_layers, style.top_view), 0);
    EXPECT_GT(CountColour(image, side_view_label, style.text), 0);
    // "top view" ends before the edge of the picture.
    EXPECT_GT(CountColour(image, QRect(1100, 3, 96, 14), style.text), 0);
    EXPECT_EQ(CountColour(image, QRect(1197, 0, 3, 20), style.text), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, SideViewTopView,
                         ::testing::Values(TopViewCase{"NoSpacing", 0, 12, false},
                                           TopViewCase{"NoWidth", 24, 0, false},
                                           TopViewCase{"Both", 24, 12, true}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The printed page of 1100 × 850 pixels for the screen's view −277.2 … 277.2 by 0 … 277.2: depths
// at py(y) = 85 + 680 y / 277.2 (top of the wall at row 144), places across at fractions of 1100.
namespace {

const QSize kPage(1100, 850);

int PageRow(long double y) {
    return static_cast<int>(std::lround(85 + 680 * y / 277.2L));
}

QImage PaintPage(Problem& problem) {
    QImage image(kPage, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(20);
    const TSideViewScene scene = problem.Scene(40);
    const TWorldWindow view = ViewWindowOf(WorldWindowOf(scene), kClient);
    PaintSideViewPage(painter, kPage, scene, view, font, Qt::black);
    return image;
}

}  // namespace

TEST(SideViewPage, LayersGroundAndExcavationAtTheirPagePlaces) {
    Problem problem;
    BuildEnglishWall(problem);
    const QImage image = PaintPage(problem);
    const QColor black(Qt::black);
    // Ground from 0.1 PW to 0.5 PW; its first stroke from (298 + 50, 144) to (310 + 50, 214).
    EXPECT_TRUE(InkNear(image, 300, PageRow(24), black));
    EXPECT_TRUE(InkNear(image, 354, 179, black, 3));
    // The sand ends above the excavation: its line stops at the wall.
    EXPECT_TRUE(InkNear(image, 300, PageRow(84), black));
    EXPECT_EQ(CountColour(image, QRect(600, PageRow(84) - 10, 400, 21), black), 0);
    // The clay ends below it: its line runs to 0.9 PW.
    EXPECT_TRUE(InkNear(image, 900, PageRow(204), black));
    // The excavation from the wall to 0.9 PW, and nothing right of the picture.
    EXPECT_TRUE(InkNear(image, 800, PageRow(144), black));
    EXPECT_EQ(CountColour(image, QRect(1000, 0, 100, 850), black), 0);
}

TEST(SideViewPage, ThickMarksAndCurveMarksOnlyWhenCurvesApply) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Model().ApplySprings = true;
    SetIntegerColumn(problem.Tables().SoilStrength(), 1, {3});  // y 60
    SetIntegerColumn(problem.Tables().PYCurves2(), 0, {12});    // y 168
    const QColor black(Qt::black);
    // A plot-data read with pressure rows does not bring the curve marks onto paper.
    QImage image = PaintPage(problem);
    for (int dy = -15; dy <= 15; dy += 5) {
        EXPECT_EQ(image.pixelColor(600, PageRow(60) + dy), black) << dy;  // pen 35
    }
    EXPECT_EQ(CountColour(image, QRect(420, PageRow(168) - 20, 100, 41), black), 0);

    problem.Model().ApplyUserCurves = true;
    image = PaintPage(problem);
    EXPECT_TRUE(InkNear(image, 456, PageRow(168), black));  // between 0.38 and 0.43 PW
}

TEST(SideViewPage, TopViewInTheRightMarginOnlyWithBothWidths) {
    Problem problem;
    BuildEnglishWall(problem);
    const QRect margin(1000, 0, 100, 850);
    EXPECT_EQ(CountColour(PaintPage(problem), margin, Qt::white), 100 * 850);
    problem.Model().PressureWidth = 24;
    problem.Model().CurveWidth = 12;
    EXPECT_LT(CountColour(PaintPage(problem), margin, Qt::white), 100 * 850);
}

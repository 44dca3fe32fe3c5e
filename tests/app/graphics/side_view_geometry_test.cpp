// The side view's world window, its fitting to the client area, the pixel mappings both ways and
// the depth read-out, with expected values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NumberFormat.h"
#include "SideViewGeometry.h"
#include "side_view_test_support.h"

using namespace side_view_test;

namespace {

void ExpectWindow(const TWorldWindow& actual, const TWorldWindow& expected) {
    EXPECT_NEAR(static_cast<double>(actual.xmin), static_cast<double>(expected.xmin), 1e-9);
    EXPECT_NEAR(static_cast<double>(actual.xmax), static_cast<double>(expected.xmax), 1e-9);
    EXPECT_NEAR(static_cast<double>(actual.ymin), static_cast<double>(expected.ymin), 1e-9);
    EXPECT_NEAR(static_cast<double>(actual.ymax), static_cast<double>(expected.ymax), 1e-9);
}

}  // namespace

TEST(SideViewWorldWindow, BoundsTheWallAndTheOriginWithFivePercentMore) {
    Problem problem;
    BuildEnglishWall(problem);
    // a = 120/40 = 3; T = 0.1·240 = 24; bottom of the wall at 264.
    const TSideViewScene scene = problem.Scene();
    const TWallOutline wall = WallOutlineOf(scene);
    EXPECT_DOUBLE_EQ(static_cast<double>(wall.left), -3.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(wall.right), 3.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(wall.top), 24.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(wall.bottom), 264.0);
    ExpectWindow(WorldWindowOf(scene), {-3.15L, 3.15L, 0.0L, 277.2L});
}

TEST(SideViewWorldWindow, NewProblemHasNoHeightAndIsNotDrawable) {
    Problem problem;  // N = 0, h = 0, H = 0
    const TWorldWindow world = WorldWindowOf(problem.Scene());
    EXPECT_EQ(world.Height(), 0.0L);
    EXPECT_FALSE(world.IsDrawable());
}

TEST(SideViewWorldWindow, WallWithoutFreeHeightHasNoWidth) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Model().FreeHeight = 0;
    const TWorldWindow world = WorldWindowOf(problem.Scene());
    EXPECT_GT(world.Height(), 0.0L);
    EXPECT_FALSE(world.IsDrawable());
}

TEST(SideViewWorldWindow, StiffnessTableWithoutSectionsIsRefusedWithItsMessage) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Tables().PileSect().SetRowCount(0);
    try {
        WorldWindowOf(problem.Scene());
        FAIL() << "a wall without sections was drawn";
    } catch (const ESideViewError& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("One or more Pile Types does not have any sections"));
    }
}

TEST(SideViewWorldWindow, LengthThatIsNotANumberIsRefused) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Model().IncrementLength = std::numeric_limits<double>::infinity();
    EXPECT_THROW(WorldWindowOf(problem.Scene()), ESideViewError);
}

struct ViewCase {
    const char* name;
    TWorldWindow world;
    QSize client;
    TWorldWindow expected;
};

class SideViewViewWindow : public ::testing::TestWithParam<ViewCase> {};

TEST_P(SideViewViewWindow, WidensOneDirectionToTheClientsAspect) {
    ExpectWindow(ViewWindowOf(GetParam().world, GetParam().client), GetParam().expected);
}

// World −1 … 1 by 0 … 10 has width/height 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SideViewViewWindow,
    ::testing::Values(
        // client 0.5 → r = 2.5: the bounds across are multiplied by it
        ViewCase{"WiderClient", {-1, 1, 0, 10}, QSize(200, 400), {-2.5L, 2.5L, 0, 10}},
        // client 0.1 → r = 0.5: the bounds down are divided by it
        ViewCase{"TallerClient", {-1, 1, 0, 10}, QSize(100, 1000), {-1, 1, 0, 20}},
        // bounds down not starting at 0 are divided too
        ViewCase{"TallerClientOffset", {-1, 1, 2, 12}, QSize(100, 1000), {-1, 1, 4, 24}},
        ViewCase{"SameAspect", {-1, 1, 0, 10}, QSize(100, 500), {-1, 1, 0, 10}},
        ViewCase{"NotDrawableUnchanged", {0, 0, 0, 0}, QSize(200, 400), {0, 0, 0, 0}},
        ViewCase{"EmptyClientUnchanged", {-1, 1, 0, 10}, QSize(0, 400), {-1, 1, 0, 10}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

struct PixelCase {
    const char* name;
    long double x;
    long double y;
    QPoint expected;
};

class SideViewPixels : public ::testing::TestWithParam<PixelCase> {};

// View −2.5 … 2.5 by 0 … 10 over 200 × 400 pixels: 40 pixels per unit both ways.
TEST_P(SideViewPixels, WorldToPixelRoundsToTheNearest) {
    const TWorldWindow view{-2.5L, 2.5L, 0.0L, 10.0L};
    EXPECT_EQ(WorldToPixel(view, QSize(200, 400), GetParam().x, GetParam().y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideViewPixels,
    ::testing::Values(PixelCase{"Origin", 0, 0, QPoint(100, 0)},
                      PixelCase{"LeftTop", -2.5L, 0, QPoint(0, 0)},
                      PixelCase{"RightBottom", 2.5L, 10, QPoint(200, 400)},
                      PixelCase{"Inside", 1, 2.5L, QPoint(140, 100)},
                      PixelCase{"BelowHalfRoundsDown", 0.01L, 0.01L, QPoint(100, 0)},
                      PixelCase{"HalfRoundsAway", 0.0125L, 0.0125L, QPoint(101, 1)},
                      PixelCase{"OutsideLeftAndAbove", -5, -1, QPoint(-100, -40)},
                      PixelCase{"FarBeyondIsHeld", 1e30L, -1e30L,
                                QPoint(kPixelLimit, -kPixelLimit)}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(SideViewPixels, PixelToWorldInvertsTheMapping) {
    const TWorldWindow view{-2.5L, 2.5L, 0.0L, 10.0L};
    const QSize client(200, 400);
    EXPECT_DOUBLE_EQ(static_cast<double>(WorldX(view, client, 140)), 1.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(WorldX(view, client, 0)), -2.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(WorldY(view, client, 100)), 2.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(WorldY(view, client, 400)), 10.0);
}

TEST(SideViewPixels, NotANumberIsHeldAtTheLimit) {
    EXPECT_EQ(ClampedPixel(std::numeric_limits<long double>::quiet_NaN()), -kPixelLimit);
    EXPECT_EQ(ClampedPixel(std::numeric_limits<long double>::infinity()), kPixelLimit);
}

struct ReadoutCase {
    const char* name;
    TWorldWindow world;
    int py;
    long double top;
    const char* expected;  // with a full stop; the locale's separator is put in
};

class SideViewReadout : public ::testing::TestWithParam<ReadoutCase> {};

// Over 200 × 400 pixels the world −1 … 1 by 0 … 10 becomes the view −2.5 … 2.5 by 0 … 10:
// a pixel row is 0.025 deep.
TEST_P(SideViewReadout, DepthBelowTheTopOfTheWallWithOneDecimal) {
    const std::optional<QString> text =
        DepthReadout(GetParam().world, QSize(200, 400), GetParam().py, GetParam().top);
    if (GetParam().expected == nullptr) {
        EXPECT_FALSE(text.has_value());
        return;
    }
    ASSERT_TRUE(text.has_value());
    QString expected = QString::fromLatin1(GetParam().expected);
    expected.replace(u'.', LocaleDecimalSeparator());
    EXPECT_EQ(*text, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideViewReadout,
    ::testing::Values(ReadoutCase{"BelowTheTop", {-1, 1, 0, 10}, 100, 1, "  Depth: 1.5"},
                      ReadoutCase{"AboveTheTop", {-1, 1, 0, 10}, 0, 1, "  Depth: -1.0"},
                      // 3 rows further: 2.575 − 1 = 1.575, shown as 1.6
                      ReadoutCase{"RoundedToOneDecimal", {-1, 1, 0, 10}, 103, 1, "  Depth: 1.6"},
                      // 2.5 − 2.52 = −0.02: no minus sign before a zero
                      ReadoutCase{"NoNegativeZero", {-1, 1, 0, 10}, 100, 2.52L, "  Depth: 0.0"},
                      ReadoutCase{"ZeroHeight", {-1, 1, 0, 0}, 100, 0, nullptr},
                      ReadoutCase{"ZeroWidth", {0, 0, 0, 10}, 100, 0, nullptr}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(SideViewReadout, TallerClientReadsTheDividedBounds) {
    // 100 × 1000 pixels: view 0 … 20 deep, 0.02 a row; row 500 lies at 10.
    const std::optional<QString> text = DepthReadout({-1, 1, 0, 10}, QSize(100, 1000), 500, 0);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, QStringLiteral("  Depth: 10") + LocaleDecimalSeparator() + u'0');
}

// A view of 0..100 across and 0..200 down on 400 × 400 pixels: a quarter unit per pixel across,
// half a unit down. Labels take 20 pixels (10 units), the margins 4 pixels across (1 unit) and 2
// down (1 unit), so 189 units of height remain and a quarter of the width is 25 units.
TEST(SideViewTopView, StandsAtTheRightEdgeToScaleWhileItFitsAndSmallerWhenNot) {
    const TWorldWindow view{0.0L, 100.0L, 0.0L, 200.0L};
    const QSize client(400, 400);
    const struct {
        const char* name;
        long double radius, spacing;
        long double expected_radius, expected_spacing;
    } cases[] = {
        // 2·5 + 4·40 = 170 fits in 189: to scale.
        {"ToScale", 5.0L, 40.0L, 5.0L, 40.0L},
        // 2·10 + 4·80 = 340: reduced by 189/340.
        {"TooTall", 10.0L, 80.0L, 10.0L * 189.0L / 340.0L, 80.0L * 189.0L / 340.0L},
        // 2·20 + 4·10 = 80 fits in height, but 40 across is more than 25: reduced by 25/40.
        {"TooWide", 20.0L, 10.0L, 12.5L, 6.25L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTopViewPlace place = TopViewPlace(view, client, c.radius, c.spacing, 20);
        EXPECT_NEAR(static_cast<double>(place.radius), static_cast<double>(c.expected_radius),
                    1e-9);
        EXPECT_NEAR(static_cast<double>(place.spacing), static_cast<double>(c.expected_spacing),
                    1e-9);
        EXPECT_NEAR(static_cast<double>(place.centre_x), static_cast<double>(99.0L - place.radius),
                    1e-9);
        EXPECT_NEAR(static_cast<double>(place.first_centre_y),
                    static_cast<double>(10.0L + place.radius), 1e-9);
        // The fifth unit ends inside the view.
        EXPECT_LE(static_cast<double>(place.first_centre_y + 4 * place.spacing + place.radius),
                  199.0 + 1e-9);
    }
}

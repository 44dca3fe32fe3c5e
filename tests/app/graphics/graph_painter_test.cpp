// Painting a graph into an image, checked by facts that do not depend on a font: the curve's
// palette colour at its mapped points, the frames, a blank picture below one inch, the listed
// curves, the three panels, the legend drawn into a picture and the soil column.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../test_application.h"
#include "TGraphPainter.h"

namespace {

constexpr double kDpi = 96;

class GraphPainting : public ::testing::Test {
  protected:
    void SetUp() override { TestApplication(); }

    // Paints the graph at its full range into a fresh 960 × 720 image.
    QImage Paint(TGraphPlot& graph, TGraphPaintOptions options = {}) {
        options.dpi_x = options.dpi_y = kDpi;
        QImage image(960, 720, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        const std::optional<TPanelViews> views = FullViews(graph);
        EXPECT_TRUE(views.has_value());
        TGraphPainter(graph).Paint(painter, image.rect(), *views, options);
        return image;
    }
    TGraphLayout Layout(TGraphPlot& graph) {
        return TGraphPainter(graph).Layout(QRect(0, 0, 960, 720), kDpi, kDpi);
    }
    TPanelMapping Mapping(TGraphPlot& graph, int panel = 0) {
        return TPanelMapping(Layout(graph).plot[static_cast<std::size_t>(panel)],
                             FullViews(graph)->panel[static_cast<std::size_t>(panel)],
                             graph.XOnTop());
    }
    static QColor At(const QImage& image, const TPanelMapping& map, long double x, long double y) {
        return image.pixelColor(map.RoundedX(x), map.RoundedY(y));
    }
    static bool IsWhite(const QColor& c) { return c == QColor(Qt::white); }
    // White paper or a dot of a grid line: no curve there.
    static bool IsBackground(const QColor& c) { return IsWhite(c) || c == QColor(128, 128, 128); }
};

TEST_F(GraphPainting, CurvesInTheirPaletteColoursAtTheMappedPointsInsideABlackFrame) {
    TGraphPlot graph;
    graph.SetMarkers(0);
    graph.SetCurveCount(TCurveList::Panel1, 2);
    graph.Curve(0).Points = {{0, 0}, {1, 10}, {2.5L, 20}};
    graph.Curve(1).Points = {{-0.6L, 5}, {-0.6L, 25}};
    const QImage image = Paint(graph);
    const TPanelMapping map = Mapping(graph);
    EXPECT_EQ(At(image, map, 1, 10), QColor(0, 0, 0));        // palette 0
    EXPECT_EQ(At(image, map, 2.5L, 20), QColor(0, 0, 0));     // the last point is drawn
    EXPECT_EQ(At(image, map, -0.6L, 10), QColor(0, 0, 255));  // palette 1
    EXPECT_TRUE(IsBackground(At(image, map, 2, 5)));          // away from both curves
    const TPixelRect& r = map.Rect();
    const int mid_x = (r.left + r.right) / 2 + 7;
    const int mid_y = (r.top + r.bottom) / 2 + 7;
    EXPECT_EQ(image.pixelColor(r.left, mid_y), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(r.right, mid_y), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(mid_x, r.top), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(mid_x, r.bottom), QColor(Qt::black));
    // The background of the whole picture is white, corners included.
    EXPECT_TRUE(IsWhite(image.pixelColor(2, 2)));
    EXPECT_TRUE(IsWhite(image.pixelColor(957, 717)));

    // A hidden curve keeps its colour for the others: curve 2 stays blue with curve 1 hidden.
    graph.Curve(0).Drawn = false;
    const QImage hidden = Paint(graph);
    EXPECT_TRUE(IsBackground(At(hidden, map, 1, 10)));
    EXPECT_EQ(At(hidden, map, -0.6L, 10), QColor(0, 0, 255));
}

TEST_F(GraphPainting, NothingButWhiteBelowOneInch) {
    TGraphPlot graph;
    graph.SetCurveCount(TCurveList::Panel1, 1);
    graph.Curve(0).Points = {{0, 0}, {1, 1}};
    for (const QSize size : {QSize(95, 400), QSize(400, 95)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        TGraphPaintOptions options;
        options.dpi_x = options.dpi_y = kDpi;
        TGraphPainter(graph).Paint(painter, image.rect(), *FullViews(graph), options);
        painter.end();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                ASSERT_TRUE(IsWhite(image.pixelColor(x, y))) << x << ',' << y;
            }
        }
    }
}

TEST_F(GraphPainting, TheTwentyFirstCurveIsDrawnOnlyOnceListed) {
    TGraphPlot graph;
    graph.SetMarkers(0);
    graph.SetCurveCount(TCurveList::Panel1, 21);
    for (int i = 0; i < 20; ++i) {
        graph.Curve(i).Points = {{static_cast<long double>(i), 0},
                                 {static_cast<long double>(i), 10}};
    }
    graph.Curve(20).Points = {{0, 12}, {19, 12}, {19, 14}};
    graph.ListCurves();
    const TPanelMapping map = Mapping(graph);
    EXPECT_TRUE(IsBackground(At(Paint(graph), map, 9.5L, 12)));
    graph.Curve(20).Listed = true;  // activated by the engineer
    EXPECT_EQ(At(Paint(graph), map, 9.5L, 12), TGraphPlot::PaletteColor(20));
}

TEST_F(GraphPainting, ThreePanelsEachWithTheirRangeAndFlagsFromPanelOne) {
    TGraphPlot graph;
    graph.SetMarkers(0);
    graph.SetShowThree(true);
    for (TCurveList list : {TCurveList::Panel1, TCurveList::Panel2, TCurveList::Panel3}) {
        graph.SetCurveCount(list, 2);
        graph.Curve(0, list).Points = {{0, 0}, {1, 10}, {1, 20}};
        graph.Curve(1, list).Points = {{-0.55L, 0}, {-0.55L, 20}, {-0.55L, 20}};
    }
    graph.Curve(0, TCurveList::Panel2).Points = {{0, 0}, {50, 10}, {50, 20}};
    graph.Curve(1, TCurveList::Panel2).Points = {{-1, 0}, {-1, 20}, {100, 20}};
    const QImage image = Paint(graph);
    const TPanelMapping second = Mapping(graph, 1);
    EXPECT_NEAR(static_cast<double>(second.View().x.max), 100, 1E-9);
    EXPECT_EQ(At(image, second, 25, 5), QColor(Qt::black));
    // Beside another curve the last point is left out: no line down from depth 10 to 20.
    EXPECT_NE(At(image, second, 50, 15), QColor(Qt::black));
    EXPECT_NE(At(image, second, 50, 20), QColor(0, 0, 255));
    const TPanelMapping third = Mapping(graph, 2);
    EXPECT_EQ(At(image, third, -0.55L, 10), QColor(0, 0, 255));
    // Hiding curve 2 in panel 1 hides it in every panel.
    graph.Curve(1, TCurveList::Panel1).Drawn = false;
    const QImage hidden = Paint(graph);
    EXPECT_NE(At(hidden, third, -0.55L, 10), QColor(0, 0, 255));
    EXPECT_EQ(At(hidden, third, 0.5L, 5), QColor(Qt::black));
}

TEST_F(GraphPainting, LegendDrawnIntoThePictureOnlyWhenAsked) {
    TGraphPlot graph;
    graph.SetCurveCount(TCurveList::Panel1, 2);
    graph.Curve(0).Points = {{0, 0}, {0.2L, 10}};
    graph.Curve(1).Points = {{0, 0}, {0.1L, 20}};
    graph.Curve(0).ExplicitName = QStringLiteral("Stage: 1");
    graph.Curve(1).ExplicitName = QStringLiteral("Stage: 2");
    TGraphPaintOptions options;
    options.dpi_x = options.dpi_y = kDpi;
    options.legend_in_picture = true;
    const TGraphLayout layout = Layout(graph);
    const QRect area(0, 0, 960, 720);
    const std::optional<QRectF> box =
        TGraphPainter(graph).LegendBox(area, layout, *FullViews(graph), options);
    ASSERT_TRUE(box.has_value());
    // The curves keep to the left: the legend sits in the plot's bottom right corner.
    EXPECT_NEAR(box->right(), layout.plot[0].right, 1);
    EXPECT_NEAR(box->bottom(), layout.plot[0].bottom, 1);
    const QPoint top_middle(static_cast<int>(box->center().x()), static_cast<int>(box->top()));

    const QImage without = Paint(graph);
    EXPECT_NE(without.pixelColor(top_middle), QColor(Qt::black));
    const QImage with = Paint(graph, options);
    EXPECT_EQ(with.pixelColor(top_middle), QColor(Qt::black));
    // Each row in its curve's colour: the second (blue) row holds blue, the first none.
    auto count = [&with, &box](double from, double to, const QColor& colour) {
        int n = 0;
        for (int y = static_cast<int>(from); y < static_cast<int>(to); ++y) {
            for (int x = static_cast<int>(box->left()) + 2; x < box->right() - 2; ++x) {
                n += with.pixelColor(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    };
    const double middle = box->center().y();
    EXPECT_GT(count(middle + 2, box->bottom() - 2, QColor(0, 0, 255)), 10);
    EXPECT_EQ(count(box->top() + 2, middle - 2, QColor(0, 0, 255)), 0);

    // A hidden curve has no row: the box shrinks to one row.
    graph.Curve(1).Drawn = false;
    const std::optional<QRectF> one =
        TGraphPainter(graph).LegendBox(area, layout, *FullViews(graph), options);
    ASSERT_TRUE(one.has_value());
    EXPECT_LT(one->height(), box->height() * 0.75);

    // Placed as the window's legend box: at the same fractions of the picture.
    options.legend_fraction = QPointF(0.25, 0.5);
    const std::optional<QRectF> placed =
        TGraphPainter(graph).LegendBox(area, layout, *FullViews(graph), options);
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(placed->topLeft(), QPointF(240, 360));
}

class SoilColumn : public GraphPainting {
  protected:
    void SetUp() override {
        GraphPainting::SetUp();
        graph.SetMarkers(0);
        graph.SetShowLayers(true);
        graph.SetCurveCount(TCurveList::Panel1, 1);
        graph.Curve(0).Points = {{0, 0}, {1, 32}};
        // Sand to 5, clay to 20; the wall reaches 25, the excavation is at 10.
        graph.SetCurveCount(TCurveList::Layers, 4);
        graph.Curve(0, TCurveList::Layers).Points = {{7, 5}};
        graph.Curve(0, TCurveList::Layers).ExplicitName = QStringLiteral(" SAND ");
        graph.Curve(1, TCurveList::Layers).Points = {{1, 20}};
        graph.Curve(1, TCurveList::Layers).ExplicitName = QStringLiteral(" CLAY ");
        graph.Curve(2, TCurveList::Layers).Points = {{0, 25}};
        graph.Curve(3, TCurveList::Layers).Points = {{0, 10}};
        graph.SetWallLineCount(2);
    }
    // The share of pixels in a strip across the column at a depth that are not white.
    double Filled(const QImage& image, double from, double to, long double depth) {
        const TGraphLayout layout = Layout(graph);
        const TPixelRect& c = layout.layers;
        const TPanelMapping map(c, FullViews(graph)->panel[0], true);
        const int y = map.RoundedY(depth);
        int filled = 0;
        int all = 0;
        for (int x = c.left + 2 + static_cast<int>(from * c.Width());
             x < c.left + static_cast<int>(to * c.Width()) - 2; ++x) {
            for (int dy = -3; dy <= 3; ++dy) {
                ++all;
                filled += IsWhite(image.pixelColor(x, y + dy)) ? 0 : 1;
            }
        }
        return all > 0 ? static_cast<double>(filled) / all : 0;
    }

    TGraphPlot graph;
};

TEST_F(SoilColumn, BandsDownToEachLayersBottom) {
    const QImage image = Paint(graph);
    const TGraphLayout layout = Layout(graph);
    ASSERT_TRUE(layout.has_layers);
    EXPECT_GE(layout.layers.left, layout.plot[0].right);
    EXPECT_GT(Filled(image, 0, 0.2, 2.5L), 0.9);  // sand
    EXPECT_GT(Filled(image, 0, 0.2, 15), 0.9);    // clay
    EXPECT_LT(Filled(image, 0, 1, 25), 0.05);     // below the last layer
    // The two layers look different: a strip across the sand and one across the clay.
    const TPanelMapping map(layout.layers, FullViews(graph)->panel[0], true);
    EXPECT_NE(image.pixelColor(layout.layers.left + 3, map.RoundedY(1)),
              image.pixelColor(layout.layers.left + 3, map.RoundedY(17)));
}

TEST_F(SoilColumn, WallSectionWithTheExcavatedSideBelowTheExcavationOnly) {
    graph.SetShowWall(true);
    const QImage image = Paint(graph);
    EXPECT_GT(Filled(image, 0, 0.4, 2.5L), 0.9);  // retained side, sand
    EXPECT_LT(Filled(image, 0.6, 1, 7), 0.05);    // excavated side above the excavation
    EXPECT_GT(Filled(image, 0.6, 1, 15), 0.9);    // excavated side below it, clay
    EXPECT_LT(Filled(image, 0, 0.4, 22), 0.05);   // below the layers, beside the wall
    EXPECT_LT(Filled(image, 0.6, 1, 22), 0.05);
    // The wall: grey over the middle fifth down to its bottom.
    const TGraphLayout layout = Layout(graph);
    const TPanelMapping map(layout.layers, FullViews(graph)->panel[0], true);
    const int middle = (layout.layers.left + layout.layers.right) / 2;
    EXPECT_EQ(image.pixelColor(middle, map.RoundedY(12)), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(middle, map.RoundedY(24)), QColor(128, 128, 128));
    EXPECT_TRUE(IsWhite(image.pixelColor(middle, map.RoundedY(27))));
}

TEST_F(SoilColumn, ALayerReachingBelowTheWallsTipContinuesUnderIt) {
    graph.SetShowWall(true);
    graph.Curve(1, TCurveList::Layers).Points = {{1, 30}};  // clay from 5 down past the tip at 25
    const QImage image = Paint(graph);
    EXPECT_GT(Filled(image, 0.4, 0.6, 27), 0.9);  // under the tip
    EXPECT_GT(Filled(image, 0, 1, 27), 0.9);
    EXPECT_LT(Filled(image, 0, 1, 33), 0.05);  // below the clay
    const TGraphLayout layout = Layout(graph);
    const TPanelMapping map(layout.layers, FullViews(graph)->panel[0], true);
    const int middle = (layout.layers.left + layout.layers.right) / 2;
    EXPECT_EQ(image.pixelColor(middle, map.RoundedY(24)), QColor(128, 128, 128));
}

TEST_F(SoilColumn, PrintingPaintsABlackPictureOverThePattern) {
    graph.SetShowWall(true);  // no labels in the way
    auto black_in_sand = [this](const QImage& image) {
        const TGraphLayout layout = Layout(graph);
        const TPanelMapping map(layout.layers, FullViews(graph)->panel[0], true);
        int n = 0;
        for (int y = map.RoundedY(0.5L); y < map.RoundedY(4.5L); ++y) {
            for (int x = layout.layers.left + 2; x < layout.layers.left + 25; ++x) {
                n += image.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_EQ(black_in_sand(Paint(graph)), 0);
    TGraphPaintOptions printing;
    printing.printing = true;
    EXPECT_GT(black_in_sand(Paint(graph, printing)), 20);
}

}  // namespace

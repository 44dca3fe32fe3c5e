// Where the graph window and its pictures put things in a three-panel graph: the legend in a corner
// of whichever panel has room, and a caption longer than its narrow panel set smaller rather than
// cut off; and a legend the engineer has hidden kept out of a saved picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>

#include "GraphPicture.h"
#include "TGraphPainter.h"
#include "plot_form_test_support.h"

using namespace plot_form_test;

namespace {

constexpr TCurveList kPanels[3] = {TCurveList::Panel1, TCurveList::Panel2, TCurveList::Panel3};

TEST(LegendSites, TheFirstCornerClearOfItsPanelsCurvesInTheOrderGiven) {
    const TPixelRect picture{0, 0, 900, 600};
    const TPixelRect right_panel{620, 40, 880, 560};
    const TPixelRect left_panel{40, 40, 300, 560};
    const QSizeF box(100, 60);
    // Curves through all four corners of the right panel; none in the left panel's.
    const std::vector<std::vector<QPointF>> crossing = {{{620, 40}, {880, 560}},
                                                        {{620, 560}, {880, 40}}};
    const std::vector<std::vector<QPointF>> along_left_edge = {{{45, 40}, {45, 560}}};
    EXPECT_EQ(DefaultLegendTopLeft({{right_panel, crossing}, {left_panel, along_left_edge}},
                                   picture, box),
              QPointF(200, 500))
        << "the left panel's bottom right corner";
    // A corner free in the first site is taken before any of a later one.
    EXPECT_EQ(DefaultLegendTopLeft({{right_panel, {}}, {left_panel, {}}}, picture, box),
              QPointF(780, 500));
    // Everywhere crossed: the corner crossed least.
    // Every corner of the left panel crossed twice, of the right panel once.
    const std::vector<QPointF> falling{{40, 40}, {300, 560}};
    const std::vector<QPointF> rising{{40, 560}, {300, 40}};
    const std::vector<QPointF> near_top{{40, 60}, {300, 60}};
    const std::vector<QPointF> near_bottom{{40, 550}, {300, 550}};
    const std::vector<std::vector<QPointF>> left_crossing = {
        falling, falling, rising, rising, near_top, near_top, near_bottom, near_bottom};
    EXPECT_EQ(
        DefaultLegendTopLeft({{left_panel, left_crossing}, {right_panel, crossing}}, picture, box),
        QPointF(780, 500));
}

class ThreePanels : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApplication();
        graph.SetShowThree(true);
        graph.SetMarkers(0);
        // Deflection falls to zero with depth; moment and shear swing through every corner.
        for (TCurveList list : kPanels) {
            graph.SetCurveCount(list, 2);
        }
        for (int i = 0; i < 2; ++i) {
            graph.Curve(i, TCurveList::Panel1).Points = {{1.0L + i, 0}, {0, 10}, {0, 20}};
            for (TCurveList list : {TCurveList::Panel2, TCurveList::Panel3}) {
                graph.Curve(i, list).Points = {{-10, 0}, {10, 20}, {-10, 20},
                                               {10, 0},  {-10, 0}, {0, 10}};
            }
        }
        graph.SetXCaption(QStringLiteral("Deflection"));
        graph.SetXCaption2(QStringLiteral("Moment"));
        graph.SetXCaption3(QStringLiteral("Shear"));
    }
    TGraphPlot graph;
};

TEST_F(ThreePanels, TheWindowsLegendGoesToAPanelWithRoomForIt) {
    PlotWindows windows;
    TPlotForm* form = windows.Open(graph);
    ASSERT_NE(form, nullptr);
    const TGraphLayout layout = form->Layout();
    const QRect box = form->LegendBox()->geometry();
    // The shear and moment panels are crossed at every corner; the deflection panel's bottom
    // right corner is free.
    const TPixelRect& deflection = layout.plot[0];
    EXPECT_GT(box.left(), (deflection.left + deflection.right) / 2);
    EXPECT_LT(box.right(), deflection.right);
    EXPECT_GT(box.top(), (deflection.top + deflection.bottom) / 2);
    EXPECT_LT(box.bottom(), deflection.bottom);
}

TEST_F(ThreePanels, ACaptionLongerThanItsPanelIsSetSmallerNotCutOff) {
    constexpr double kDpi = 96;
    const QRect area(0, 0, 700, 500);
    const TGraphLayout layout = TGraphPainter(graph).Layout(area, kDpi, kDpi);
    const double f = TGraphPainter(graph).TextHeight(kDpi);
    // The rows of the horizontal captions and the height of the ink of the middle one.
    const int band_top = static_cast<int>(kDpi / 16);
    const int band_bottom = static_cast<int>(kDpi / 16 + f);
    auto ink = [&](const QString& caption, int& left, int& right) {
        graph.SetXCaption2(caption);
        QImage image(area.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        TGraphPaintOptions options;
        options.dpi_x = options.dpi_y = kDpi;
        TGraphPainter(graph).Paint(painter, area, *FullViews(graph), options);
        painter.end();
        int top = band_bottom;
        int bottom = band_top;
        left = area.width();
        right = -1;
        for (int y = band_top; y <= band_bottom; ++y) {
            for (int x = 0; x < area.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return bottom - top;
    };
    graph.SetXCaption(QString());
    graph.SetXCaption3(QString());
    int left = 0;
    int right = 0;
    const int normal = ink(QStringLiteral("MMMM"), left, right);
    ASSERT_GT(normal, 3);
    // Ten times as wide as the short one: the panel and its gaps hold about a third of it.
    const int shrunk = ink(QStringLiteral("MMMM ").repeated(10).trimmed(), left, right);
    EXPECT_GT(shrunk, 0);
    EXPECT_LT(shrunk, normal * 3 / 4);
    // Within its panel and half the gaps beside it.
    const double gap = 2 * f + kDpi / 4;
    EXPECT_GE(left, layout.plot[1].left - gap / 2 - 1);
    EXPECT_LE(right, layout.plot[1].right + gap / 2 + 1);
}

TEST_F(ThreePanels, APictureRequestMayLeaveTheLegendOut) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    graph.Curve(1).ExplicitName = QStringLiteral("Stage: 2");
    TPictureRequest request;
    request.width_inches = 8;
    request.height_inches = 5;
    request.pixels_per_inch = 100;
    // In the top left corner, above the plots, where no curve is drawn.
    request.legend_fraction = QPointF(0, 0);
    const QRect legend(0, 0, 200, 40);
    ASSERT_LT(legend.bottom(),
              TGraphPainter(graph).Layout(QRect(0, 0, 800, 500), 100, 100).plot[0].top);
    auto blue_in_legend = [&](const char* name) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(SaveGraphPicture(graph, file, request), QString());
        const QImage image(file);
        for (int y = legend.top(); y <= legend.bottom(); ++y) {
            for (int x = legend.left(); x <= legend.right(); ++x) {
                if (image.pixelColor(x, y) == QColor(0, 0, 255)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(blue_in_legend("with.png"));
    request.legend = false;
    EXPECT_FALSE(blue_in_legend("without.png"));
}

}  // namespace

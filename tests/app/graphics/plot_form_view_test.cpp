// What the graph window shows and how the mouse changes it: the curves painted in their colours
// at the mapped points, zoom to a dragged rectangle with its one-twentieth widening, zero-size
// rectangles ignored, zoom-out by right click, the read-out in the title, and the legend box —
// its rows, size, double-click and dragging.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QRegularExpression>

#include "plot_form_test_support.h"

using namespace plot_form_test;

namespace {

class PlotFormView : public ::testing::Test {
  protected:
    TPlotForm* Open() {
        TPlotForm* form = windows.Open(graph);
        EXPECT_NE(form, nullptr);
        if (form) {
            EXPECT_EQ(form->Canvas()->size(), QSize(800, 560));
        }
        return form;
    }
    static QImage Grab(TPlotForm* form) { return form->Canvas()->grab().toImage(); }
    static QColor At(const QImage& image, QPoint pixel) { return image.pixelColor(pixel); }
    // Values a pixel of the plot rectangle stands for, worked out from the view.
    static long double ValueX(const TPlotForm* form, int px, int panel = 0) {
        const TPixelRect r = form->Layout().plot[static_cast<std::size_t>(panel)];
        const TAxisRange& v = form->Views().panel[static_cast<std::size_t>(panel)].x;
        return v.min + (v.max - v.min) * (px - r.left) / r.Width();
    }
    static long double ValueY(const TPlotForm* form, int py, int panel = 0) {
        const TPixelRect r = form->Layout().plot[static_cast<std::size_t>(panel)];
        const TAxisRange& v = form->Views().panel[static_cast<std::size_t>(panel)].y;
        const int from_start = form->Graph()->XOnTop() ? py - r.top : r.bottom - py;
        return v.min + (v.max - v.min) * from_start / r.Height();
    }

    PlotWindows windows;
    TGraphPlot graph;
};

TEST_F(PlotFormView, CurvesArePaintedInTheirColoursAtTheMappedPoints) {
    graph.SetMarkers(0);
    graph.SetCurveCount(TCurveList::Panel1, 2);
    graph.Curve(0).Points = {{0, 0}, {10, 100}};
    graph.Curve(1).Points = {{2, 0}, {2, 100}};
    TPlotForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QImage image = Grab(form);
    EXPECT_EQ(At(image, PixelOf(form, 2, 37)), QColor(0, 0, 255));  // curve 2: palette blue
    EXPECT_EQ(At(image, PixelOf(form, 6, 60)), QColor(0, 0, 0));    // curve 1: palette black
    EXPECT_EQ(At(image, PixelOf(form, 7, 20)), QColor(Qt::white));  // between the curves

    // Zoomed in, the same values stand at other pixels.
    LeftDrag(form->Canvas(), PixelOf(form, 1, 10), PixelOf(form, 5, 50));
    const QImage zoomed = Grab(form);
    EXPECT_EQ(At(zoomed, PixelOf(form, 2, 37)), QColor(0, 0, 255));
    EXPECT_EQ(At(zoomed, PixelOf(form, 3.3L, 33)), QColor(0, 0, 0));
}

TEST_F(PlotFormView, ALeftDragZoomsToItsRectangleAndTheRubberBandInvertsWhatItCrosses) {
    FillLines(graph, 2);
    TPlotForm* form = Open();
    ASSERT_NE(form, nullptr);
    const TViewRange full{{0, 10}, {0, 100}};
    ASSERT_EQ(form->FullViews().panel[0], full);
    const QPoint from = PixelOf(form, 6, 20);
    const QPoint to = PixelOf(form, 2, 60);

    // While the button is held the band is drawn over the picture by inverting it.
    const QImage before = Grab(form);
    SendMouse(form->Canvas(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(form->Canvas(), QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    const QImage banding = Grab(form);
    int inverted = 0;
    for (int y = std::min(from.y(), to.y()) + 1; y < std::max(from.y(), to.y()); ++y) {
        const QColor was = before.pixelColor(to.x(), y);
        const QColor now = banding.pixelColor(to.x(), y);
        ASSERT_EQ(now, QColor(255 - was.red(), 255 - was.green(), 255 - was.blue())) << y;
        ++inverted;
    }
    EXPECT_GT(inverted, 100);
    EXPECT_EQ(form->Views().panel[0], full);

    SendMouse(form->Canvas(), QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    const TViewRange& view = form->Views().panel[0];
    // The corners in any order; the values of the pixels dragged to, within one pixel.
    const double pixel_x = 10.0 / form->Layout().plot[0].Width();
    const double pixel_y = 100.0 / form->Layout().plot[0].Height();
    EXPECT_NEAR(static_cast<double>(view.x.min), 2, pixel_x);
    EXPECT_NEAR(static_cast<double>(view.x.max), 6, pixel_x);
    EXPECT_NEAR(static_cast<double>(view.y.min), 20, pixel_y);
    EXPECT_NEAR(static_cast<double>(view.y.max), 60, pixel_y);
}

TEST_F(PlotFormView, OnAGraphWhoseVerticalAxisGrowsUpwardsZoomAndReadOutFollowIt) {
    // A p-y graph: x along the bottom, p growing upwards.
    FillLines(graph, 1);
    graph.SetXOnTop(false);
    graph.SetCaption(QStringLiteral("p-y Curves"));
    TPlotForm* form = Open();
    ASSERT_NE(form, nullptr);
    const TPixelRect plot = form->Layout().plot[0];
    const QPoint low = PixelOf(form, 2, 20);
    const QPoint high = PixelOf(form, 6, 60);
    ASSERT_GT(low.y(), high.y()) << "larger values higher up";
    LeftDrag(form->Canvas(), low, high);
    const TViewRange& view = form->Views().panel[0];
    EXPECT_NEAR(static_cast<double>(view.y.min), 20, 100.0 / plot.Height());
    EXPECT_NEAR(static_cast<double>(view.y.max), 60, 100.0 / plot.Height());
    EXPECT_NEAR(static_cast<double>(view.x.min), 2, 10.0 / plot.Width());

    MoveMouse(form->Canvas(), QPoint((plot.left + plot.right) / 2, plot.top));
    EXPECT_TRUE(form->windowTitle().endsWith(
        QStringLiteral(" Y: ") + QString::number(static_cast<double>(view.y.max), 'g', 5)))
        << form->windowTitle().toStdString();
}

TEST_F(PlotFormView, ANarrowRectangleIsWidenedToATwentiethOfTheFullRange) {
    FillLines(graph, 1);
    TPlotForm* form = Open();
    ASSERT_NE(form, nullptr);
    const TPixelRect plot = form->Layout().plot[0];

    struct Case {
        const char* name;
        QPoint from, to;  // pixels relative to the plot's top left corner
        // Expected: the rectangle's own centre ± half a twentieth (0.25 in x, 2.5 in y), moved
        // into the full range.
        bool x_at_left_edge, y_at_top_edge;
    };
    const int w = plot.Width();
    const int h = plot.Height();
    const Case cases[] = {
        {"narrow in both, mid-plot", {w / 2, h / 2}, {w / 2 + 3, h / 2 + 3}, false, false},
        {"narrow at the left and top edges", {0, 0}, {2, 2}, true, true},
        {"dragged beyond the plot's corner", {2, 2}, {-50, -50}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint from(plot.left + c.from.x(), plot.top + c.from.y());
        const QPoint to(plot.left + c.to.x(), plot.top + c.to.y());
        // The rectangle as limited to the plot, in values.
        const long double x1 = ValueX(form, std::clamp(from.x(), plot.left, plot.right));
        const long double x2 = ValueX(form, std::clamp(to.x(), plot.left, plot.right));
        const long double y1 = ValueY(form, std::clamp(from.y(), plot.top, plot.bottom));
        const long double y2 = ValueY(form, std::clamp(to.y(), plot.top, plot.bottom));
        LeftDrag(form->Canvas(), from, to);
        const TViewRange& view = form->Views().panel[0];
        EXPECT_NEAR(static_cast<double>(view.x.Width()), 0.5, 1E-9);
        EXPECT_NEAR(static_cast<double>(view.y.Width()), 5, 1E-9);
        if (c.x_at_left_edge) {
            EXPECT_NEAR(static_cast<double>(view.x.min), 0, 1E-9);
        } else {
            EXPECT_NEAR(static_cast<double>(view.x.min + view.x.max) / 2,
                        static_cast<double>(x1 + x2) / 2, 1E-9);
        }
        if (c.y_at_top_edge) {
            EXPECT_NEAR(static_cast<double>(view.y.min), 0, 1E-9);
        } else {
            EXPECT_NEAR(static_cast<double>(view.y.min + view.y.max) / 2,
                        static_cast<double>(y1 + y2) / 2, 1E-9);
        }
        // Back to the full range for the next case.
        for (int i = 0; i < 6; ++i) {
            RightClick(form->Canvas(),
                       QPoint((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2));
        }
        ASSERT_EQ(form->Views().panel[0], form->FullViews().panel[0]);
    }
}

TEST_F(PlotFormView, RectanglesWithoutWidthOrHeightAndDragsOutsideThePlotChangeNothing) {
    FillLines(graph, 1);
    TPlotForm* form = Open();
    ASSERT_NE(form, nullptr);
    const TViewRange full = form->FullViews().panel[0];
    const QPoint centre = PixelOf(form, 5, 50);
    const TPixelRect plot = form->Layout().plot[0];
    const struct {
        const char* name;
        QPoint from, to;
    } cases[] = {
        {"a click", centre, centre},
        {"zero width", centre, centre + QPoint(0, 80)},
        {"zero height", centre, centre + QPoint(80, 0)},
        {"started left of the plot", QPoint(plot.left - 10, centre.y()), centre + QPoint(50, 50)},
        {"collapsed onto the plot's edge", QPoint(plot.right - 1, centre.y()),
         QPoint(plot.right + 40, centre.y() + 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeftDrag(form->Canvas(), c.from, c.to);
        if (std::string_view(c.name) == "collapsed onto the plot's edge") {
            // One pixel wide once limited to the plot: widened, not ignored.
            EXPECT_NEAR(static_cast<double>(form->Views().panel[0].x.Width()), 0.5, 1E-9);
            for (int i = 0; i < 6; ++i) {
                RightClick(form->Canvas(), centre);
            }
        }
        EXPECT_EQ(form->Views().panel[0], full);
    }

    // Three panels side by side cannot be zoomed.
    TGraphPlot three;
    three.SetShowThree(true);
    for (TCurveList list : {TCurveList::Panel1, TCurveList::Panel2, TCurveList::Panel3}) {
        three.SetCurveCount(list, 1);
        three.Curve(0, list).Points = {{0, 0}, {4, 50}};
    }
    TPlotForm* panels = windows.Open(three);
    ASSERT_NE(panels, nullptr);
    const TPanelViews before = panels->Views();
    LeftDrag(panels->Canvas(), PixelOf(panels, 1, 10), PixelOf(panels, 3, 30));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(panels->Views().panel[k], before.panel[k]) << k;
    }
}

TEST_F(PlotFormView, ARightClickZoomsOutAroundThePointWithinTheFullRange) {
    FillLines(graph, 1);
    TPlotForm* form = Open();
    ASSERT_NE(form, nullptr);
    LeftDrag(form->Canvas(), PixelOf(form, 4, 40), PixelOf(form, 6, 60));
    const TViewRange zoomed = form->Views().panel[0];
    ASSERT_NEAR(static_cast<double>(zoomed.x.Width()), 2, 0.05);

    // Around the clicked point by the view's own width: 2 wide becomes 4 wide.
    QPoint click = PixelOf(form, 5.5L, 45);
    long double cx = ValueX(form, click.x());
    long double cy = ValueY(form, click.y());
    RightClick(form->Canvas(), click);
    TViewRange view = form->Views().panel[0];
    EXPECT_NEAR(static_cast<double>(view.x.min), static_cast<double>(cx - zoomed.x.Width()), 1E-9);
    EXPECT_NEAR(static_cast<double>(view.x.max), static_cast<double>(cx + zoomed.x.Width()), 1E-9);
    EXPECT_NEAR(static_cast<double>(view.y.min), static_cast<double>(cy - zoomed.y.Width()), 1E-9);
    EXPECT_NEAR(static_cast<double>(view.y.max), static_cast<double>(cy + zoomed.y.Width()), 1E-9);

    // Near the edge the view is moved to stay inside the full range; at most half the range
    // either side of the point.
    const TViewRange before = view;
    click = PixelOf(form, before.x.min + 0.1L, before.y.max - 1);
    RightClick(form->Canvas(), click);
    view = form->Views().panel[0];
    const long double half_x = std::min(before.x.Width(), 5.0L);
    const long double half_y = std::min(before.y.Width(), 50.0L);
    EXPECT_NEAR(static_cast<double>(view.x.Width()), static_cast<double>(2 * half_x), 1E-9);
    EXPECT_NEAR(static_cast<double>(view.y.Width()), static_cast<double>(2 * half_y), 1E-9);
    EXPECT_GE(view.x.min, 0);
    EXPECT_LE(view.y.max, 100);
    for (int i = 0; i < 3; ++i) {
        RightClick(form->Canvas(), PixelOf(form, 1, 99));
    }
    EXPECT_EQ(form->Views().panel[0], form->FullViews().panel[0]);

    // Outside the plot a right click does nothing.
    LeftDrag(form->Canvas(), PixelOf(form, 4, 40), PixelOf(form, 6, 60));
    const TViewRange again = form->Views().panel[0];
    RightClick(form->Canvas(), QPoint(2, 2));
    EXPECT_EQ(form->Views().panel[0], again);
}

TEST_F(PlotFormView, TheTitleReadsOutTheValuesUnderTheMouse) {
    FillLines(graph, 1);
    graph.SetCaption(QStringLiteral("Moment Depth"));
    TPlotForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("PlotForm"));
    // Outside the plot the title stays.
    MoveMouse(form->Canvas(), QPoint(3, 3));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("PlotForm"));

    const QRegularExpression readout(QStringLiteral("^Moment Depth X: (\\S+) Y: (\\S+)$"));
    const QPoint at = PixelOf(form, 3.7L, 62);
    MoveMouse(form->Canvas(), at);
    const QRegularExpressionMatch match = readout.match(form->windowTitle());
    ASSERT_TRUE(match.hasMatch()) << form->windowTitle().toStdString();
    const double x = static_cast<double>(ValueX(form, at.x()));
    const double y = static_cast<double>(ValueY(form, at.y()));
    // Five significant digits of the values of that pixel.
    EXPECT_EQ(match.captured(1), QString::number(x, 'g', 5));
    EXPECT_EQ(match.captured(2), QString::number(y, 'g', 5));
    EXPECT_NEAR(match.captured(1).toDouble(), 3.7, 10.0 / form->Layout().plot[0].Width());

    // On the top edge the depth is the top of the view.
    MoveMouse(form->Canvas(), QPoint(at.x(), form->Layout().plot[0].top));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" Y: 0")));

    // Three panels: the values of the panel under the mouse.
    TGraphPlot three;
    three.SetCaption(QStringLiteral("Deflection, Moment, Shear vs Depth"));
    three.SetShowThree(true);
    const long double spans[3] = {1, 400, 30};
    const TCurveList lists[3] = {TCurveList::Panel1, TCurveList::Panel2, TCurveList::Panel3};
    for (int k = 0; k < 3; ++k) {
        three.SetCurveCount(lists[k], 1);
        three.Curve(0, lists[k]).Points = {{0, 0}, {spans[k], 20}};
    }
    TPlotForm* panels = windows.Open(three);
    ASSERT_NE(panels, nullptr);
    MoveMouse(panels->Canvas(), PixelOf(panels, 200, 10, 1));
    const QRegularExpressionMatch second =
        QRegularExpression(
            QStringLiteral("^Deflection, Moment, Shear vs Depth X: (\\S+) Y: (\\S+)$"))
            .match(panels->windowTitle());
    ASSERT_TRUE(second.hasMatch());
    EXPECT_NEAR(second.captured(1).toDouble(), 200, 400.0 / panels->Layout().plot[1].Width());
    EXPECT_NEAR(second.captured(2).toDouble(), 10, 20.0 / panels->Layout().plot[1].Height());
}

TEST_F(PlotFormView, TheLegendBoxListsTheCurvesInTheirColoursMarkingTheDrawnOnes) {
    FillLines(graph, 3);
    graph.Curve(1).Drawn = false;
    graph.onGetCaption = [](TGraphPlot&, int index, QString& text) {
        if (index == 2) {
            text = QStringLiteral("Long-Term");
        }
    };
    TPlotForm* form = Open();
    ASSERT_NE(form, nullptr);
    QListWidget* legend = form->LegendBox();
    ASSERT_EQ(legend->count(), 3);
    EXPECT_EQ(legend->item(0)->text(), QStringLiteral("Curve #1 *"));
    EXPECT_EQ(legend->item(1)->text(), QStringLiteral("Curve #2"));
    EXPECT_EQ(legend->item(2)->text(), QStringLiteral("Long-Term *"));
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(legend->item(r)->foreground().color(), TGraphPlot::PaletteColor(r));
    }
    // Rows one and a half times the font's size; the box fits them all and is the widest text
    // and a quarter inch wide.
    const QFontInfo font(legend->font());
    const int row = legend->visualItemRect(legend->item(1)).height();
    EXPECT_GE(row, static_cast<int>(1.5 * font.pixelSize()));
    EXPECT_LE(row,
              static_cast<int>(1.5 * font.pixelSize()) + QFontMetrics(legend->font()).height());
    EXPECT_EQ(legend->height(), 3 * row + 2 * legend->frameWidth());
    const int widest =
        QFontMetrics(legend->font()).horizontalAdvance(QStringLiteral("Long-Term *"));
    EXPECT_EQ(legend->width(),
              widest + static_cast<int>(std::lround(form->Canvas()->logicalDpiX() / 4.0)) +
                  2 * legend->frameWidth());

    // First placed inside the plot at a corner the curves do not cross: the curves rise from
    // the top left to the bottom right, so the bottom left corner.
    const TPixelRect plot = form->Layout().plot[0];
    const QRect box = legend->geometry();
    EXPECT_GE(box.left(), plot.left);
    EXPECT_LE(box.right(), plot.right);
    EXPECT_LE(box.bottom(), plot.bottom);
    EXPECT_LT(box.left(), (plot.left + plot.right) / 2);
    EXPECT_GT(box.top(), (plot.top + plot.bottom) / 2);
}

TEST_F(PlotFormView, DoubleClickingARowHidesOrShowsItsCurve) {
    graph.SetMarkers(0);
    graph.SetCurveCount(TCurveList::Panel1, 2);
    graph.Curve(0).Points = {{0, 0}, {10, 100}};
    graph.Curve(1).Points = {{2, 0}, {2, 100}};
    TPlotForm* form = Open();
    ASSERT_NE(form, nullptr);
    QListWidget* legend = form->LegendBox();
    const QPoint row2 = legend->visualItemRect(legend->item(1)).center();
    const QPoint on_curve = PixelOf(form, 2, 37);
    ASSERT_EQ(At(Grab(form), on_curve), QColor(0, 0, 255));

    SendMouse(legend->viewport(), QEvent::MouseButtonDblClick, row2, Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_FALSE(graph.Curve(1).Drawn);
    EXPECT_EQ(legend->item(1)->text(), QStringLiteral("Curve #2"));
    EXPECT_NE(At(Grab(form), on_curve), QColor(0, 0, 255));
    EXPECT_TRUE(legend->selectedItems().isEmpty());

    SendMouse(legend->viewport(), QEvent::MouseButtonDblClick, row2, Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_TRUE(graph.Curve(1).Drawn);
    EXPECT_EQ(legend->item(1)->text(), QStringLiteral("Curve #2 *"));
    EXPECT_EQ(At(Grab(form), on_curve), QColor(0, 0, 255));
}

TEST_F(PlotFormView, TheLegendBoxIsDraggedAnywhereInsideTheClientArea) {
    FillLines(graph, 2);
    TPlotForm* form = Open();
    ASSERT_NE(form, nullptr);
    QListWidget* legend = form->LegendBox();
    QWidget* viewport = legend->viewport();
    // The mouse moves on the screen; the box follows it.
    auto drag_by = [&](QPoint delta) {
        const QPoint grip(5, 5);
        const QPointF screen = viewport->mapToGlobal(QPointF(grip));
        auto send = [&](QEvent::Type type, QPoint moved, Qt::MouseButton button,
                        Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(grip + moved), screen + QPointF(moved), button, buttons,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, {}, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, delta / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, delta, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, delta, Qt::LeftButton, Qt::NoButton);
    };
    const QPoint start = legend->pos();
    const QPoint delta(start.x() > 200 ? -120 : 120, start.y() > 200 ? -90 : 90);
    drag_by(delta);
    EXPECT_EQ(legend->pos(), start + delta);
    EXPECT_NEAR(form->LegendFraction().x(), legend->x() / 800.0, 1E-12);
    EXPECT_NEAR(form->LegendFraction().y(), legend->y() / 560.0, 1E-12);

    // Kept inside: beyond the top left corner, and beyond the bottom right one.
    drag_by(QPoint(-5000, -5000));
    EXPECT_EQ(legend->pos(), QPoint(0, 0));
    drag_by(QPoint(5000, 5000));
    EXPECT_EQ(legend->geometry().bottomRight(), QPoint(799, 559));

    // A smaller window keeps the moved box inside it.
    form->resize(form->width() - 200, form->height() - 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(legend->geometry().bottomRight(),
              QPoint(form->Canvas()->width() - 1, form->Canvas()->height() - 1));
}

}  // namespace

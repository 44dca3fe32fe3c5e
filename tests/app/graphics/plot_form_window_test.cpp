// The graph window's life and menu: one window per graph opened by Show and brought forward by
// later calls, a fresh one after closing, none for a graph that cannot be scaled, new data shown
// when the graph changes, and the "&Plot" menu's items and the rules that show, enable and check
// them each time it opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFontInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <limits>
#include <string_view>

#include "TGraphPainter.h"
#include "plot_form_test_support.h"

using namespace plot_form_test;

namespace {

// Finds a menu action by its object name anywhere under the window. A missing name fails the test
// and shows that name, but the function still returns null to the caller.
QAction* Item(TPlotForm* form, const char* name) {
    QAction* action = form->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// Emitting aboutToShow runs whatever the window has connected to the menu's opening, without
// popping the menu up. Tests can then read the checks, visibility and enabling as they would be at
// that moment.
void OpenMenu(TPlotForm* form) {
    emit form->PlotMenu()->aboutToShow();
}

// Counts the TPlotForm widgets the application still holds, through qobject_cast over allWidgets.
// After FreeClosedWindows it shows whether closed windows were really deleted, e.g. 0 once every
// window is closed.
int PlotFormsAlive() {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        count += qobject_cast<TPlotForm*>(widget) != nullptr ? 1 : 0;
    }
    return count;
}

// Texts of the per-curve menu actions, in the order CurveActions gives them.
QStringList CurveItemTexts(const TPlotForm* form) {
    QStringList texts;
    for (QAction* action : form->CurveActions()) {
        texts << action->text();
    }
    return texts;
}

// The graph is declared after windows, so it is destroyed first. PlotWindows' destructor then
// closes whatever windows remain and clears the window factory.
class PlotFormWindow : public ::testing::Test {
  protected:
    PlotWindows windows;
    TGraphPlot graph;
};

TEST_F(PlotFormWindow, ShowOpensOneWindowAndBringsItForwardAndACloseLetsTheNextShowStartAfresh) {
    FillLines(graph, 2);
    graph.SetCaption(QStringLiteral("Deflection vs Depth"));
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    // From here Show places windows as subwindows of this area. The PlotWindows constructor
    // installed null, which makes them stand alone otherwise.
    TPlotForm::Install(&area);

    graph.Show();
    QPointer<TPlotForm> first = TPlotForm::WindowOf(graph);
    ASSERT_TRUE(first);
    // The title stays the plain form name until the mouse moves over the plot.
    EXPECT_EQ(first->windowTitle(), QStringLiteral("PlotForm"));
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow* frame = area.subWindowList().front();
    EXPECT_EQ(frame->widget(), first.data());
    // Because the frame deletes itself on close, the QPointer first becomes null once the deferred
    // delete runs.
    EXPECT_TRUE(frame->testAttribute(Qt::WA_DeleteOnClose));

    // A later Show restores the minimised window instead of opening another.
    frame->showMinimized();
    graph.Show();
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(area.activeSubWindow(), frame);
    EXPECT_EQ(TPlotForm::WindowOf(graph), first.data());

    // The view the engineer zoomed to goes with the window.
    QCoreApplication::processEvents();
    LeftDrag(first->Canvas(), PixelOf(first, 2, 20), PixelOf(first, 4, 40));
    ASSERT_NE(first->Views().panel[0], first->FullViews().panel[0]);
    frame->close();
    // The graph forgets its window at once on close. The form object itself only goes when
    // deferred deletions are delivered, hence FreeClosedWindows before checking first.
    EXPECT_EQ(graph.Window(), nullptr);
    FreeClosedWindows();
    EXPECT_FALSE(first);
    EXPECT_TRUE(area.subWindowList().isEmpty());

    graph.Show();
    TPlotForm* second = TPlotForm::WindowOf(graph);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(area.subWindowList().size(), 1);
    // The new window starts at the full view: the zoom of the first window did not carry over.
    EXPECT_EQ(second->Views().panel[0], second->FullViews().panel[0]);
    area.closeAllSubWindows();
    FreeClosedWindows();
    EXPECT_EQ(graph.Window(), nullptr);
    EXPECT_EQ(PlotFormsAlive(), 0);
}

// No area is installed, so the window is top-level. A second Show keeps the count of live forms at
// 1.
TEST_F(PlotFormWindow, WithoutAFrameTheWindowStandsAloneAndIsFreedWhenClosed) {
    FillLines(graph, 1);
    QPointer<TPlotForm> form = windows.Open(graph);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isWindow());
    EXPECT_TRUE(form->isVisible());
    graph.Show();
    EXPECT_EQ(PlotFormsAlive(), 1);
    form->close();
    FreeClosedWindows();
    EXPECT_FALSE(form);
    EXPECT_EQ(graph.Window(), nullptr);
}

TEST_F(PlotFormWindow, AGraphWhoseRangeCannotBeScaledClosesItsWindow) {
    // An infinite value leaves no decade step to round the range to.
    FillLines(graph, 1);
    // The middle point's X becomes infinite, so the x range has no finite bounds.
    graph.Curve(0).Points[1].X = std::numeric_limits<long double>::infinity();
    graph.Show();
    EXPECT_EQ(TPlotForm::WindowOf(graph), nullptr);
    // Any window that was built and closed must be gone once deferred deletions run.
    FreeClosedWindows();
    EXPECT_EQ(PlotFormsAlive(), 0);

    // Data read while the window is open that cannot be scaled closes it.
    FillLines(graph, 1);
    QPointer<TPlotForm> form = windows.Open(graph);
    ASSERT_TRUE(form);
    // Here the bad value arrives through NotifyChanged while the window is open, rather than at
    // Show.
    graph.Curve(0).Points[2].Y = -std::numeric_limits<long double>::infinity();
    graph.NotifyChanged();
    FreeClosedWindows();
    EXPECT_FALSE(form);
    EXPECT_EQ(graph.Window(), nullptr);
}

TEST_F(PlotFormWindow, NewDataReplacesTheViewTheLegendAndTheCurveItems) {
    FillLines(graph, 1);
    TPlotForm* form = windows.Open(graph);
    ASSERT_NE(form, nullptr);
    LeftDrag(form->Canvas(), PixelOf(form, 2, 20), PixelOf(form, 4, 40));
    ASSERT_NE(form->Views().panel[0], form->FullViews().panel[0]);

    // A second run with three stages and a deeper wall.
    graph.SetCurveCount(TCurveList::Panel1, 3);
    for (int i = 0; i < 3; ++i) {
        // Across the three curves x runs from -3 up to 1 (0.5·2) and y from 0 to 300. That gives
        // the full view expected below.
        graph.Curve(i).Points = {{0, 0}, {-3, 150}, {0.5L * i, 300}};
        graph.Curve(i).ExplicitName = QStringLiteral("Stage: %1").arg(i + 1);
    }
    graph.NotifyChanged();
    const TViewRange full{{-3, 1}, {0, 300}};
    EXPECT_EQ(form->FullViews().panel[0], full);
    // New data also throws away the zoom: the current view becomes the full view.
    EXPECT_EQ(form->Views().panel[0], full);
    ASSERT_EQ(form->LegendBox()->count(), 3);
    // The legend row carries the explicit name plus " *" for a drawn curve, while the menu items
    // below carry the bare name.
    EXPECT_EQ(form->LegendBox()->item(2)->text(), QStringLiteral("Stage: 3 *"));
    EXPECT_EQ(CurveItemTexts(form),
              (QStringList{QStringLiteral("Stage: 1"), QStringLiteral("Stage: 2"),
                           QStringLiteral("Stage: 3")}));
}

TEST_F(PlotFormWindow, TheWindowGoesWhenItsGraphIsFreed) {
    auto owned = std::make_unique<TGraphPlot>();
    FillLines(*owned, 2);
    QPointer<TPlotForm> form = windows.Open(*owned);
    ASSERT_TRUE(form);
    // The graph is freed while its window is open. The window must close on its own, and form
    // turns null after the deferred delete.
    owned.reset();
    // Painting and the menu no longer reach the graph while the window closes.
    form->Canvas()->repaint();
    FreeClosedWindows();
    EXPECT_FALSE(form);
}

TEST_F(PlotFormWindow, ThePlotMenuHoldsEveryItemInOrderThenOneItemPerListedCurve) {
    FillLines(graph, 2);
    // LineNames supply the texts of the per-curve items at the end of the menu.
    graph.LineNames = {QStringLiteral("Short-Term"), QStringLiteral("Load & Surcharge")};
    TPlotForm* form = windows.Open(graph);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->MenuBar()->actions().size(), 1);
    EXPECT_EQ(form->MenuBar()->actions().front()->text(), QStringLiteral("&Plot"));

    QStringList items;
    // Separators have empty texts and are skipped, so expected lists only real items.
    for (QAction* action : form->PlotMenu()->actions()) {
        if (!action->isSeparator()) {
            items << action->text();
        }
    }
    const QStringList expected = {
        QStringLiteral("Show &Legend"), QStringLiteral("Show &Soil Layer"),
        QStringLiteral("Show &Wall Geometry"), QStringLiteral("Show &Markers"),
        QStringLiteral("&Font Size"), QStringLiteral("&Line Width"), QStringLiteral("&Graph Title"),
        QStringLiteral("&Edit Legend"), QStringLiteral("&Active Curves"),
        QStringLiteral("&Print..."), QStringLiteral("P&age Setup"),
        QStringLiteral("&Save To Disk..."),
        // An ampersand in a curve's name is shown, not taken as a mnemonic.
        QStringLiteral("Short-Term"), QStringLiteral("Load && Surcharge")};
    EXPECT_EQ(items, expected);

    // Object name of a submenu's parent action, its choices' texts in order, and the value each
    // choice sets.
    struct Submenu {
        const char* name;
        QStringList texts;
        std::vector<int> values;
    };
    const Submenu submenus[] = {
        {"ShowMarkers",
         {QStringLiteral("&Never"), QStringLiteral("Every &Increment"),
          QStringLiteral("Every &2 Increments"), QStringLiteral("Every &3 Incrments"),
          QStringLiteral("Every &5 Increments"), QStringLiteral("Every &10 Incements")},
         {0, 1, 2, 3, 5, 10}},
        {"FontSize",
         {QStringLiteral("&Default"), QStringLiteral("1.5 * Default"),
          QStringLiteral("2 * Default"), QStringLiteral("2.5 * Default"),
          QStringLiteral("3 * Default"), QStringLiteral("4 * Default")},
         {10, 15, 20, 25, 30, 40}},
        {"LineWidth",
         {QStringLiteral("&Default"), QStringLiteral("2 * Default"), QStringLiteral("4 * Default"),
          QStringLiteral("6 * Default"), QStringLiteral("10 * Default")},
         {1, 2, 4, 6, 10}},
    };
    for (const Submenu& submenu : submenus) {
        SCOPED_TRACE(submenu.name);
        QMenu* menu = Item(form, submenu.name)->menu();
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> choices = menu->actions();
        // Texts and values are paired by index, so the counts must agree.
        ASSERT_EQ(choices.size(), static_cast<qsizetype>(submenu.values.size()));
        for (qsizetype i = 0; i < choices.size(); ++i) {
            EXPECT_EQ(choices[i]->text(), submenu.texts[i]);
            EXPECT_TRUE(choices[i]->isCheckable());
            ASSERT_NE(choices[i]->actionGroup(), nullptr);
            // All choices share one action group, so checking one unchecks the rest.
            EXPECT_EQ(choices[i]->actionGroup(), choices[0]->actionGroup());
        }
        // Each choice sets its value, and the menu marks the value in force when it opens.
        for (qsizetype i = 0; i < choices.size(); ++i) {
            choices[i]->trigger();
            const int value = submenu.values[static_cast<std::size_t>(i)];
            // The getter compared depends on the submenu: Markers, SizeFont or WidthLine.
            const int set = submenu.name == std::string_view("ShowMarkers") ? graph.Markers()
                            : submenu.name == std::string_view("FontSize")  ? graph.SizeFont()
                                                                            : graph.WidthLine();
            EXPECT_EQ(set, value);
            OpenMenu(form);
            for (qsizetype j = 0; j < choices.size(); ++j) {
                // After reopening, only the choice just triggered is checked. For example, with i
                // = 3 in ShowMarkers the value is 3 and only j = 3 is checked.
                EXPECT_EQ(choices[j]->isChecked(), i == j) << i << ' ' << j;
            }
        }
    }
}

TEST_F(PlotFormWindow, MenuStateRulesFollowTheGraphsSettingsWhenTheMenuOpens) {
    struct Case {
        const char* name;
        int layer_entries;
        int wall_line_count;
        bool show_layers, show_wall, show_legend, show_font_width;
        // expected
        bool layers_visible, wall_visible, wall_enabled;
    };
    // The expected flags follow from the inputs. The layer item is visible only with layer
    // entries, the wall item only with wall lines, and the wall item is enabled just when the
    // layer column is shown. For example, "layers and wall, column hidden" has both items visible
    // and the wall item disabled.
    const Case cases[] = {
        {"a single graph without layers", 0, 0, false, false, true, true, false, false, false},
        {"layers without wall entries", 3, 0, true, false, false, true, true, false, true},
        {"layers and wall, column hidden", 5, 3, false, true, true, false, true, true, false},
        {"layers and wall, column shown", 5, 3, true, false, true, true, true, true, true},
        {"wall entries alone", 0, 2, true, true, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGraphPlot plot;
        FillLines(plot, 2);
        plot.SetCurveCount(TCurveList::Layers, c.layer_entries);
        for (int i = 0; i < c.layer_entries; ++i) {
            // Each layer entry is one point, at depth 10, 20, 30 and so on.
            plot.Curve(i, TCurveList::Layers).Points = {{1, 10.0L * (i + 1)}};
        }
        plot.SetWallLineCount(c.wall_line_count);
        plot.SetShowLayers(c.show_layers);
        plot.SetShowWall(c.show_wall);
        plot.SetShowLegend(c.show_legend);
        plot.SetShowFontWidth(c.show_font_width);
        TPlotForm* form = windows.Open(plot);
        ASSERT_NE(form, nullptr);
        // The menu shows the settings as they are when it opens, not when the window opened.
        OpenMenu(form);
        EXPECT_EQ(Item(form, "ShowLegend")->isChecked(), c.show_legend);
        EXPECT_EQ(Item(form, "ShowSoilLayer")->isVisible(), c.layers_visible);
        EXPECT_EQ(Item(form, "ShowSoilLayer")->isChecked(), c.show_layers);
        EXPECT_EQ(Item(form, "ShowWallGeometry")->isVisible(), c.wall_visible);
        // Qt reports a hidden item as disabled: the rule is seen on a visible item only.
        if (c.wall_visible) {
            EXPECT_EQ(Item(form, "ShowWallGeometry")->isEnabled(), c.wall_enabled);
        }
        EXPECT_EQ(Item(form, "ShowWallGeometry")->isChecked(), c.show_wall);
        EXPECT_EQ(Item(form, "FontSize")->isVisible(), c.show_font_width);
        EXPECT_EQ(Item(form, "LineWidth")->isVisible(), c.show_font_width);

        // Settings are changed on the graph directly, not through the menu. The next OpenMenu must
        // still pick them up; the wall flag is left as it was.
        plot.SetShowLegend(!c.show_legend);
        plot.SetShowLayers(!c.show_layers);
        plot.SetShowFontWidth(!c.show_font_width);
        OpenMenu(form);
        EXPECT_EQ(Item(form, "ShowLegend")->isChecked(), !c.show_legend);
        EXPECT_EQ(Item(form, "ShowSoilLayer")->isChecked(), !c.show_layers);
        if (c.wall_visible) {
            EXPECT_EQ(Item(form, "ShowWallGeometry")->isEnabled(), !c.show_layers);
        }
        EXPECT_EQ(Item(form, "FontSize")->isVisible(), !c.show_font_width);
        // The window is closed and freed before plot, local to this iteration, is destroyed.
        form->close();
        FreeClosedWindows();
    }
}

TEST_F(PlotFormWindow, OptionItemsSwitchTheLegendTheLayerColumnAndTheWall) {
    FillLines(graph, 2);
    // Three layer entries and one wall line make both the layer and wall items apply to this
    // graph.
    graph.SetCurveCount(TCurveList::Layers, 3);
    graph.Curve(0, TCurveList::Layers).Points = {{1, 40}};
    graph.Curve(1, TCurveList::Layers).Points = {{0, 90}};
    graph.Curve(2, TCurveList::Layers).Points = {{0, 30}};
    graph.SetWallLineCount(1);
    TPlotForm* form = windows.Open(graph);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->LegendBox()->isHidden());
    EXPECT_FALSE(form->Layout().has_layers);

    Item(form, "ShowLegend")->trigger();
    EXPECT_FALSE(graph.ShowLegend());
    EXPECT_TRUE(form->LegendBox()->isHidden());
    Item(form, "ShowLegend")->trigger();
    EXPECT_TRUE(graph.ShowLegend());
    EXPECT_FALSE(form->LegendBox()->isHidden());

    // The plot's right edge without the layer column is kept for comparison.
    const int plot_right = form->Layout().plot[0].right;
    Item(form, "ShowSoilLayer")->trigger();
    EXPECT_TRUE(graph.ShowLayers());
    const TGraphLayout with_layers = form->Layout();
    EXPECT_TRUE(with_layers.has_layers);
    // The column takes an inch of the plot's width.
    EXPECT_EQ(plot_right - with_layers.plot[0].right,
              static_cast<int>(form->Canvas()->logicalDpiX()));
    // The legend box makes way for the column.
    EXPECT_LE(form->LegendBox()->geometry().right(), with_layers.plot[0].right);

    Item(form, "ShowWallGeometry")->trigger();
    EXPECT_TRUE(graph.ShowWall());
    // Each trigger flips the graph's wall flag.
    Item(form, "ShowWallGeometry")->trigger();
    EXPECT_FALSE(graph.ShowWall());
}

TEST_F(PlotFormWindow, ALargerFontWidensTheMarginsAndScalesTheLegendFont) {
    FillLines(graph, 2);
    TPlotForm* form = windows.Open(graph);
    ASSERT_NE(form, nullptr);
    // The legend box's own font size is the base the graph keeps.
    const double base = QFontInfo(form->LegendBox()->font()).pointSizeF();
    EXPECT_EQ(graph.LegendFont(), static_cast<int>(std::lround(base)));
    const TGraphLayout before = form->Layout();
    const int legend_width = form->LegendBox()->width();
    // Text height at the default font size, from the painter at the canvas's vertical DPI.
    const double f_default = TGraphPainter(graph).TextHeight(form->Canvas()->logicalDpiY());

    // SizeFont20 is the "2 * Default" choice, value 20.
    Item(form, "SizeFont20")->trigger();
    EXPECT_EQ(graph.SizeFont(), 20);
    // A font size of 20 against the default 10 doubles the legend font relative to the base the
    // graph keeps.
    EXPECT_DOUBLE_EQ(form->LegendBox()->font().pointSizeF(), 2.0 * graph.LegendFont());
    const TGraphLayout after = form->Layout();
    // Left margin 2f + Dx/8 + f/8, with f the text height at the graph's font size.
    const double f_double = TGraphPainter(graph).TextHeight(form->Canvas()->logicalDpiY());
    EXPECT_GT(f_double, 1.5 * f_default);
    // Only f changes, so the left edge moves by 2 + 1/8 = 2.125 times the growth in f, within a
    // pixel for rounding. For example, f going from 16 to 32 pixels moves it about 34.
    EXPECT_NEAR(after.plot[0].left - before.plot[0].left, 2.125 * (f_double - f_default), 1.0);
    EXPECT_GT(form->LegendBox()->width(), legend_width);
}

TEST_F(PlotFormWindow, CurveItemsAreCheckedByTheDrawnFlagsAndToggleThem) {
    FillLines(graph, 3);
    TPlotForm* form = windows.Open(graph);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->CurveActions().size(), 3u);
    // The flag is changed behind the menu's back. Opening the menu must still show it.
    graph.Curve(1).Drawn = false;
    OpenMenu(form);
    EXPECT_TRUE(form->CurveActions()[0]->isChecked());
    EXPECT_FALSE(form->CurveActions()[1]->isChecked());
    EXPECT_TRUE(form->CurveActions()[2]->isChecked());

    // Triggering a curve item flips that curve's Drawn flag and drops or adds the " *" on its
    // legend row.
    form->CurveActions()[2]->trigger();
    EXPECT_FALSE(graph.Curve(2).Drawn);
    EXPECT_EQ(form->LegendBox()->item(2)->text(), QStringLiteral("Curve #3"));
    form->CurveActions()[1]->trigger();
    EXPECT_TRUE(graph.Curve(1).Drawn);
    EXPECT_EQ(form->LegendBox()->item(1)->text(), QStringLiteral("Curve #2 *"));
    OpenMenu(form);
    EXPECT_TRUE(form->CurveActions()[1]->isChecked());
    EXPECT_FALSE(form->CurveActions()[2]->isChecked());
}

TEST_F(PlotFormWindow, MissingPrintersDisablePrintAndPageSetup) {
    FillLines(graph, 1);
    TPlotForm* form = windows.Open(graph);
    ASSERT_NE(form, nullptr);
    bool available = false;
    int asked = 0;
    // The printer queries are replaced by lambdas. asked counts calls to either dialog, and each
    // call reports success.
    TPlotForm::TPrinting printing;
    printing.printers_available = [&available] { return available; };
    printing.choose_printer = [&asked](QPrinter&, QWidget*) { return ++asked > 0; };
    printing.setup_page = [&asked](QPrinter&, QWidget*) { return ++asked > 0; };
    form->SetPrinting(printing);
    // Right after SetPrinting, with no printers, both items are disabled. Print and PageSetup
    // return false without reaching either dialog, so asked stays 0.
    EXPECT_FALSE(Item(form, "Print")->isEnabled());
    EXPECT_FALSE(Item(form, "PageSetup")->isEnabled());
    EXPECT_FALSE(form->Print());
    EXPECT_FALSE(form->PageSetup());
    EXPECT_EQ(asked, 0);

    // A printer installed while the window is open is found when the window is activated.
    available = true;
    // Activation queries printers_available again. PageSetup now reaches setup_page exactly once.
    form->FormActivate();
    EXPECT_TRUE(Item(form, "Print")->isEnabled());
    EXPECT_TRUE(Item(form, "PageSetup")->isEnabled());
    EXPECT_TRUE(form->PageSetup());
    EXPECT_EQ(asked, 1);
}

}  // namespace

// The graph window's three dialogs on their own and through the window: "Graph Caption" (the title
// and its place change the layout), "Legend" (renaming curves, refusing an empty name) and
// "Active Curves" (the rows, their toggles, and the 21st curve listed only once activated).
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "TGraphPainter.h"
#include "TfrmActiveLines.h"
#include "TfrmGraphCaption.h"
#include "TfrmLineNames.h"
#include "plot_form_test_support.h"

using namespace plot_form_test;

namespace {

// The match is exact, so a label with trailing punctuation or extra blanks does not count.
bool HasLabel(const QWidget& dialog, const QString& text) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text) {
            return true;
        }
    }
    return false;
}

QStringList LegendRows(const TPlotForm* form) {
    QStringList rows;
    for (int r = 0; r < form->LegendBox()->count(); ++r) {
        rows << form->LegendBox()->item(r)->text();
    }
    return rows;
}

QStringList CurveItems(const TPlotForm* form) {
    QStringList items;
    for (const QAction* action : form->CurveActions()) {
        items << action->text();
    }
    return items;
}

// Each test gets a fresh set of windows, a fresh graph and a fresh record of prompts.
// `prompts.shown` collects the text of every message the dialogs raise.
class GraphDialogs : public ::testing::Test {
  protected:
    PlotWindows windows;
    Prompts prompts;
    TGraphPlot graph;
};

// ---- Graph Caption

TEST_F(GraphDialogs, GraphCaptionHoldsTheTitleAndItsPlace) {
    TfrmGraphCaption dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Graph Caption"));
    EXPECT_TRUE(HasLabel(dialog, QStringLiteral("Enter Graph Caption")));
    const QGroupBox* location = dialog.findChild<QGroupBox*>();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->title(), QStringLiteral("Caption Location"));
    EXPECT_EQ(dialog.TopButton()->text(), QStringLiteral("Top"));
    EXPECT_EQ(dialog.BottomButton()->text(), QStringLiteral("Bottom"));

    // The second argument false places the caption at the bottom. The Bottom radio button must
    // show as checked.
    dialog.Load(QStringLiteral("Stage 3"), false);
    EXPECT_EQ(dialog.CaptionEdit()->text(), QStringLiteral("Stage 3"));
    EXPECT_TRUE(dialog.BottomButton()->isChecked());
    EXPECT_FALSE(dialog.AtTop());
    // The two location buttons are exclusive. Checking Top unchecks Bottom, and AtTop follows the
    // buttons.
    dialog.TopButton()->setChecked(true);
    EXPECT_TRUE(dialog.AtTop());
    EXPECT_FALSE(dialog.BottomButton()->isChecked());
}

TEST_F(GraphDialogs, AGraphTitleAtTheTopOrBottomMovesThatEdgeOfThePlot) {
    FillLines(graph, 2);
    TPlotForm* form = windows.Open(graph);
    ASSERT_NE(form, nullptr);
    // The expected shifts are multiples of f, the caption's text height in pixels at the canvas's
    // vertical resolution. They are measured against the plot rectangle of the graph before any
    // title was set.
    const double f = TGraphPainter(graph).TextHeight(form->Canvas()->logicalDpiY());
    const TPixelRect untitled = form->Layout().plot[0];

    struct Case {
        const char* name;
        QString title;
        bool at_top;
        bool accept;  // closed with OK, or closed otherwise: the title is taken either way
        double top_shift, bottom_shift;
    };
    // The cases run in order on the same graph, so each starts from the title the previous case
    // left. A bottom title raises the plot's bottom by f. A top title lowers its top by f plus f /
    // 8. An empty title gives back the untitled layout in both edges.
    const Case cases[] = {
        {"at the bottom", QStringLiteral("Excavation to 7 m"), false, true, 0, -f},
        {"at the top, closed without OK", QStringLiteral("Stage 3"), true, false, f / 8 + f, 0},
        {"removed", QString(), true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool shown_current = false;
        const QString previous = graph.GraphTitle;
        form->SetDialogRunner([&](QDialog& dialog) {
            auto* caption = dynamic_cast<TfrmGraphCaption*>(&dialog);
            EXPECT_NE(caption, nullptr);
            // The dialog must open holding the graph's current title. This is checked before the
            // runner changes it.
            shown_current = caption && caption->Title() == previous;
            caption->CaptionEdit()->setText(c.title);
            (c.at_top ? caption->TopButton() : caption->BottomButton())->setChecked(true);
            // The runner closes the dialog itself and returns its result, in place of a modal run.
            // The graph's title and place are expected to change even when the dialog is rejected.
            c.accept ? dialog.accept() : dialog.reject();
            return dialog.result();
        });
        form->findChild<QAction*>(QStringLiteral("GraphTitle"))->trigger();
        EXPECT_TRUE(shown_current);
        EXPECT_EQ(graph.GraphTitle, c.title);
        EXPECT_EQ(graph.TitleAtTop, c.at_top);
        const TPixelRect titled = form->Layout().plot[0];
        // A tolerance of one pixel allows for rounding of the layout to whole pixels.
        EXPECT_NEAR(titled.top - untitled.top, c.top_shift, 1.0);
        EXPECT_NEAR(titled.bottom - untitled.bottom, c.bottom_shift, 1.0);
    }
}

// ---- Legend

TEST_F(GraphDialogs, TheLegendDialogStoresAnEditedNameAndRefusesAnEmptyOne) {
    TfrmLineNames dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Legend"));
    EXPECT_GE(dialog.minimumWidth(), 195);
    EXPECT_GE(dialog.minimumHeight(), 167);
    EXPECT_TRUE(HasLabel(dialog, QStringLiteral("Select line to modify:")));
    EXPECT_TRUE(HasLabel(dialog, QStringLiteral("Type new legend below:")));

    // Loading selects the first row. The edit shows that row's name in the row's colour, which is
    // checked for the blue second row below.
    dialog.Load({QStringLiteral("Stage: 1"), QStringLiteral("Stage: 2")},
                {QColor(0, 0, 0), QColor(0, 0, 255)});
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Stage: 1"));
    dialog.Lines()->setCurrentRow(1);
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Stage: 2"));
    EXPECT_EQ(dialog.NameEdit()->palette().color(QPalette::Text), QColor(0, 0, 255));

    // Enter (or leaving the edit) stores the text into the list.
    dialog.NameEdit()->setText(QStringLiteral("Excavated to 7 m"));
    // Emitting editingFinished stands in for the user pressing Enter or leaving the edit.
    emit dialog.NameEdit()->editingFinished();
    EXPECT_EQ(dialog.Names(),
              (QStringList{QStringLiteral("Stage: 1"), QStringLiteral("Excavated to 7 m")}));

    // A name typed and not yet stored belongs to its own row when another row is selected.
    dialog.NameEdit()->setText(QStringLiteral("Second name"));
    // Text typed but not yet stored is saved into the row that was selected before the switch. The
    // edit then shows the newly selected row's stored name.
    dialog.Lines()->setCurrentRow(0);
    EXPECT_EQ(dialog.Names()[1], QStringLiteral("Second name"));
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Stage: 1"));

    dialog.NameEdit()->clear();
    // An empty name is refused with one prompt. The edit is refilled from the stored name, and the
    // list keeps it.
    emit dialog.NameEdit()->editingFinished();
    EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("The line must have a name!")});
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Stage: 1"));
    EXPECT_EQ(dialog.Names()[0], QStringLiteral("Stage: 1"));

    // OK with an empty name keeps the dialog open.
    dialog.NameEdit()->clear();
    // The refused accept raises the second prompt and restores the stored name. That is why the
    // following accept succeeds.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Stage: 1"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(GraphDialogs, EditLegendRenamesTheCurvesTheirLegendRowsAndMenuItems) {
    FillLines(graph, 3);
    graph.Curve(0).Listed = true;
    TPlotForm* form = windows.Open(graph);
    ASSERT_NE(form, nullptr);
    QStringList offered;
    std::vector<QColor> colours;
    bool accept = false;
    // The runner records the offered names and, by selecting each row in turn, the edit's text
    // colour for every row. It then renames row 1. `accept`, captured by reference, decides
    // whether the change is taken on each trigger.
    form->SetDialogRunner([&](QDialog& dialog) {
        auto* names = dynamic_cast<TfrmLineNames*>(&dialog);
        EXPECT_NE(names, nullptr);
        offered = names->Names();
        for (int r = 0; r < names->Lines()->count(); ++r) {
            names->Lines()->setCurrentRow(r);
            colours.push_back(names->NameEdit()->palette().color(QPalette::Text));
        }
        names->Lines()->setCurrentRow(1);
        names->NameEdit()->setText(QStringLiteral("Short-Term"));
        accept ? dialog.accept() : dialog.reject();
        return dialog.result();
    });
    QAction* edit_legend = form->findChild<QAction*>(QStringLiteral("EditLegend"));

    // Cancel changes nothing.
    edit_legend->trigger();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Curve #1"), QStringLiteral("Curve #2"),
                                    QStringLiteral("Curve #3")}));
    EXPECT_EQ(colours,
              (std::vector<QColor>{QColor(0, 0, 0), QColor(0, 0, 255), QColor(255, 0, 0)}));
    EXPECT_TRUE(graph.Curve(1).ExplicitName.isEmpty());
    // A legend row carries " *" while its curve is drawn. After a cancel, the second row keeps its
    // generated name and no explicit name is set.
    EXPECT_EQ(LegendRows(form)[1], QStringLiteral("Curve #2 *"));

    accept = true;
    // Curve 2 is undrawn before the accepted run, so its legend row loses the " *". Its menu item,
    // which never carries the mark, stays "Curve #3".
    graph.Curve(2).Drawn = false;
    edit_legend->trigger();
    // Every curve gets its explicit name from the list.
    EXPECT_EQ(graph.Curve(0).ExplicitName, QStringLiteral("Curve #1"));
    EXPECT_EQ(graph.Curve(1).ExplicitName, QStringLiteral("Short-Term"));
    EXPECT_EQ(graph.Curve(2).ExplicitName, QStringLiteral("Curve #3"));
    EXPECT_EQ(LegendRows(form),
              (QStringList{QStringLiteral("Curve #1 *"), QStringLiteral("Short-Term *"),
                           QStringLiteral("Curve #3")}));
    EXPECT_EQ(CurveItems(form),
              (QStringList{QStringLiteral("Curve #1"), QStringLiteral("Short-Term"),
                           QStringLiteral("Curve #3")}));
    EXPECT_EQ(form->LegendTexts()[1], QStringLiteral("Short-Term"));
}

// ---- Active Curves

TEST_F(GraphDialogs, ActiveCurvesRowsAndTheirToggles) {
    EXPECT_EQ(TfrmActiveLines::RowText(true, QStringLiteral("Curve #1")),
              QStringLiteral(" yes :    Curve #1"));
    EXPECT_EQ(TfrmActiveLines::RowText(false, QStringLiteral("Depth120")),
              QStringLiteral(" no  :    Depth120"));

    TfrmActiveLines dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Active Curves"));
    EXPECT_EQ(dialog.ActivateAllButton()->text(), QStringLiteral("Activate All"));
    EXPECT_EQ(dialog.DeactivateAllButton()->text(), QStringLiteral("Deactivate All"));
    EXPECT_EQ(dialog.ToggleSelectedButton()->text(),
              QStringLiteral("Activate/Deactivate Selected"));
    // Extended selection lets several rows be chosen at once for the toggle button.
    EXPECT_EQ(dialog.Rows()->selectionMode(), QAbstractItemView::ExtendedSelection);
    dialog.Load(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
        {true, true, false, true});
    auto rows = [&dialog] {
        QStringList texts;
        for (int i = 0; i < dialog.Rows()->count(); ++i) {
            texts << dialog.Rows()->item(i)->text();
        }
        return texts;
    };
    // Each row shows its state as " yes :" or " no  :" followed by the name. Row C starts
    // inactive.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral(" yes :    A"), QStringLiteral(" yes :    B"),
                                   QStringLiteral(" no  :    C"), QStringLiteral(" yes :    D")}));

    // A double-click toggles only the clicked row, here C from no to yes.
    emit dialog.Rows()->itemDoubleClicked(dialog.Rows()->item(2));
    EXPECT_EQ(dialog.Listed(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(rows()[2], QStringLiteral(" yes :    C"));

    dialog.Rows()->item(0)->setSelected(true);
    dialog.Rows()->item(3)->setSelected(true);
    // The toggle flips each selected row. A and D go from yes to no, while B and C keep their
    // states.
    dialog.ToggleSelectedButton()->click();
    EXPECT_EQ(dialog.Listed(), (std::vector<bool>{false, true, true, false}));

    dialog.DeactivateAllButton()->click();
    EXPECT_EQ(dialog.Listed(), (std::vector<bool>(4, false)));
    EXPECT_EQ(rows()[1], QStringLiteral(" no  :    B"));
    dialog.ActivateAllButton()->click();
    EXPECT_EQ(dialog.Listed(), (std::vector<bool>(4, true)));
}

TEST_F(GraphDialogs, TheTwentyFirstCurveIsListedOnlyOnceActivated) {
    graph.SetMarkers(0);
    // The first twenty curves are vertical lines at x = 0..19. The 21st runs level at y = 12.3
    // from x = 0 to 19, then up.
    graph.SetCurveCount(TCurveList::Panel1, 21);
    for (int i = 0; i < 20; ++i) {
        graph.Curve(i).Points = {{static_cast<long double>(i), 0},
                                 {static_cast<long double>(i), 10}};
    }
    graph.Curve(20).Points = {{0, 12.3L}, {19, 12.3L}, {19, 14}};
    TPlotForm* form = windows.Open(graph);
    ASSERT_NE(form, nullptr);
    // The 21st curve starts unlisted, so the legend and the curve menu hold twenty entries each.
    EXPECT_FALSE(graph.Curve(20).Listed);
    EXPECT_EQ(form->LegendBox()->count(), 20);
    EXPECT_EQ(form->CurveActions().size(), 20u);
    // The probe point (9.5, 12.3) lies on the 21st curve's level segment, between the vertical
    // lines at x = 9 and x = 10. Only the 21st curve can colour it, so white paper or a grey grid
    // dot shows it is not drawn.
    const QPoint on_21st = PixelOf(form, 9.5L, 12.3L);
    const QColor unlisted = form->Canvas()->grab().toImage().pixelColor(on_21st);
    EXPECT_TRUE(unlisted == QColor(Qt::white) || unlisted == QColor(128, 128, 128))
        << "paper or a grid dot";

    std::vector<bool> offered;
    bool accept = false;
    form->SetDialogRunner([&](QDialog& dialog) {
        auto* active = dynamic_cast<TfrmActiveLines*>(&dialog);
        EXPECT_NE(active, nullptr);
        offered = active->Listed();
        // ToggleRow(20) switches the 21st curve on. It takes effect only in the accepted run.
        active->ToggleRow(20);
        accept ? dialog.accept() : dialog.reject();
        return dialog.result();
    });
    QAction* active_curves = form->findChild<QAction*>(QStringLiteral("ActiveCurves"));
    active_curves->trigger();
    std::vector<bool> first_twenty(21, true);
    first_twenty[20] = false;
    EXPECT_EQ(offered, first_twenty);
    EXPECT_FALSE(graph.Curve(20).Listed) << "cancelled";
    EXPECT_EQ(form->LegendBox()->count(), 20);

    accept = true;
    active_curves->trigger();
    EXPECT_TRUE(graph.Curve(20).Listed);
    ASSERT_EQ(form->LegendBox()->count(), 21);
    EXPECT_EQ(form->LegendBox()->item(20)->text(), QStringLiteral("Curve #21 *"));
    EXPECT_EQ(form->CurveActions().size(), 21u);
    EXPECT_EQ(form->CurveActions().back()->text(), QStringLiteral("Curve #21"));
    // The 21st listed curve takes palette colour 20 (modulo 17: green).
    EXPECT_EQ(form->Canvas()->grab().toImage().pixelColor(on_21st), QColor(0, 128, 0));
}

// Curve colours follow the position among listed curves, not the curve's index. Once curve 0 is
// unlisted, the second curve moves from blue to black and the third from red to blue.
TEST_F(GraphDialogs, UnlistingACurveRenumbersTheColoursOfTheOthers) {
    FillLines(graph, 3);
    TPlotForm* form = windows.Open(graph);
    ASSERT_NE(form, nullptr);
    form->SetDialogRunner([](QDialog& dialog) {
        dynamic_cast<TfrmActiveLines&>(dialog).ToggleRow(0);
        dialog.accept();
        return dialog.result();
    });
    form->EditActiveCurves();
    EXPECT_FALSE(graph.Curve(0).Listed);
    EXPECT_EQ(LegendRows(form),
              (QStringList{QStringLiteral("Curve #2 *"), QStringLiteral("Curve #3 *")}));
    EXPECT_EQ(form->LegendBox()->item(0)->foreground().color(), QColor(0, 0, 0));
    EXPECT_EQ(form->LegendBox()->item(1)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(CurveItems(form),
              (QStringList{QStringLiteral("Curve #2"), QStringLiteral("Curve #3")}));

    // With no curve listed there is no legend to show.
    form->SetDialogRunner([](QDialog& dialog) {
        dynamic_cast<TfrmActiveLines&>(dialog).DeactivateAll();
        dialog.accept();
        return dialog.result();
    });
    form->EditActiveCurves();
    EXPECT_EQ(form->LegendBox()->count(), 0);
    // An empty legend is hidden as well as cleared, and the curve menu is emptied with it.
    EXPECT_TRUE(form->LegendBox()->isHidden());
    EXPECT_FALSE(form->LegendShown());
    EXPECT_TRUE(form->CurveActions().empty());
}

}  // namespace
